// Whole runs of tests/data/plane_rfdepth.inp: two rows of one pile whose
// heads stand above X = 0, one on user p-y curves by depth, the other in the
// elastic subgrade those curves describe, sharing one set of multipliers
// along depth. Both take the set at each node's depth below its own head.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

using test::wholerun::fixture;
using test::wholerun::NodeRows;
using test::wholerun::pileTops;
using test::wholerun::replaced;
using test::wholerun::runInput;

// p = b ks y with b = 16 in and ks = 100 lb/in^3; nodes every 12 in.
constexpr double K = 1600.0;
constexpr double H = 12.0;
constexpr int Y = 2, REACTION = 15;  // quantities of the along-pile blocks

// The set of the fixture at depth d (in) below the head: p-multiplier 0.4,
// 0.8, 1.0 and y-multiplier 1.5, 1.2, 1.0 at 0, 10 and 20 ft; 1 below it.
double modulus(double d) {
  const double dep[3] = {0.0, 120.0, 240.0}, pm[3] = {0.4, 0.8, 1.0}, ym[3] = {1.5, 1.2, 1.0};
  if (d > dep[2]) return K;
  const int k = d <= dep[1] ? 1 : 2;
  const double t = (d - dep[k - 1]) / (dep[k] - dep[k - 1]);
  return K * (pm[k - 1] + t * (pm[k] - pm[k - 1])) / (ym[k - 1] + t * (ym[k] - ym[k - 1]));
}

TEST(DepthMultipliersRun, CurvesByDepthAndTheCriteriaTakeTheSetBelowEachHead) {
  const std::string rows = "2 1 1 0 0 1 1\n0.0 3.0 1.0 1.0 1.0\n-2.5 0.0 0.0 2.5";
  struct Case {
    const char* what;
    std::string input;
    double head1, head2;  // X of the heads, in
  } cases[] = {
      {"heads at X = -30 in", fixture("plane_rfdepth.inp"), -30.0, -30.0},
      {"second head embedded at X = 12 in",
       replaced(fixture("plane_rfdepth.inp"), rows, "2 1 1 0 0 1 1\n0.0 3.0 1.0 1.0 1.0\n1.0 0.0 0.0 -1.0"),
       -30.0, 12.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDir dir;
    ASSERT_EQ(runInput(c.input), 0);
    const auto rep = test::readLines("run.rp2");
    long at1 = 0, at2 = 0;
    const NodeRows row1 = test::wholerun::alongPile(rep, 0, at1);
    const NodeRows row2 = test::wholerun::alongPile(rep, static_cast<std::size_t>(at1) + 1, at2);
    ASSERT_EQ(row1.size(), 51u);
    ASSERT_EQ(row2.size(), 51u);
    // Soil reaction = the multiplied modulus times the deflection, with the
    // multipliers of the node's depth below its head; no soil above X = 0.
    const struct {
      const NodeRows& nodes;
      double head;
    } piles[] = {{row1, c.head1}, {row2, c.head2}};
    for (const auto& pile : piles) {
      for (std::size_t k = 0; k < pile.nodes.size(); ++k) {
        const double d = H * static_cast<double>(k), X = pile.head + d;
        const double expect = X > 0.0 ? modulus(d) * pile.nodes[k].at(Y) : 0.0;
        EXPECT_NEAR(pile.nodes[k].at(REACTION), expect, 1e-6 * std::fabs(expect) + 1e-9)
            << "head X " << pile.head << ", node " << k + 1;
      }
    }
    if (c.head1 != c.head2) continue;
    // Equal heads: the user curves and the criterion carry the same load.
    const auto tops = pileTops();
    ASSERT_EQ(tops.size(), 2u);
    for (std::size_t q = 0; q < tops[0].size(); ++q)
      EXPECT_NEAR(tops[0][q], tops[1][q], 1e-6 * (1.0 + std::fabs(tops[0][q]))) << "value " << q + 1;
    EXPECT_NEAR(tops[0][4], 15000.0, 1e-3);
  }
}

// tests/data/pylist_ymult.inp: one 24 in pile in soft clay (c = 400 lb/ft2,
// 50 lb/ft3, E50 0.01), p-multiplier 0.7 and y-multiplier 2 at every depth,
// and two deflections listed at 5 ft: half the deflection the node there
// takes, and that deflection. The printed curve is the stretched one,
// 0.7 p(y / 2) at y; the spring the pile is solved on gives 0.7 p(y) / 2.
TEST(DepthMultipliersRun, ThePrintedCurveIsStretchedAndTheSpringIsItsSecantOverTheYMultiplier) {
  test::ScratchDir dir;
  ASSERT_EQ(runInput(fixture("pylist_ymult.inp")), 0);
  const auto balances = test::caseBalances(test::readLines("run.rp2"));
  ASSERT_EQ(balances.size(), 1u);
  EXPECT_LE(balances[0].force, 1e-6);
  EXPECT_LE(balances[0].moment, 1e-6);

  // Soft clay at 60 in: pu = (3 + 50/1728 60 / (400/144) + 0.5 60 / 24) c b
  // = 4.875 x 66.67 = 325 lb/in, y50 = 2.5 x 0.01 x 24 = 0.6 in.
  const auto p = [](double y) { return 0.5 * 325.0 * std::pow(y / 0.6, 1.0 / 3.0); };
  long at = 0;
  const NodeRows rows = test::wholerun::alongPile(test::readLines("run.rp2"), 0, at);
  ASSERT_EQ(rows.size(), 61u);
  const double y = rows[5].at(Y), reaction = rows[5].at(REACTION);  // 5 ft
  EXPECT_NEAR(y, 1.0489864, 1e-7);
  EXPECT_NEAR(reaction, 0.7 * p(y) / 2.0, 1e-6 * reaction);
  EXPECT_NEAR(reaction, 68.516, 5e-4);

  // The listing in the plot data: the request's line, its depth, its points.
  const auto plot = test::readLines("run.plt");
  const long head = test::wholerun::find(plot, "     * GENERATED P-Y CURVES *");
  ASSERT_GE(head, 0);
  ASSERT_GT(plot.size(), static_cast<std::size_t>(head) + 5);
  std::vector<std::pair<double, double>> points;
  for (long k = head + 4; k <= head + 5; ++k) {
    std::istringstream in(plot[k]);
    double py = 0, pp = 0;
    ASSERT_TRUE(in >> py >> pp) << plot[k];
    points.emplace_back(py, pp);
  }
  // Listed 0.5244932 and 1.0489864: printed at twice those deflections.
  EXPECT_NEAR(points[0].first, 2.0 * 0.5244932, 1e-7);
  EXPECT_NEAR(points[1].first, 2.0 * 1.0489864, 1e-7);
  // At the node's deflection the printed curve gives 0.7 p(y / 2), which
  // the reaction is 2^(-2/3) = 0.630 times on the cube-root part.
  EXPECT_NEAR(points[0].second, 0.7 * p(0.5244932), 1e-6 * points[0].second);
  EXPECT_NEAR(points[0].second, 108.763, 5e-4);
  EXPECT_NEAR(reaction / points[0].second, std::pow(2.0, -2.0 / 3.0), 1e-6);
  // At twice the node's deflection it gives twice the reaction.
  EXPECT_NEAR(points[1].second, 137.033, 5e-4);
  EXPECT_NEAR(points[1].second, 2.0 * reaction, 1e-6 * points[1].second);
}

}  // namespace
}  // namespace drelm
