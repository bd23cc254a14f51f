// The threads of the loops over piles sleep once a loop ends, for the length
// of a run, whatever the calling program's runtime setting: threads that spin
// after each of the many short loops take the processors of other runs.
#include <gtest/gtest.h>
#include <omp.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

#include "../input/names_fixture.h"
#include "results/threadwait.h"
#include "run/rundrv.h"
#include "support/testdir.h"

// The LLVM runtime's own setting, weak so that a build on another runtime
// links too (the tests then skip).
extern "C" void kmp_set_blocktime(int) __attribute__((weak));

namespace drelm {
namespace {

// A calling program whose threads spin for a second after each of its loops
// (the runtime's default is 200 ms): longer than any measure below.
constexpr int CALLER_SPIN_MS = 1000;

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The processor time the whole process uses while the calling thread
// sleeps for a quarter of a second.
double idleProcessSeconds() {
  const double t0 = processSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  return processSeconds() - t0;
}

void shortLoop() {
  volatile double sink = 0.0;
#pragma omp parallel for schedule(static) num_threads(4)
  for (int i = 0; i < 64; ++i) sink = sink + i;
}

class ThreadWait : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kmp_set_blocktime || idleSpinMilliseconds() < 0) GTEST_SKIP() << "not built on the LLVM OpenMP runtime";
    before_ = idleSpinMilliseconds();
    kmp_set_blocktime(CALLER_SPIN_MS);
  }
  void TearDown() override {
    if (before_ >= 0) kmp_set_blocktime(before_);
  }

 private:
  int before_ = -1;
};

TEST_F(ThreadWait, LoopThreadsSleepOnceALoopEndsAndTheCallerGetsItsSettingBack) {
  // The yardstick: with the caller's setting the threads spin after a loop
  // and the measure sees it, as far as a loaded machine lets them run (a
  // few tries, for a moment when other work takes every processor).
  double spun = 0.0;
  for (int i = 0; i < 3 && spun <= 0.005; ++i) {
    shortLoop();
    spun = idleProcessSeconds();
  }
  EXPECT_GT(spun, 0.005);
  {
    const ThreadsSleepWhenIdle sleep;
    EXPECT_EQ(idleSpinMilliseconds(), 0);
    shortLoop();
    EXPECT_LT(idleProcessSeconds(), 0.02);
  }
  EXPECT_EQ(idleSpinMilliseconds(), CALLER_SPIN_MS);
}

// A whole run through the entry point, as a program with no environment of
// its own calls it, on eight threads: once it has returned, its threads use
// no processor while the program goes on, and the program's setting is back.
TEST_F(ThreadWait, AfterAWholeRunTheEngineThreadsUseNoProcessor) {
  test::ScratchDir dir;
  test::writeFile("run.inp", test::readFile(test::dataFile("space_grid9.inp")));
  test::writeNames(test::runNames());
  const int threads = omp_get_max_threads();
  omp_set_num_threads(8);
  ASSERT_EQ(IDRELM(6), 0);
  EXPECT_LT(idleProcessSeconds(), 0.02);
  EXPECT_EQ(idleSpinMilliseconds(), CALLER_SPIN_MS);
  omp_set_num_threads(threads);
}

// The processors a run counts on, as its runtime log gives them: the
// caller's thread count, never more than the processors the process may run
// on; the caller's count is its own again after the run.
TEST(RunThreadCount, FollowsTheCallerUpToTheProcessors) {
  test::ScratchDir dir;
  test::writeFile("run.inp", test::readFile(test::dataFile("space_grid9.inp")));
  test::writeNames(test::runNames());
  const int threads = omp_get_max_threads();
  const int procs = omp_get_num_procs();
  const struct {
    int asked, counted;
  } cases[] = {{1, 1}, {procs, procs}, {procs + 4, procs}};
  for (const auto& c : cases) {
    omp_set_num_threads(c.asked);
    ASSERT_EQ(IDRELM(6), 0);
    const std::string log = test::readFile("run.log");
    char counted[8];
    std::snprintf(counted, sizeof counted, "/%2d\n", c.counted);
    EXPECT_NE(log.find(counted), std::string::npos) << "asked " << c.asked;
    EXPECT_EQ(omp_get_max_threads(), c.asked);
  }
  omp_set_num_threads(threads);
}

}  // namespace
}  // namespace drelm
