// Stop signals sent to the host twice in a row: a supervisor that repeats
// its SIGTERM, a hang-up passed on after a SIGTERM, a user who presses
// Ctrl-C again. Each pair is the one stop request: the run stops cleanly
// (status 4, its reports closed), never ended by the signal with its
// reports cut.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "support/hostproc.h"
#include "support/inputgen.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::readFile;

// Waits until DONE holds or the host PID has ended, at most LIMIT seconds;
// whether DONE held.
bool waitFor(pid_t pid, const std::function<bool()>& done, int limit = 120) {
  const Clock::time_point give = Clock::now() + std::chrono::seconds(limit);
  while (!done()) {
    if (Clock::now() > give || kill(pid, 0) != 0) return false;
    usleep(5000);
  }
  return true;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Each pair: the first once the run is in a cap iteration, the second once
// the host has taken the first (it says so); the run ends stopped, and the
// host passed one request.
TEST(StopSignals, TwoInARowAreOneStopRequest) {
  const struct {
    int first, second;
    const char* what;
  } pairs[] = {{SIGTERM, SIGTERM, "SIGTERM twice"}, {SIGHUP, SIGHUP, "SIGHUP twice"},
               {SIGINT, SIGINT, "Ctrl-C twice"},    {SIGTERM, SIGHUP, "SIGTERM, then SIGHUP"},
               {SIGHUP, SIGINT, "SIGHUP, then Ctrl-C"}, {SIGINT, SIGTERM, "Ctrl-C, then SIGTERM"}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.what);
    test::ScratchDir dir;
    // Some minutes of work on one thread: the stop always comes in the middle.
    test::writeFile("job.inp", test::generatedSpaceInput(400, 50, 0));
    const pid_t pid = test::forkHost(fs::current_path() / "job.inp", "o", "o.stdout", "o.stderr", 0, 1);
    ASSERT_GT(pid, 0);
    const bool underWay =
        waitFor(pid, [] { return readFile("o/job.progress").find("ITERATION") != std::string::npos; });
    EXPECT_TRUE(underWay) << readFile("o.stdout");
    kill(pid, p.first);
    const bool taken = waitFor(pid, [] { return readFile("o.stdout").find("stop requested") != std::string::npos; });
    EXPECT_TRUE(taken) << readFile("o.stdout");
    kill(pid, p.second);
    const test::Bounded b = test::waitBounded(pid, 120);
    EXPECT_EQ(b.exit, 4) << readFile("o.stdout") << readFile("o.stderr");
    EXPECT_EQ(count(readFile("o.stdout"), "drelm: stop requested, waiting for the engine\n"), 1) << readFile("o.stdout");
    EXPECT_NE(readFile("o/job.out").find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos);
    EXPECT_NE(readFile("o/job.log").find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos);
  }
}

}  // namespace
}  // namespace drelm
