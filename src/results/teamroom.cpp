#include "results/teamroom.h"

#include <omp.h>
#include <sched.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "model/runtimeenv.h"

// The runtime's stack size of its threads (LLVM's runtime); absent on
// another runtime, which then gets the default below.
extern "C" std::size_t kmp_get_stacksize_s(void) __attribute__((weak));

namespace drelm {
namespace {

constexpr std::size_t DEFAULT_STACK = std::size_t{8} << 20;
// Beyond the stack itself: its guard page and the runtime's offset between
// the stacks of its threads.
constexpr std::size_t STACK_MARGIN = std::size_t{64} << 10;
// The C library's heap of a thread of its own, which a new thread that
// allocates reserves at once (twice over, for a moment, to align it): the
// runtime's threads that started first take it while the later ones are
// still being started.
constexpr std::size_t THREAD_HEAP = std::size_t{64} << 20;
// No run counts on more threads than a machine has processors.
constexpr int MOST = 4096;

// A reserve of address space only, as the C library maps a thread's heap.
void* reserve(std::size_t size) {
  void* p = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

}  // namespace

int processorsOfCallingThread() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (::sched_getaffinity(0, sizeof mask, &mask) != 0) return 0;
  return CPU_COUNT(&mask);
}

int threadsTheRunMayHave() {
  if (omp_get_active_level() >= omp_get_max_active_levels()) return 1;
  int p = std::min({omp_get_max_threads(), omp_get_num_procs(), omp_get_thread_limit()});
  // A runtime whose affinity is disabled (KMP_AFFINITY=disabled) has no
  // places and counts the whole machine; it binds no thread either, so the
  // calling thread's mask is the one the process was given. (A runtime that
  // binds has counted that mask, and may have bound the calling thread to
  // one processor of it.)
  if (omp_get_num_places() == 0)
    if (const int mask = processorsOfCallingThread(); mask > 0) p = std::min(p, mask);
  if (const int device = runtimeDeviceThreadLimit([](const char* n) { return std::getenv(n); }); device > 0)
    p = std::min(p, device);
  return std::max(p, 1);
}

int threadsThatCanRun(int want) {
  if (want <= 1) return 1;
  if (want > MOST) want = MOST;
  // The stacks are mapped as a thread's are, all at once, and given back:
  // threads started and ended for the test would leave their stacks in the
  // C library's cache, where the runtime's threads (of a slightly different
  // size) cannot take them.
  // Each thread's heap is counted too, and one more for the moment it is
  // mapped twice over: a limit of the address space that leaves room for
  // the stacks alone ends the process while the team starts.
  const std::size_t size = (kmp_get_stacksize_s ? kmp_get_stacksize_s() : DEFAULT_STACK) + STACK_MARGIN;
  void* const spare = reserve(THREAD_HEAP);
  void* stacks[MOST];
  void* heaps[MOST];
  int got = 0;
  for (; spare && got < want - 1; ++got) {
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (p == MAP_FAILED) break;
    heaps[got] = reserve(THREAD_HEAP);
    if (!heaps[got]) {
      ::munmap(p, size);
      break;
    }
    stacks[got] = p;
  }
  for (int k = 0; k < got; ++k) {
    ::munmap(stacks[k], size);
    ::munmap(heaps[k], THREAD_HEAP);
  }
  if (spare) ::munmap(spare, THREAD_HEAP);
  return 1 + got;
}

int startTeam(int team) {
  if (team <= 1) return 1;
  // Without the runtime's own adjustment to the load, which would make the
  // count depend on the moment.
  const int dynamic = omp_get_dynamic();
  omp_set_dynamic(0);
  int formed = 1;
#pragma omp parallel num_threads(team)
  {
#pragma omp master
    formed = omp_get_num_threads();
  }
  omp_set_dynamic(dynamic);
  return formed;
}

}  // namespace drelm
