// Whole runs of groups symmetric about the cap origin under a vertical load,
// with factors of closely spaced piles computed for the cap's movement: the
// state reported is the symmetric one in English and SI units alike, and a
// group that is not symmetric still sways with the factors of its sway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

constexpr double METRES_PER_INCH = 0.0254;

// The p-factors of the case in the second report, pile by pile.
std::vector<double> reportedFactors() {
  const std::vector<std::string> rep = test::readLines("run.rp2");
  std::vector<double> pf;
  const long k = find(rep, "       *REDUCTION FACTORS FOR CLOSELY-SPACED PILE*");
  if (k < 0) return pf;
  for (int p = 1; p <= RUNCTL.NPILE; ++p) {
    std::istringstream in(rep.at(static_cast<std::size_t>(k + p)));
    int pile = 0;
    double f = 0.0;
    in >> pile >> f;
    pf.push_back(f);
  }
  return pf;
}

// The echo names load case 1 as solved as symmetric about PLANES.
bool solvedAsSymmetric(const std::string& planes) {
  const std::vector<std::string> echo = test::readLines("run.echo");
  return std::find(echo.begin(), echo.end(), "       LOAD CASE    1 IS SOLVED AS SYMMETRIC ABOUT " + planes) != echo.end();
}

constexpr const char* COMPLETED = "    1 ANALYSIS COMPLETED";

// Runs the fixture NAME in the current directory: its one case ends with
// the status line STATUS, in balance.
void endsInBalance(const std::string& name, const char* status = COMPLETED) {
  ASSERT_EQ(runInput(fixture(name)), 0);
  EXPECT_EQ(test::readLines("run.sta").back(), status);
  EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
}

// Groups of the symmetric families at 1.05 times their rough capacity: past
// the last fraction below, the cap would settle farther than its piles are
// long, and the stepping stops there, at the same fraction in both units.
constexpr const char* RADIAL_STOPS = "    2 SOLUTION AT    96.88 % OF THE TOTAL LOAD";
constexpr const char* ROWS_STOP = "    2 SOLUTION AT    92.19 % OF THE TOTAL LOAD";

// A group symmetric about the vertical planes MIRRORS of the cap origin:
// each maps a pile (0-based) to its mirror image.
struct SymmetricGroup {
  const char* stem;  // the fixture, without its "_en.inp" or "_si.inp"
  bool space;
  std::vector<std::vector<int>> mirrors;
  const char* status = COMPLETED;  // of its case, in both units
};

// Piles of the 3 x 3 space groups in the order of the input: Y outer, Z
// inner, each from -5 ft to +5 ft.
int grid(int iy, int iz) { return 3 * iy + iz; }
std::vector<int> mirrorY() {
  std::vector<int> m;
  for (int iy = 0; iy < 3; ++iy)
    for (int iz = 0; iz < 3; ++iz) m.push_back(grid(2 - iy, iz));
  return m;
}
std::vector<int> mirrorZ() {
  std::vector<int> m;
  for (int iy = 0; iy < 3; ++iy)
    for (int iz = 0; iz < 3; ++iz) m.push_back(grid(iy, 2 - iz));
  return m;
}

// With factors for the sense of a round-off sway these settled swaying to
// one side, a different side in English and in SI for the plane rows and
// the piles battered along Z; the piles battered along Z took a whole pass
// of halvings to get there. Solved as symmetric they neither sway nor turn:
// those components are exactly 0 and the echo says so; mirrored piles take
// the same factors and forces, and both unit systems the same settlement.
TEST(SymmetricFactors, SymmetricGroupGetsTheSymmetricState) {
  const SymmetricGroup groups[] = {
      {"plane_factors_sym_out", false, {{2, 1, 0}}},
      {"space_factors_sym_y", true, {mirrorY(), mirrorZ()}},
      {"space_factors_sym_z", true, {mirrorY(), mirrorZ()}},
      {"space_factors_sym_yz", true, {mirrorY(), mirrorZ()}},
      // Groups of the symmetric families whose one-sided factors have
      // swayed states that balance: the radial 2 x 2 group settled swayed
      // 10.5 in along +Z in English and along -Z in SI, the plane rows 653
      // in along -Y in English and +Y in SI; three rows at a tenth of their
      // capacity swayed 3.8E-5 in and turned 4E-7 rad in both.
      {"space_sym_radial", true, {{2, 3, 0, 1}, {1, 0, 3, 2}}, RADIAL_STOPS},
      {"plane_sym_rows", false, {{3, 2, 1, 0}}, ROWS_STOP},
      {"plane_sym_light", false, {{2, 1, 0}}},
  };
  for (const SymmetricGroup& g : groups) {
    double settlement[2] = {};
    for (int si = 0; si < 2; ++si) {
      const std::string name = std::string(g.stem) + (si ? "_si.inp" : "_en.inp");
      SCOPED_TRACE(name);
      test::ScratchDir dir;
      ASSERT_NO_FATAL_FAILURE(endsInBalance(name, g.status));
      const auto U = capDisplacements();
      ASSERT_EQ(U.size(), 1u);
      const std::vector<double>& u = U[0];
      ASSERT_EQ(u.size(), g.space ? 6u : 3u);
      settlement[si] = u[0] / (si ? METRES_PER_INCH : 1.0);
      // No sway, no turn: held at exactly 0, and the echo says so.
      for (std::size_t i = 1; i < u.size(); ++i) EXPECT_EQ(u[i], 0.0) << "component " << i;
      EXPECT_TRUE(solvedAsSymmetric(g.space ? "THE X-Y AND X-Z PLANES" : "THE VERTICAL THROUGH THE CAP ORIGIN"));
      // Mirrored piles: the same factors and the same vertical force.
      const auto pf = reportedFactors();
      const auto tops = pileTops();
      ASSERT_EQ(pf.size(), static_cast<std::size_t>(RUNCTL.NPILE));
      ASSERT_EQ(tops.size(), pf.size());
      const std::size_t vertical = g.space ? 6 : 3;
      for (const auto& mirror : g.mirrors)
        for (std::size_t p = 0; p < pf.size(); ++p) {
          const std::size_t q = static_cast<std::size_t>(mirror[p]);
          EXPECT_NEAR(pf[p], pf[q], 1.0E-8) << "pile " << p + 1 << " and " << q + 1;
          EXPECT_NEAR(tops[p][vertical], tops[q][vertical], 1.0E-7 * std::fabs(tops[p][vertical]))
              << "pile " << p + 1 << " and " << q + 1;
        }
    }
    // The same state in both unit systems.
    EXPECT_NEAR(settlement[1], settlement[0], 1.0E-4 * settlement[0]) << g.stem;
  }
}

// Three rows in stiff clay, the outer ones battered outwards, under a
// vertical load given at a point on the top of the cap above its origin.
// A case given at a point was never solved as symmetric: its iterates
// turned by round-off, which plain Newton (the only one such a case has)
// flipped from side to side without settling, and the case stopped at
// 53 % in English and 81 % in SI, where the same load given as a
// concentrated load completes. The point lies on the plane and gives
// nothing across it: solved as symmetric, it completes with the state of
// the concentrated load, in balance with the load given, in English and SI.
// The point moved by a thousandth of the group's radius is solved in full
// and lands close by.
TEST(SymmetricFactors, LoadGivenAtAPointOnThePlaneIsSolvedAsSymmetric) {
  double settlement[2] = {};
  for (int si = 0; si < 2; ++si) {
    const std::string name = si ? "plane_point_sym_si.inp" : "plane_point_sym_en.inp";
    SCOPED_TRACE(name);
    test::ScratchDir dir;
    const std::string text = fixture(name);
    const std::string V = si ? "11833.86314" : "2660358.266";
    const std::string point = si ? "-0.9144 0 0" : "-3 0 0";
    ASSERT_NO_FATAL_FAILURE(endsInBalance(name));
    EXPECT_TRUE(solvedAsSymmetric("THE VERTICAL THROUGH THE CAP ORIGIN"));
    const auto U = capDisplacements();
    const auto P = capLoads();
    ASSERT_EQ(U.size(), 1u);
    ASSERT_EQ(P.size(), 1u);
    EXPECT_EQ(U[0][1], 0.0);
    EXPECT_EQ(U[0][2], 0.0);
    // The piles carry the load given (the report's load is theirs).
    const double given = std::stod(V);
    EXPECT_NEAR(P[0][0], given, 1.0E-6 * given);
    EXPECT_NEAR(P[0][1], 0.0, 1.0E-6 * given);
    settlement[si] = U[0][0] / (si ? METRES_PER_INCH : 1.0);

    // The same load as a concentrated load at the origin.
    std::string concentrated = replaced(text, "0 0 0 0 0 0 0 1", "0 0 0 0 0 0 0 0");
    concentrated = replaced(concentrated, "0\n0\n0\n1 1 1 1 1 1\n0 " + V + " 0 0 0 0\n0 0 0 0 0 0\n" + point,
                            "1\n" + V + " 0 0 0 0 0 0 0 0\n0\n0");
    ASSERT_EQ(runInput(concentrated), 0);
    EXPECT_EQ(test::readLines("run.sta").back(), "    1 ANALYSIS COMPLETED");
    const auto Uc = capDisplacements();
    ASSERT_EQ(Uc.size(), 1u);
    EXPECT_NEAR(U[0][0], Uc[0][0], 1.0E-7 * Uc[0][0]);

    // The point moved by a thousandth of the radius: a slight sway.
    const std::string moved = si ? "-0.9144 0.003048 0" : "-3 0.01 0";
    ASSERT_EQ(runInput(replaced(text, point, moved)), 0);
    EXPECT_EQ(test::readLines("run.sta").back(), "    1 ANALYSIS COMPLETED");
    const auto Um = capDisplacements();
    ASSERT_EQ(Um.size(), 1u);
    EXPECT_NE(Um[0][1], 0.0);
    EXPECT_NEAR(Um[0][0], U[0][0], 1.0E-4 * U[0][0]);
  }
  EXPECT_NEAR(settlement[1], settlement[0], 1.0E-5 * settlement[0]);
}

// The example's lateral case, 90 kips along +Y above the heads of a 3 x 3
// group, is symmetric about the X-Y plane alone: the cap sways along Y and
// turns about Z, its movement along Z and rotations about X and Y are held
// at exactly 0, and piles mirrored across Z = 0 carry the same forces, the
// one along Z reversed.
TEST(SymmetricFactors, LateralLoadAlongAPlaneOfSymmetryKeepsThatPlane) {
  test::ScratchDir dir;
  ASSERT_EQ(runInput(test::readFile(std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp")), 0);
  const std::vector<std::string> echo = test::readLines("run.echo");
  for (const char* l : {"       LOAD CASE    2 IS SOLVED AS SYMMETRIC ABOUT THE X-Y PLANE",
                        "       LOAD COMBINATION    1 IS SOLVED AS SYMMETRIC ABOUT THE X-Y PLANE"})
    EXPECT_NE(std::find(echo.begin(), echo.end(), l), echo.end()) << l;
  const auto U = capDisplacements();
  ASSERT_GE(U.size(), 2u);
  const std::vector<double>& u = U[1];
  ASSERT_EQ(u.size(), 6u);
  EXPECT_GT(u[1], 0.0);
  EXPECT_LT(u[5], 0.0);
  for (int i : {2, 3, 4}) EXPECT_EQ(u[static_cast<std::size_t>(i)], 0.0) << "component " << i;
  const auto tops = pileTops();
  ASSERT_GE(tops.size(), 18u);
  const std::vector<int> mirror = mirrorZ();
  for (std::size_t p = 0; p < 9; ++p) {
    const std::vector<double>& a = tops[9 + p];
    const std::vector<double>& b = tops[9 + static_cast<std::size_t>(mirror[p])];
    ASSERT_GE(a.size(), 12u);
    const double scale = std::fabs(a[6]) + std::fabs(a[7]);
    for (int i : {6, 7, 11}) EXPECT_NEAR(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)], 1.0E-9 * scale) << "pile " << p + 1 << " force " << i;
    EXPECT_NEAR(a[8], -b[8], 1.0E-9 * scale) << "pile " << p + 1;
  }
}

// A load whose components across the planes are round-off beside it (some
// 1E-7 lb and 1E-6 lb-in against 5E5 lb or more down) respects the
// symmetry too, and the factors are not taken for the sense of that
// round-off: the case gets the state it gets without it. Taken for that
// sense they held the symmetric group at a state that could not balance,
// and the case, which completed before, failed.
TEST(SymmetricFactors, RoundOffAcrossThePlanesTakesNoSidesFactors) {
  struct Case {
    const char* fixture;
    const char* load;  // the load line, and the same with round-off
    const char* roundOff;
    const char* planes;
    const char* status;  // of the case, with the round-off and without
  };
  const Case cases[] = {
      {"space_sym_radial_en.inp", "510472.5432 0 0 0 0 0 0 0 0", "510472.5432 1e-7 0 2e-7 0 3e-6 0 0 0",
       "THE X-Y AND X-Z PLANES", RADIAL_STOPS},
      {"plane_sym_rows_en.inp", "1398691.822 0 0 0 0 0 0 0 0", "1398691.822 1e-7 1e-6 0 0 0 0 0 0",
       "THE VERTICAL THROUGH THE CAP ORIGIN", ROWS_STOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::string input = fixture(c.fixture);
    std::vector<double> exact;
    for (int roundOff = 0; roundOff < 2; ++roundOff) {
      test::ScratchDir dir;
      if (roundOff == 1) {
        const std::size_t at = input.find(c.load);
        ASSERT_NE(at, std::string::npos);
        input.replace(at, std::string(c.load).size(), c.roundOff);
      }
      ASSERT_EQ(runInput(input), 0);
      EXPECT_EQ(test::readLines("run.sta").back(), c.status);
      EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
      EXPECT_TRUE(solvedAsSymmetric(c.planes));
      const auto U = capDisplacements();
      ASSERT_EQ(U.size(), 1u);
      if (roundOff == 0) exact = U[0];
      else EXPECT_EQ(U[0], exact);
    }
  }
}

// The radial group with one pile moved by 0.001 ft is not symmetric: it is
// solved in full, as it always was, and sways.
TEST(SymmetricFactors, GroupWithOnePileMovedIsSolvedInFull) {
  test::ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(endsInBalance("space_sym_radial_moved_en.inp", RADIAL_STOPS));
  const std::vector<std::string> echo = test::readLines("run.echo");
  EXPECT_EQ(std::count_if(echo.begin(), echo.end(),
                          [](const std::string& l) { return l.find("IS SOLVED AS SYMMETRIC") != std::string::npos; }),
            0);
  const auto U = capDisplacements();
  ASSERT_EQ(U.size(), 1u);
  EXPECT_GT(std::hypot(U[0][1], U[0][2]), 1.0E-3 * U[0][0]);
}

// One row alone battered: the cap sways well beyond its round-off, the rows
// take the factors of the sense of that sway (not the mean of both), in
// English and SI alike.
TEST(SymmetricFactors, GroupThatIsNotSymmetricFollowsItsSway) {
  double sway[2] = {};
  for (int si = 0; si < 2; ++si) {
    const std::string name = si ? "plane_factors_one_batter_si.inp" : "plane_factors_one_batter_en.inp";
    SCOPED_TRACE(name);
    test::ScratchDir dir;
    ASSERT_NO_FATAL_FAILURE(endsInBalance(name));
    const auto U = capDisplacements();
    const auto P = capLoads();
    ASSERT_EQ(U.size(), 1u);
    ASSERT_EQ(P.size(), 1u);
    sway[si] = U[0][1] / (si ? METRES_PER_INCH : 1.0);
    EXPECT_GT(std::fabs(U[0][1]), 0.1 * U[0][0]);
    EXPECT_FALSE(solvedAsSymmetric("THE VERTICAL THROUGH THE CAP ORIGIN"));
    const auto pf = reportedFactors();
    ASSERT_EQ(pf.size(), 3u);
    PlaneFactors own;
    own.at(U[0][1] < 0.0 ? -1.0 : 1.0, 0.0);
    for (int p = 1; p <= 3; ++p) EXPECT_NEAR(pf[p - 1], GRPFAC.GRPPF(p), 1.0E-8) << "row " << p;
    EXPECT_NE(pf[0], pf[2]);
  }
  EXPECT_NEAR(sway[1], sway[0], 1.0E-4 * std::fabs(sway[0]));
}

// An uplift with a small push +Y on a group with one battered row: near a
// fraction of the load where the cap's sway is small, factors for either
// sense move it the other way. Plain Newton swung between the two to its limit of 100
// iterations at every such step, over 500 iterations in all; it is through
// as soon as it is back where it was two iterations before, and its
// fallback as soon as its Newton step lands where plain Newton swung to
// (running to its limit it took the case past 60 iterations). The case
// reports the same state, with the factors of its own sway.
TEST(SymmetricFactors, SwingBetweenSensesEndsPlainNewtonAtOnce) {
  test::ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(endsInBalance("plane_factors_swing.inp"));
  const auto log = test::readLines("run.log");
  const auto iterations = std::count_if(log.begin(), log.end(), [](const std::string& l) {
    return l.rfind("     ITERATION ", 0) == 0;
  });
  EXPECT_LT(iterations, 45);
  const auto U = capDisplacements();
  const auto P = capLoads();
  ASSERT_EQ(U.size(), 1u);
  ASSERT_EQ(P.size(), 1u);
  EXPECT_GT(P[0][1], 0.0);
  EXPECT_GT(std::fabs(U[0][1]), 1.0E-3 * std::fabs(U[0][0]));
  const auto pf = reportedFactors();
  ASSERT_EQ(pf.size(), 3u);
  PlaneFactors own;
  own.at(U[0][1] < 0.0 ? -1.0 : 1.0, 0.0);
  for (int p = 1; p <= 3; ++p) EXPECT_NEAR(pf[p - 1], GRPFAC.GRPPF(p), 1.0E-8) << "row " << p;
}

}  // namespace
}  // namespace drelm
