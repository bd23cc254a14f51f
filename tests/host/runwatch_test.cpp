// The host's watch of a run whose own memory runs out: it never leaves the
// engine running behind it, and says that it lost the run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "host/caselines.h"
#include "host/rundir.h"
#include "host/runfiles.h"
#include "host/runwatch.h"
#include "host/stopsignals.h"
#include "support/allocs.h"
#include "support/testdir.h"

namespace drelm::host {
namespace {

namespace fs = std::filesystem;

TEST(RunWatch, WithoutMemoryItWaitsForTheEngineAndSaysItLostTheRun) {
  const test::ScratchDir scratch;
  test::writeFile("job.status", "");
  const int fd = ::open(scratch.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(openWakePipe());
  const RunDir dir(scratch.path(), fd);
  RunFiles written(scratch.path(), {"job.status", "job.log", "job.echo", "job.progress"});
  CaseFollower cases(scratch.path() / "job.status", scratch.path() / "job.log", scratch.path() / "job.echo",
                     written);
  RunWatch watch(dir, "job.stop", scratch.path() / "job.progress", written, cases);
  // The stand-in engine allocates nothing once it runs.
  std::atomic<bool> done{false};
  std::atomic<bool> go{false};
  std::thread engine([&] {
    while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    done = true;
    wake();
  });
  const auto start = std::chrono::steady_clock::now();
  test::failAllocationsFrom(test::allocationCount(), -1);
  go = true;
  watch.until(done);
  test::failAllocationsFrom(-1);
  const auto waited = std::chrono::steady_clock::now() - start;
  engine.join();
  ::close(fd);
  EXPECT_TRUE(done.load());
  EXPECT_GE(waited, std::chrono::milliseconds(600));
  EXPECT_TRUE(watch.starved());
}

}  // namespace
}  // namespace drelm::host
