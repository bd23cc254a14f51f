// Whole runs with axial-load variation: each pile's axial head force comes
// from its load-transfer solution, which closes only to 1E-4 of the head
// movement (and each segment's middle movement to 1E-4 in). The force is then
// that much off, in jumps, and no state of the cap met the balance test of
// 1E-6: the case below stopped at "2 SOLUTION AT 98.44 % OF THE TOTAL LOAD",
// though the same group without the variation completes. In the last
// attempt the solutions close tightly and the case completes, balanced.
#include <gtest/gtest.h>
#include <omp.h>

#include <string>
#include <vector>

#include "../analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

using namespace test::wholerun;

bool has(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST(CapAxialVariation, AGroupThatStoppedShortCompletesBalanced) {
  const int threads = omp_get_max_threads();
  for (int n : {1, 4}) {
    SCOPED_TRACE(n);
    omp_set_num_threads(n);
    test::ScratchDir dir;
    ASSERT_EQ(runInput(fixture("space_axial_variation.inp")), 0);
    EXPECT_EQ(test::readLines("run.sta").back(), "    1 ANALYSIS COMPLETED");
    EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
    // The variation is in force, and the case got there by the last attempt.
    EXPECT_TRUE(has(test::readLines("run.echo"), "INCLUDE VARIATION OF AXIAL LOAD AT PILES"));
    EXPECT_TRUE(has(test::readLines("run.log"), "LAST ATTEMPT FROM THE LAST CONVERGED STEP"));
  }
  omp_set_num_threads(threads);
}

}  // namespace
}  // namespace drelm
