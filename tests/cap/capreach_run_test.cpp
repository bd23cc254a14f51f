// Whole runs of groups past their capacity, where the load balances only at
// states that move the pile heads farther than the piles are long (every
// pile past the end of its load-settlement curve, the load held by the
// lateral springs of battered piles): such a state is no answer, and the
// stepping stops at the last fraction it carried within a pile length, at
// the same fraction and the same state in English and SI, without a last
// attempt where its line search ended against that length (the load it
// failed at lies beyond the piles). A case given at a point has no line
// search: its plain Newton ends at the bound, and proves nothing of where
// the load balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

using namespace test::wholerun;

TEST(BeyondThePiles, PastCapacityStopsWithinAPileLengthInBothUnits) {
  const struct {
    const char* stem;  // the fixture, without its "_en.inp" or "_si.inp"
    bool space;
    double length;       // of the piles, ft
    const char* status;  // of its case, in both units
    bool point = false;  // given at a point: plain Newton alone, no line search
  } groups[] = {
      // A 3 x 4 group, its outer rows battered, at 1.05 times its rough
      // capacity: it completed in SI at 155 m (the piles 22.6 m long) and
      // stopped at 93.75 % in English.
      {"past_capacity_3x4", true, 74.3052808, "    2 SOLUTION AT    93.75 % OF THE TOTAL LOAD"},
      // Four plane rows battered outwards at 1.05 times their capacity: they
      // completed at 4,554 in, with piles of 526 in.
      {"plane_sym_rows", false, 43.81365741, "    2 SOLUTION AT    92.19 % OF THE TOTAL LOAD"},
      // A 2 x 2 group battered along Y at 1.2 times its capacity, its load
      // given at a point above the cap origin: English stopped at 65.62 %
      // with the heads 25 pile lengths away, SI at 42.19 % within reach.
      // Plain Newton on the bordered system ends at the first iterate
      // beyond; the stepping may still make its last attempt.
      {"space_point_past_capacity", true, 68.01151824, "    2 SOLUTION AT    42.19 % OF THE TOTAL LOAD", true},
  };
  for (const auto& g : groups) {
    double settlement[2] = {};
    for (int si = 0; si < 2; ++si) {
      const std::string name = std::string(g.stem) + (si ? "_si.inp" : "_en.inp");
      SCOPED_TRACE(name);
      test::ScratchDir dir;
      ASSERT_EQ(runInput(fixture(name)), 0);
      EXPECT_EQ(test::readLines("run.sta").back(), g.status);
      EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
      const std::vector<std::string> log = test::readLines("run.log");
      if (g.point) {
        EXPECT_NE(find(log, "     PLAIN NEWTON ENDS AT THE LENGTH OF THE PILES"), -1);
      } else {
        EXPECT_NE(find(log, "     LINE SEARCH ENDS AT THE LENGTH OF THE PILES"), -1);
        EXPECT_EQ(find(log, "     LAST ATTEMPT FROM THE LAST CONVERGED STEP: PILES CLOSE ON THEIR OWN DEFLECTIONS"), -1);
      }
      // Every head within a pile length of where it stood.
      const double length = g.length * (si ? 0.3048 : 12.0);
      const auto tops = pileTops();
      ASSERT_FALSE(tops.empty());
      double most = 0.0;
      for (const std::vector<double>& t : tops) {
        ASSERT_GE(t.size(), 3u);
        most = std::fmax(most, g.space ? std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]) : std::hypot(t[0], t[1]));
      }
      EXPECT_LE(most, length);
      EXPECT_GT(most, 0.0);
      const auto U = capDisplacements();
      ASSERT_EQ(U.size(), 1u);
      settlement[si] = U[0][0] / (si ? 0.0254 : 1.0);
    }
    // The same state in both unit systems.
    EXPECT_NEAR(settlement[1], settlement[0], 1.0E-4 * settlement[0]) << g.stem;
  }
}

}  // namespace
}  // namespace drelm
