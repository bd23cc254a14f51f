// Whole runs of one laterally loaded pile (space) or row of one pile (plane)
// with a p-multiplier of 0.8 and a y-multiplier of 1.25: the soil reaction
// along the pile is the force of the springs the solution used, so that the
// node spacing times its sum (trapezoidal rule) is the head shear: k y with
// the sign of the deflection without soil movement, the soil's push on the
// pile (the opposite sign) where the soil moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

using test::wholerun::fixture;
using test::wholerun::replaced;
using test::wholerun::runInput;

TEST(ReactionSumRun, SpacingTimesTheSumOfTheReactionsIsTheHeadShear) {
  struct Case {
    const char* file;
    const char* controls;  // the control line with soil movement
  };
  const Case models[] = {{"space_reaction_sum.inp", "1 3 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 1 0 0"},
                         {"plane_reaction_sum.inp", "1 2 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 1 0 0"}};
  // User p-y curves (between three curves by depth, above the first one
  // extended), and soft clay in their place.
  const char* const layers[] = {"1 5", "1 1"};
  for (const Case& m : models) {
    for (const char* layer : layers) {
      for (const bool moving : {true, false}) {
        SCOPED_TRACE(std::string(m.file) + ", layer " + layer + (moving ? ", soil moves 0.05 in" : ", no movement"));
        std::string text = replaced(fixture(m.file), "1 5", layer);
        if (!moving) {
          std::string off = m.controls;
          off[off.size() - 5] = '0';
          text = replaced(text, m.controls, off);
        }
        test::ScratchDir dir;
        ASSERT_EQ(runInput(text), 0);

        // Completed in balance.
        const auto balances = test::caseBalances(test::readLines("run.rp2"));
        ASSERT_EQ(balances.size(), 1u);
        EXPECT_EQ(balances[0].rows, 1u);
        EXPECT_LE(balances[0].force, 1e-6);
        EXPECT_LE(balances[0].moment, 1e-6);

        // The head shear of the pile, along its lateral direction y.
        const auto local = test::wholerun::reportRows("* PILE TOP DISP. AND REACT. LOCAL");
        ASSERT_EQ(local.size(), 1u);
        const std::size_t n = balances[0].load.size();
        const double shear = local[0].at(n + 1);
        ASSERT_NEAR(shear, 15000.0, 1e-3);

        long at = 0;
        const auto rows = test::wholerun::alongPile(test::readLines("run.rp2"), 0, at);
        ASSERT_EQ(rows.size(), 41u);
        const double h = 12.0;  // 40 ft in 40 increments
        double sum = 0.0;
        for (std::size_t k = 0; k < rows.size(); ++k)
          sum += (k == 0 || k + 1 == rows.size() ? 0.5 : 1.0) * rows[k].at(15);
        EXPECT_NEAR(h * sum, moving ? -shear : shear, 1e-6 * shear);
        // Node by node: with the deflection (k y) without movement, against
        // the deflection relative to the soil (0.05 in along y) with it.
        for (const auto& r : rows) {
          const double y = r.at(2), p = r.at(15);
          if (moving)
            EXPECT_LE(p * (y - 0.05), 0.0);
          else
            EXPECT_GE(p * y, 0.0);
        }
      }
    }
  }
}

// Where the soil does not move at a node, its reaction is the one of a run
// without soil movement, sign and value: a movement group of zeros changes
// nothing, and a profile that ends partway down gives the soil's push on
// the pile above its end and k y at and below it, so that the head shear
// is the spacing times the sum of the reactions taken with the sign of
// their rule.
TEST(ReactionSumRun, WhereTheSoilDoesNotMoveTheReactionIsThatOfARunWithoutMovement) {
  struct Model {
    const char* file;
    const char* controls;    // the control line with soil movement
    const char* noMovement;  // the same without
  };
  const Model models[] = {{"space_reaction_sum.inp", "1 3 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 1 0 0",
                           "1 3 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0"},
                          {"plane_reaction_sum.inp", "1 2 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 1 0 0",
                           "1 2 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0"}};
  const char* const layers[] = {"1 5", "1 1"};
  const auto run = [](const std::string& text) {
    test::ScratchDir dir;
    EXPECT_EQ(runInput(text), 0);
    long at = 0;
    auto rows = test::wholerun::alongPile(test::readLines("run.rp2"), 0, at);
    EXPECT_EQ(rows.size(), 41u);
    const auto local = test::wholerun::reportRows("* PILE TOP DISP. AND REACT. LOCAL");
    EXPECT_EQ(local.size(), 1u);
    const auto balances = test::caseBalances(test::readLines("run.rp2"));
    EXPECT_EQ(balances.size(), 1u);
    const double shear = local.empty() || balances.empty() ? 0.0 : local[0].at(balances[0].load.size() + 1);
    return std::make_pair(rows, shear);
  };
  for (const Model& m : models) {
    for (const char* layer : layers) {
      SCOPED_TRACE(std::string(m.file) + ", layer " + layer);
      const std::string base = replaced(fixture(m.file), "1 5", layer);
      const auto still = run(replaced(base, m.controls, m.noMovement));
      ASSERT_EQ(still.first.size(), 41u);

      // A movement group whose movements are all 0: every column of every
      // node as without the group.
      std::string zeros = replaced(base, "0.0 0.05 0.0", "0.0 0.0 0.0");
      zeros = replaced(zeros, "100.0 0.05 0.0", "100.0 0.0 0.0");
      const auto zero = run(zeros);
      ASSERT_EQ(zero.first.size(), 41u);
      EXPECT_EQ(zero.second, still.second);
      for (std::size_t k = 0; k < still.first.size(); ++k) EXPECT_EQ(zero.first[k], still.first[k]) << "node " << k;
      EXPECT_GT(still.first[1].at(15), 0.0);  // with the deflection below the head

      // A movement of 0.19 in at the ground falling to 0 at 16 ft, the depth
      // of node 17 (12 in apart): the soil moves at nodes 1 to 16 only (at
      // node 17 the interpolation alone would leave a movement of round-off).
      const auto part =
          run(replaced(replaced(base, "0.0 0.05 0.0", "0.0 0.19 0.0"), "100.0 0.05 0.0", "16.0 0.0 0.0"));
      ASSERT_EQ(part.first.size(), 41u);
      const double h = 12.0, shear = part.second;
      ASSERT_NEAR(shear, 15000.0, 1e-3);
      double sum = 0.0;
      for (std::size_t k = 0; k < part.first.size(); ++k) {
        const double ys = k < 16 ? 0.19 * (1.0 - k / 16.0) : 0.0;
        const double y = part.first[k].at(2), p = part.first[k].at(15);
        if (ys != 0.0)
          EXPECT_LE(p * (y - ys), 0.0) << "node " << k;  // against the deflection relative to the soil
        else
          EXPECT_GE(p * y, 0.0) << "node " << k;  // with the deflection
        const double w = k == 0 || k + 1 == part.first.size() ? 0.5 : 1.0;
        sum += w * (ys != 0.0 ? -p : p);
      }
      // Node 17, at the profile's end, is a node without movement: its
      // reaction, of some size, counts with the sign of the deflection.
      EXPECT_GT(std::fabs(part.first[16].at(15)), 1e-3 * std::fabs(part.first[1].at(15)));
      EXPECT_NEAR(h * sum, shear, 1e-6 * shear);
    }
  }
}

}  // namespace
}  // namespace drelm
