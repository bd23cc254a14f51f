/*
 * Keeps the first failure of any parallel loop item under a lock, to be thrown again after the
 * loop.
 */
#include "model/loopguard.h"

namespace drelm {

void LoopFailures::keep(std::exception_ptr e) noexcept {
  const std::lock_guard<std::mutex> hold(keepLock_);
  // Later failures are dropped.
  if (!first_) first_ = std::move(e);
  failed_.store(true, std::memory_order_relaxed);
}

void LoopFailures::rethrow() const {
  if (failed()) std::rethrow_exception(first_);
}

}  // namespace drelm
