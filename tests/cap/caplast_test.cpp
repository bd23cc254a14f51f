// The last attempt of a cap pass: the work it may spend.
#include "cap/caplast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "model/pilework.h"
#include "model/tables.h"

namespace drelm {
namespace {

// The last attempt's bound: twice the lateral iterations of the stepping
// before it, or the floor where that is more, counted from the start of the
// attempt whatever steps it accepts, so that a pass ends within three times
// the work of its stepping, or that work and the floor. A step accepted on
// the way must not renew the budget: counted again from each step accepted,
// a pass could spend (steps + 1) budgets.
TEST(CapLastAttempt, WorkBoundIsTwiceTheSteppingFromTheAttemptsStart) {
  const std::int64_t steppings[] = {1, LAST_WORK_FLOOR / 2, 3 * LAST_WORK_FLOOR};
  for (const std::int64_t stepping : steppings) {
    SCOPED_TRACE(stepping);
    clearTables();
    std::int64_t& work = PILEWORK.LATIT(1);
    work = 5;  // before the pass
    LastAttempt last(false);
    last.passBegins();
    work += stepping;
    last.begin();
    const std::int64_t budget = std::max(2 * stepping, LAST_WORK_FLOOR);
    for (int step = 0; step < 3; ++step) {
      work += budget / 3;
      EXPECT_FALSE(last.settings().workSpent());
      last.stepAccepted();
    }
    work = 5 + stepping + budget;
    EXPECT_FALSE(last.settings().workSpent());
    ++work;
    EXPECT_TRUE(last.settings().workSpent());
    EXPECT_TRUE(last.spent());
  }
  clearTables();
}

// Where the attempt hands the stepping back its own settings, the steps
// those carry are the ordinary path's work and spend none of the budget;
// the attempt's own iterations before and after them do. Counted whole, the
// steps of an example loaded at its smallest increment spent the budget of
// an attempt made early on, and the case stopped at 96 % where its
// stepping was carrying it to the full load.
TEST(CapLastAttempt, StepsOnTheSteppingsOwnSettingsSpendNoneOfTheBudget) {
  clearTables();
  std::int64_t& work = PILEWORK.LATIT(1);
  LastAttempt last(false);
  last.passBegins();
  work += 3 * LAST_WORK_FLOOR;  // the stepping before the attempt
  last.begin(true);
  const std::int64_t budget = 6 * LAST_WORK_FLOOR;
  work += budget / 2;  // the attempt's step
  last.stepAccepted();
  ASSERT_TRUE(last.handedBack());
  for (int step = 0; step < 5; ++step) {
    work += budget;  // a step on the stepping's own settings
    EXPECT_FALSE(last.settings().workSpent());
    last.stepAccepted();
  }
  last.takeBack();  // a step failed on them: the attempt makes it again
  work += budget / 2;
  EXPECT_FALSE(last.settings().workSpent());
  ++work;
  EXPECT_TRUE(last.settings().workSpent());
  clearTables();
}

}  // namespace
}  // namespace drelm
