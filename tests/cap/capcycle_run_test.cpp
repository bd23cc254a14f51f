// Whole runs whose plain Newton cannot settle in some load steps: with given
// multipliers it goes round between two or three iterates across a jump of
// the piles' forces, or past capacity it runs away to cap displacements of
// millions of pile lengths. Either way it went on to its limit of 100
// iterations before the line search took over. It is now through at once,
// and the run ends as it did: the same outcome at the same fraction of the
// load, balanced, in a fraction of the iterations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

using namespace test::wholerun;

TEST(PlainNewtonThrough, CycleOrRunawayEndsPlainNewtonWithTheSameOutcome) {
  const struct {
    const char* input;
    const char* status;  // the case's status line, as it always was
    long most;           // iteration lines of the runtime log, at most
  } cases[] = {
      // Swings between two iterates in four of its steps (420 lines).
      {"plane_given_swing.inp", "    1 ANALYSIS COMPLETED", 100},
      // Goes round three iterates, and two (371 lines).
      {"plane_given_cycle.inp", "    2 SOLUTION AT    82.42 % OF THE TOTAL LOAD", 200},
      // Runs away past a million inches in two steps (450 lines).
      {"plane_rows_runaway.inp", "    2 SOLUTION AT    73.44 % OF THE TOTAL LOAD", 250},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    test::ScratchDir dir;
    ASSERT_EQ(runInput(fixture(c.input)), 0);
    EXPECT_EQ(test::readLines("run.sta").back(), c.status);
    EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
    const std::vector<std::string> log = test::readLines("run.log");
    const long iterations = std::count_if(log.begin(), log.end(), [](const std::string& l) {
      return l.rfind("     ITERATION ", 0) == 0;
    });
    EXPECT_LE(iterations, c.most);
    // Plain Newton never ran to its limit: the line search after it counts
    // on from 102.
    EXPECT_EQ(find(log, "     ITERATION  101"), -1);
  }
}

}  // namespace
}  // namespace drelm
