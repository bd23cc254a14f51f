// The last attempt of a cap pass: the work it may spend.
#include "cap/caplast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "model/pilework.h"

namespace drelm {
namespace {

// The last attempt's bound: twice the lateral iterations of the stepping
// before it, or the floor where that is more, counted from the start of the
// attempt whatever steps it accepts, so that a pass ends within three times
// the work of its stepping, or that work and the floor. It was counted
// again from each step accepted: (steps + 1) budgets.
TEST(CapLastAttempt, WorkBoundIsTwiceTheSteppingFromTheAttemptsStart) {
  const std::int64_t steppings[] = {1, LAST_WORK_FLOOR / 2, 3 * LAST_WORK_FLOOR};
  std::int64_t& work = PILEWORK.LATIT(1);
  for (const std::int64_t stepping : steppings) {
    SCOPED_TRACE(stepping);
    work = 5;  // before the pass
    work += stepping;
    LastWork w;
    w.begin(5);
    const std::int64_t budget = std::max(2 * stepping, LAST_WORK_FLOOR);
    work += budget;
    EXPECT_FALSE(w.spent());
    ++work;
    EXPECT_TRUE(w.spent());
    EXPECT_LE(work - 5, std::max(3 * stepping, stepping + LAST_WORK_FLOOR) + 1);
  }
  work = 0;
}

}  // namespace
}  // namespace drelm
