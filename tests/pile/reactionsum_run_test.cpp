// Whole runs of one laterally loaded pile (space) or row of one pile (plane)
// with a p-multiplier of 0.8 and a y-multiplier of 1.25: the soil reaction
// along the pile is the force of the springs the solution used, so that the
// node spacing times its sum (trapezoidal rule) is the head shear: k y with
// the sign of the deflection without soil movement, the soil's push on the
// pile (the opposite sign) where the soil moves.
#include <gtest/gtest.h>

#include <string>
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

}  // namespace
}  // namespace drelm
