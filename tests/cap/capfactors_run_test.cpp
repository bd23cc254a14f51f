// Whole runs with factors of closely spaced piles that follow the cap: the
// state a case reports carries the factors of its own translation, in space
// and in plane analysis.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "../analysis/wholerun.h"
#include "cap/capfactors.h"
#include "model/model.h"
#include "support/balance.h"

namespace drelm {
namespace {

using namespace test::wholerun;

// Eight closely spaced battered piles, the load at 42 degrees, the cap
// moving at about 13 degrees. The stepping gives up near the full load;
// the last attempt found a balance with the factors held along the load and
// reported it complete, its rotation about X five times that with factors
// that follow the cap. Now the state reported, whatever its fraction,
// balances with the factors the rule gives for its displacement.
TEST(CapFactors, ReportedStateHasTheFactorsOfItsTranslation) {
  test::ScratchDir dir;
  // Eight piles run fastest on one thread (the reports are the same on any).
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  const std::int32_t rc = runInput(fixture("space_factors_skew.inp"));
  omp_set_num_threads(threads);
  ASSERT_EQ(rc, 0);
  const std::string status = test::readLines("run.sta").back();
  ASSERT_TRUE(status.rfind("    1 ", 0) == 0 || status.rfind("    2 ", 0) == 0) << status;
  EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
  const auto U = capDisplacements();
  const auto P = capLoads();
  ASSERT_EQ(U.size(), 1u);
  ASSERT_EQ(P.size(), 1u);
  // The cap moves well away from the load's direction.
  const double cap = std::atan2(U[0][2], U[0][1]) * 180.0 / M_PI;
  EXPECT_LT(cap, 20.0);
  std::vector<double> pf;
  for (int p = 1; p <= RUNCTL.NPILE; ++p) pf.push_back(GRPFAC.GRPPF(p));
  capFactorsAt(U[0].data(), P[0].data());
  for (int p = 1; p <= RUNCTL.NPILE; ++p) EXPECT_NEAR(pf[p - 1], GRPFAC.GRPPF(p), 1.0E-6) << "pile " << p;
}

// The factors of each reported case in the second report, one row of the
// rows' p-factors per case.
std::vector<std::vector<double>> reportedFactors() {
  const std::vector<std::string> rep = test::readLines("run.rp2");
  std::vector<std::vector<double>> cases;
  for (std::size_t i = 0; i < rep.size(); ++i) {
    if (rep[i] != "       *REDUCTION FACTORS FOR CLOSELY-SPACED PILE*") continue;
    std::vector<double> pf;
    for (int p = 1; p <= RUNCTL.NPILE && i + p < rep.size(); ++p) {
      std::istringstream in(rep[i + p]);
      int row = 0;
      double f = 0.0;
      in >> row >> f;
      pf.push_back(f);
    }
    cases.push_back(pf);
  }
  return cases;
}

// Plane input TEXT with only its load case K of N kept (each case of the
// fixture takes CASE_LINES lines after the count line of the load cases).
std::string onlyCase(const std::string& text, int k, int n) {
  constexpr int CASE_LINES = 11;
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::size_t count = 0;
  while (count < lines.size() && lines[count] != "LOAD CASES") ++count;
  ++count;
  EXPECT_EQ(lines.at(count), std::to_string(n) + " 0 0 1 0");
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const long c = static_cast<long>(i) - static_cast<long>(count) - 1;
    if (i == count) out += "1 0 0 1 0\n";
    else if (c < 0 || c >= n * CASE_LINES || c / CASE_LINES == k - 1) out += lines[i] + "\n";
  }
  return out;
}

// Three rows symmetric about the cap centre, factors computed for the
// cap's movement: a tiny case pushing -Y, then a push +Y and its mirror.
// The factors follow each case's own movement (the leading row has the
// larger factor), a case gives the same answer alone as after the others,
// and the mirrored case gives the mirror of the first; the input echo keeps
// the factors the preprocessing computed for load case 1.
TEST(PlaneFactors, FollowTheCapOfEachCase) {
  test::ScratchDir dir;
  const std::string text = fixture("plane_factors_reversed.inp");
  ASSERT_EQ(runInput(text), 0);
  EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
  const auto U = capDisplacements();
  const auto pf = reportedFactors();
  ASSERT_EQ(U.size(), 3u);
  ASSERT_EQ(pf.size(), 3u);
  for (const auto& f : pf) ASSERT_EQ(f.size(), 3u);
  // Row 1 at -Y, row 3 at +Y: the row the cap moves towards leads.
  EXPECT_LT(U[0][1], 0.0);
  EXPECT_GT(pf[0][0], pf[0][2]);
  EXPECT_GT(U[1][1], 0.0);
  EXPECT_GT(pf[1][2], pf[1][0]);
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(pf[2][r], pf[1][2 - r]) << "row " << r + 1;
    EXPECT_EQ(pf[0][r], pf[2][r]) << "row " << r + 1;
  }
  // The mirror: the same settlement, the sideways movement and the
  // rotation reversed.
  const double tol = 1.0E-7;
  EXPECT_NEAR(U[2][0], U[1][0], tol * std::fabs(U[1][0]));
  EXPECT_NEAR(U[2][1], -U[1][1], tol * std::fabs(U[1][1]));
  EXPECT_NEAR(U[2][2], -U[1][2], tol * std::fabs(U[1][2]));
  // Table K of the echo: the factors for load case 1, pushing -Y.
  const auto echo = test::readLines("run.echo");
  long k = find(echo, "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS");
  ASSERT_GE(k, 0);
  EXPECT_EQ(echo[static_cast<std::size_t>(k) + 4], "                1           0.8661       1.0000 ");
  // The plane heading of the case's factors names no second direction.
  const auto out = test::readLines("run.out");
  k = find(out, "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS");
  ASSERT_GE(k, 0);
  EXPECT_EQ(out[static_cast<std::size_t>(k)], "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS");

  // Each case alone: the same answer as after the cases before it.
  for (int c = 2; c <= 3; ++c) {
    SCOPED_TRACE(c);
    ASSERT_EQ(runInput(onlyCase(text, c, 3)), 0);
    const auto alone = capDisplacements();
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0], U[static_cast<std::size_t>(c) - 1]);
    EXPECT_EQ(reportedFactors().at(0), pf[static_cast<std::size_t>(c) - 1]);
  }
}

// Three rows symmetric about the cap centre, the outer rows battered
// inwards, under a vertical load alone. Factors for either sense make the
// group sway the other way, so no state has the factors of a sense of its
// own movement: it ended with no convergence on the cap. With no movement
// and no load sideways each row takes the mean of its factors for both
// senses, and the group settles without swaying or turning.
TEST(PlaneFactors, SymmetricGroupUnderAVerticalLoadDoesNotSway) {
  test::ScratchDir dir;
  ASSERT_EQ(runInput(fixture("plane_factors_symmetric.inp")), 0);
  EXPECT_EQ(test::readLines("run.sta").back(), "    1 ANALYSIS COMPLETED");
  EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
  const auto U = capDisplacements();
  const auto pf = reportedFactors();
  ASSERT_EQ(U.size(), 1u);
  ASSERT_EQ(pf.size(), 1u);
  ASSERT_EQ(pf[0].size(), 3u);
  EXPECT_GT(U[0][0], 0.0);
  EXPECT_LE(std::fabs(U[0][1]), 1.0E-12);
  EXPECT_LE(std::fabs(U[0][2]), 1.0E-12);
  EXPECT_EQ(pf[0][0], pf[0][2]);
  // The outer rows: the mean of leading and trailing.
  PlaneFactors own;
  own.at(1.0, 0.0);
  const double towardsRow3 = GRPFAC.GRPPF(1);
  own.at(-1.0, 0.0);
  EXPECT_NEAR(pf[0][0], 0.5 * (towardsRow3 + GRPFAC.GRPPF(1)), 1.0E-8);
}

// Two battered rows under a load of a few newtons: the stepping gives up,
// and the last attempt finds a balance with the factors held along the
// load, then solves the step again with the factors of its own movement.
// The state reported balances with the factors of its sideways movement
// (the state the held factors found stayed part of the step).
TEST(PlaneFactors, LastAttemptReportsAStateWithItsOwnFactors) {
  test::ScratchDir dir;
  ASSERT_EQ(runInput(fixture("plane_factors_last_attempt.inp")), 0);
  EXPECT_EQ(test::readLines("run.sta").back(), "    1 ANALYSIS COMPLETED");
  const auto log = test::readLines("run.log");
  EXPECT_GE(find(log, "     REDUCTION FACTORS HELD IN THE DIRECTION OF THE LOAD"), 0);
  EXPECT_GE(find(log, "     SOLVED AGAIN WITH REDUCTION FACTORS THAT FOLLOW THE CAP"), 0);
  EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
  const auto U = capDisplacements();
  const auto P = capLoads();
  const auto pf = reportedFactors();
  ASSERT_EQ(U.size(), 1u);
  ASSERT_EQ(P.size(), 1u);
  ASSERT_EQ(pf.size(), 1u);
  PlaneFactors own;
  own.at(U[0][1], P[0][1]);
  for (int p = 1; p <= RUNCTL.NPILE; ++p) EXPECT_NEAR(pf[0][p - 1], GRPFAC.GRPPF(p), 1.0E-8) << "row " << p;
}

// A 3 x 3 group, the outer rows battered outwards along Y, multipliers
// given per direction (0.8 along Y, 0.7 along Z), under a vertical load:
// solved as symmetric, the cap does not sway and the piles take those along
// Y. Its twin, one multiplier 3E-9 higher, is solved in full: the iterates
// sway by round-off, whose direction mixed the multipliers (8E-5 more
// settlement in English). A sway within the cap's tolerance has no
// direction: the twin lands on the symmetric answer, in English and SI.
TEST(GivenFactors, ANearlySymmetricTwinGetsTheSymmetricAnswer) {
  test::ScratchDir dir;
  double settles[2][2] = {};  // [unit][symmetric, twin], in
  for (int u = 0; u < 2; ++u) {
    const std::string text = fixture(u == 0 ? "space_given_factors_sym_en.inp" : "space_given_factors_sym_si.inp");
    const std::string twin = replaced(text, "0 0 0.8 1 0.7 1 1", "0 0 0.8 1 0.7000000021 1 1");
    for (int t = 0; t < 2; ++t) {
      SCOPED_TRACE(std::string(u == 0 ? "English" : "SI") + (t == 0 ? ", symmetric" : ", twin"));
      ASSERT_EQ(runInput(t == 0 ? text : twin), 0);
      EXPECT_EQ(test::readLines("run.sta").back(), "    1 ANALYSIS COMPLETED");
      EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
      const auto U = capDisplacements();
      ASSERT_EQ(U.size(), 1u);
      settles[u][t] = U[0][0] / (u == 0 ? 1.0 : 0.0254);
      const auto pf = reportedFactors();
      ASSERT_EQ(pf.size(), 1u);
      for (double f : pf[0]) EXPECT_NEAR(f, 0.8, 1.0E-8);
    }
  }
  for (int u = 0; u < 2; ++u) EXPECT_NEAR(settles[u][1], settles[u][0], 1.0E-5 * settles[u][0]) << "unit " << u;
  EXPECT_NEAR(settles[1][0], settles[0][0], 1.0E-5 * settles[0][0]);
}

}  // namespace
}  // namespace drelm
