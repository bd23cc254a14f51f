// Allocations made by the test program so far: the global operator new is
// replaced for the whole program, so that a test can show that a call never
// touches the heap, or make them fail from one on.
#pragma once

namespace drelm::test {

long allocationCount();

// From the allocation numbered COUNT on (counting as allocationCount()
// does), HOW_MANY allocations of the program fail with std::bad_alloc (-1:
// every one); COUNT -1 (the default) lets them all succeed.
void failAllocationsFrom(long count, long howMany = -1);

}  // namespace drelm::test
