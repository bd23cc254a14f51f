// The threads a run finds room for under a limit of the address space: the
// team it then starts must start whole, with the heaps its threads take.
#include "results/teamroom.h"

#include <gtest/gtest.h>
#include <omp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace drelm {
namespace {

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The sanitizers reserve far more address space than any limit here.

// The address space the process has mapped, in bytes.
std::size_t mappedNow() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  unsigned long pages = 0;
  if (!f || std::fscanf(f, "%lu", &pages) != 1) std::abort();
  std::fclose(f);
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// In a child limited to what it has mapped and ROOM more: the team of the
// threads found to fit is started, and each of its threads allocates (and
// so takes a heap of its own). The child's wait status.
int teamUnderLimit(std::size_t room) {
  const pid_t pid = fork();
  if (pid == 0) {
    omp_get_max_threads();  // the runtime started, as in a run
    const std::size_t limit = mappedNow() + room;
    const rlimit rl{limit, limit};
    if (setrlimit(RLIMIT_AS, &rl) != 0) _exit(3);
    const int team = threadsThatCanRun(8);
    startTeam(team);
#pragma omp parallel num_threads(team)
    {
      void* volatile p = std::malloc(1000);
      std::free(p);
    }
    _exit(0);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  return st;
}

// From room for a few stacks to room for every stack and heap: the runtime
// never ends the process on a thread it could not start.
TEST(TeamRoom, TheTeamThatFitsStartsUnderALimitedAddressSpace) {
  constexpr std::size_t MB = std::size_t{1} << 20;
  for (std::size_t room = 16 * MB; room <= 640 * MB; room += 12 * MB) {
    const int st = teamUnderLimit(room);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0)
        << "room " << room / MB << " MB: " << (WIFSIGNALED(st) ? "signal " + std::to_string(WTERMSIG(st)) : "exit");
  }
}
#endif

}  // namespace
}  // namespace drelm
