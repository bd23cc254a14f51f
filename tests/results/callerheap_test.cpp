// A thread that cannot have a heap of its own (a limit of the address space
// with less than a heap's room left) shares the heaps there are, instead of
// mapping each of its allocations on its own.
#include "results/callerheap.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace drelm {
namespace {

// The address space of the process, in bytes.
long long addressSpace() {
  long long pages = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * sysconf(_SC_PAGESIZE);
}

// The address space that a thousand small allocations of the calling
// thread, kept, add to the process: a few pages from a heap, a page each
// when each is mapped on its own.
long long growthOfSmallAllocations() {
  const long long before = addressSpace();
  std::vector<void*> blocks;
  for (int i = 0; i < 1000; ++i) blocks.push_back(std::malloc(64));
  const long long grown = addressSpace() - before;
  for (void* b : blocks) std::free(b);
  return grown;
}

struct Seen {
  long long before = 0, after = 0;
  bool shared = false;
};

void* inThread(void* arg) {
  Seen& seen = *static_cast<Seen*>(arg);
  seen.before = growthOfSmallAllocations();
  seen.shared = shareHeapsWhenNoneOfOwn();
  seen.after = growthOfSmallAllocations();
  return nullptr;
}

TEST(CallerHeap, AThreadWithoutRoomForAHeapSharesTheHeapsThereAre) {
  const pid_t child = fork();
  if (child == 0) {
    // 40 MB more than the process has: room for the thread and its
    // allocations, none for a heap of 64 MB.
    const rlim_t limit = static_cast<rlim_t>(addressSpace() + (40LL << 20));
    const rlimit lim{limit, limit};
    if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(90);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 1 << 20);
    pthread_t t;
    Seen seen;
    if (pthread_create(&t, &attr, inThread, &seen) != 0) _exit(91);
    pthread_join(t, nullptr);
    // Without a heap a page each; with one, far less.
    if (seen.before < 1000 * 4096LL) _exit(92);
    _exit(seen.shared && seen.after < 256 * 1024 ? 0 : 93);
  }
  int st = 0;
  ASSERT_EQ(waitpid(child, &st, 0), child);
  ASSERT_TRUE(WIFEXITED(st)) << st;
  // A heap given back by an ended thread of an earlier test goes to the next
  // thread that needs one.
  if (WEXITSTATUS(st) == 92) GTEST_SKIP() << "the process had a heap to spare";
  EXPECT_EQ(WEXITSTATUS(st), 0) << "90: no limit, 91: no thread, 92: the thread had a heap, 93: it still has none";
}

}  // namespace
}  // namespace drelm
