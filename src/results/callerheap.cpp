#include "results/callerheap.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace drelm {
namespace {

#if defined(__GLIBC__)
// Whether a small block just allocated by this thread was mapped on its
// own, a whole page for it: the C library then found no heap for the thread
// (a block this small comes from a heap otherwise, with a few bytes over).
bool smallBlockMapped() {
  void* const p = std::malloc(64);
  if (!p) return true;
  const bool mapped = malloc_usable_size(p) >= 1024;
  std::free(p);
  return mapped;
}
#endif

}  // namespace

bool shareHeapsWhenNoneOfOwn() {
#if defined(__GLIBC__)
  if (!smallBlockMapped()) return true;
  // No more heaps than one: a thread without a heap then takes one of those
  // there are. New heaps could not be made here anyway.
  mallopt(M_ARENA_MAX, 1);
  return !smallBlockMapped();
#else
  return true;
#endif
}

}  // namespace drelm
