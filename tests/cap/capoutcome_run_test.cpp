// Whole runs of cases the cap solution lost, or reported out of balance,
// on small groups of random loads: the unit system decides no outcome, and
// a reported state, complete or partial, balances its load.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <string>
#include <vector>

#include "../analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

using namespace test::wholerun;
using Lines = std::vector<std::string>;

bool logHas(const std::string& text) {
  for (const std::string& l : test::readLines("run.log"))
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// Runs one fixture on one thread (the reports are the same on any).
std::string runFixture(const char* name) {
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  EXPECT_EQ(runInput(fixture(name)), 0) << name;
  omp_set_num_threads(threads);
  return test::readLines("run.sta").back();
}

// A 3x3 group of pinned heads in soft clay under 10 lb down and 1 lb
// sideways through the origin: the cap's rotations are nil by symmetry,
// round-off of 1E-26 rad. The line search settled in the translations but
// judged each rotation against the round-off of the rotations themselves,
// which no Newton step meets: in SI it stalled at every halving and the
// last attempt stalled too and ended 3 (English passed by chance). In the
// last attempt rotations nil beside the translations settle at the
// translations' round-off over the radius: English completes in the
// stepping as before, SI in the last attempt, its settlement the English
// one converted. (Its sway of 1E-11 m differs by a third: the stepping's
// pile solutions close on the pile tolerance, 1E-5 in, far above such
// deflections, the attempt's on the deflections themselves.)
TEST(CapOutcome, PinnedGroupUnderPoundsCompletesInBothUnitSystems) {
  std::vector<double> english;
  for (const char* name : {"space_pinned_small_en.inp", "space_pinned_small_si.inp"}) {
    SCOPED_TRACE(name);
    test::ScratchDir dir;
    EXPECT_EQ(runFixture(name), "    1 ANALYSIS COMPLETED");
    EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
    EXPECT_EQ(logHas("LAST ATTEMPT FROM"), english.size() == 6);
    const auto U = capDisplacements();
    ASSERT_EQ(U.size(), 1u);
    ASSERT_EQ(U[0].size(), 6u);
    if (english.empty()) {
      english = U[0];
      continue;
    }
    ASSERT_GT(english[0], 0.0);
    EXPECT_NEAR(U[0][0], 0.0254 * english[0], 1.0E-5 * 0.0254 * english[0]);
  }
}

// A 4x4 group with factors of closely spaced piles computed for the cap's
// movement, a torque and a pound sideways. The stepping stopped after its
// first step, at half the load, and the partial solution was reported with
// the factors recomputed at its displacement, while plain Newton had
// balanced it with those of its iterate before the last increment: 2.3E-5
// out of balance. It is reported with the factors it balanced with. Its
// sway, 4E-5 of its settlement, is one the iterations cannot resolve: the
// factors now follow the pound's direction, not that of the sway, and the
// case completes, in balance.
TEST(CapOutcome, PartialSolutionBalancesWithTheFactorsItWasFoundWith) {
  test::ScratchDir dir;
  EXPECT_EQ(runFixture("space_stopped_factors.inp"), "    1 ANALYSIS COMPLETED");
  EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
}

// One fixed-head pile in stiff clay without free water, the soil moving
// 1 in along Y, under 50 kips down and 2 kips along Y, as a plane row and
// in space. Plain Newton swings out from each step and the pile fails to
// close at the iterate it swings to; the halving then tries no step to the
// full load, after which alone the plane cap made its last attempt: the
// row stopped at 18.75 %, while the pile in space, whose last attempt comes
// where the halving ends, completed. The plane cap makes it there too. The
// pile rides with the soil, a thousandth of an inch against it: the
// attempt's pile solutions closed on a millionth of the whole deflection,
// the soil's inch, which left the head forces rough beyond the balance the
// cap is held to, and steps near the full load stopped it in the plane
// (98.44 % at 2000 lb/ft2, 67 % at 2500) and, on a path of its own, in
// space (40.62 %). They close on the deflection against the soil: the row
// completes in balance with the state of the pile in space, at either
// strength (the fixture's 2000 lb/ft2 takes the strain 0.005 of the range
// above its break).
TEST(CapOutcome, PileRowInMovingStiffClayCompletesAsThePileInSpace) {
  for (const char* c : {"2000", "2500"}) {
    SCOPED_TRACE(c);
    std::vector<double> U[2];
    const char* names[2] = {"space_soilmove_stiffclay.inp", "plane_soilmove_stiffclay.inp"};
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(names[k]);
      test::ScratchDir dir;
      const std::string layer = "60.0 2000 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
      const std::string text = replaced(replaced(fixture(names[k]), layer, "60.0 " + std::string(c) + layer.substr(9)),
                                        layer, "60.0 " + std::string(c) + layer.substr(9));
      const int threads = omp_get_max_threads();
      omp_set_num_threads(1);
      EXPECT_EQ(runInput(text), 0);
      omp_set_num_threads(threads);
      EXPECT_EQ(test::readLines("run.sta").back(), "    1 ANALYSIS COMPLETED");
      EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
      const auto rows = capDisplacements();
      ASSERT_EQ(rows.size(), 1u);
      U[k] = rows[0];
    }
    ASSERT_EQ(U[0].size(), 6u);
    ASSERT_EQ(U[1].size(), 3u);
    // Vertical, along Y, and the rotation about Z.
    EXPECT_NEAR(U[1][0], U[0][0], 1.0E-6 * std::fabs(U[0][0]));
    EXPECT_NEAR(U[1][1], U[0][1], 1.0E-6 * std::fabs(U[0][1]));
    EXPECT_NEAR(U[1][2], U[0][5], 1.0E-3 * std::fabs(U[0][5]));
  }
}

// Three rows of three piles in stiff clay under a pound: in English the
// stepping completes; in SI its line search stalls at every halving and the
// last attempt completes it. There plain Newton swung to the iteration limit
// at every step, on the attempt's dearer closure, before the line search,
// which converges in a few iterations, was tried: with the attempt's work
// bounded by twice the stepping's, it ended at the first step. Plain Newton
// now has a few iterations in the attempt: both systems complete, the SI
// one within the bound.
TEST(CapOutcome, PoundOnPlaneRowsCompletesInBothUnitSystems) {
  for (const char* name : {"plane_pound_rows_en.inp", "plane_pound_rows_si.inp"}) {
    SCOPED_TRACE(name);
    test::ScratchDir dir;
    EXPECT_EQ(runFixture(name), "    1 ANALYSIS COMPLETED");
    EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
    EXPECT_FALSE(logHas("LAST ATTEMPT ENDS"));
  }
}

}  // namespace
}  // namespace drelm
