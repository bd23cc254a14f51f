/*
 * Keeps the per-pile lateral iteration counts that the solutions raise and the cap solution sums.
 */
#include "model/pilework.h"

#include <atomic>

#include "model/tables.h"

namespace drelm {

DRELM_ZERO_TABLE(PILEWORK_T, PILEWORK);

void countLateralIteration(int p) {
  // A pile outside the table's slots is not counted.
  if (p < PILEWORK.LATIT.lo || p > PILEWORK.LATIT.hi) return;
  // The atomic add lets threads of a parallel loop count at once without a lock.
  std::atomic_ref<std::int64_t>(PILEWORK.LATIT(p)).fetch_add(1, std::memory_order_relaxed);
}

std::int64_t lateralWork() {
  std::int64_t sum = 0;
  for (int p = PILEWORK.LATIT.lo; p <= PILEWORK.LATIT.hi; ++p) sum += PILEWORK.LATIT(p);
  return sum;
}

}  // namespace drelm
