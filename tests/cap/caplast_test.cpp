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

}  // namespace
}  // namespace drelm
