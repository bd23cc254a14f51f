/*
 * Replaces the global operator new and delete for the whole program: each allocation takes the
 * next number from one counter, and those numbered from failFrom up to failUntil throw
 * std::bad_alloc instead of reaching malloc.
 */
#include "support/allocs.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<long> failFrom{-1};
std::atomic<long> failUntil{-1};  // -1: no end
}  // namespace

// Count every allocation of the test program.
void* operator new(std::size_t n) {
  const long k = allocations++;
  const long f = failFrom.load(std::memory_order_relaxed);
  const long u = failUntil.load(std::memory_order_relaxed);
  if (f >= 0 && k >= f && (u < 0 || k < u)) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace drelm::test {

long allocationCount() { return allocations.load(); }

void failAllocationsFrom(long count, long howMany) {
  // Failing is switched off first, so an allocation in between never pairs the old start with the
  // new end. For example, count 5 with howMany 2 fails allocations 5 and 6.
  failFrom.store(-1);
  failUntil.store(howMany < 0 || count < 0 ? -1 : count + howMany);
  failFrom.store(count);
}

}  // namespace drelm::test
