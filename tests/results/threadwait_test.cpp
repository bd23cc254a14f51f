// For the length of a run the threads of the loops over piles sleep once a
// loop ends, whatever the calling program's runtime setting, and spin for
// the next loop only while the machine has processors to spare: threads
// that spin after each of the many short loops take the processors of other
// runs.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "../input/names_fixture.h"
#include "results/loopspin.h"
#include "results/teamroom.h"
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

// A loop of up to four threads, never more than the processors: on fewer,
// the runtime's threads would yield to each other instead of spinning.
void shortLoop() {
  volatile double sink = 0.0;
  const int team = std::max(1, std::min(4, processorsOfCallingThread()));
#pragma omp parallel for schedule(static) num_threads(team)
  for (int i = 0; i < 64; ++i) sink = sink + i;
}

class ThreadWait : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kmp_set_blocktime || idleSpinMilliseconds() < 0) GTEST_SKIP() << "not built on the LLVM OpenMP runtime";
    before_ = idleSpinMilliseconds();
    kmp_set_blocktime(CALLER_SPIN_MS);
    // Teams as large as asked for, whatever the caller's OMP_DYNAMIC.
    dynamic_ = omp_get_dynamic();
    omp_set_dynamic(0);
  }
  void TearDown() override {
    if (before_ >= 0) kmp_set_blocktime(before_);
    omp_set_dynamic(dynamic_);
  }

 private:
  int before_ = -1;
  int dynamic_ = 0;
};

TEST_F(ThreadWait, LoopThreadsSleepOnceALoopEndsAndTheCallerGetsItsSettingBack) {
  if (processorsOfCallingThread() < 2) GTEST_SKIP() << "one processor: a loop has no thread to spin";
  // The yardstick: with the caller's setting the threads spin after a loop
  // and the measure sees it, as far as a loaded machine lets them run (a
  // dozen tries, for the moments when other work takes every processor).
  double spun = 0.0;
  for (int i = 0; i < 12 && spun <= 0.005; ++i) {
    shortLoop();
    spun = idleProcessSeconds();
  }
  EXPECT_GT(spun, 0.005);
  {
    const RunThreadWait sleep;
    EXPECT_EQ(idleSpinMilliseconds(), 0);
    shortLoop();
    EXPECT_LT(idleProcessSeconds(), 0.02);
  }
  EXPECT_EQ(idleSpinMilliseconds(), CALLER_SPIN_MS);
}

// Threads that keep a processor each busy for their life.
class BusyThreads {
 public:
  explicit BusyThreads(int n) {
    for (int i = 0; i < n; ++i)
      threads_.emplace_back([this] {
        ++started_;
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
    while (started_.load() < n) std::this_thread::yield();
  }
  ~BusyThreads() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int> started_{0};
  std::vector<std::thread> threads_;
};

// Beside work on every processor a run's loops sleep at once, even when
// its own threads would fit on an idle machine; outside a run a loop leaves
// the caller's setting alone.
TEST_F(ThreadWait, LoopsBesideABusyMachineSleepAtOnce) {
  const int procs = machineProcessors();
  ASSERT_GT(procs, 0);
  {
    const LoopThreadWait loop(4);
    EXPECT_EQ(idleSpinMilliseconds(), CALLER_SPIN_MS);
  }
  const BusyThreads busy(procs);
  const RunThreadWait run;
  for (int i = 0; i < 3; ++i) {
    const LoopThreadWait loop(2);
    EXPECT_EQ(idleSpinMilliseconds(), 0);
    shortLoop();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));  // past the interval between readings
  }
}

// Beside work on every processor a run's loops take one thread, read or
// not in between; outside a run a loop has the team it asks for.
TEST_F(ThreadWait, LoopsBesideABusyMachineRunOnOneThread) {
  const int procs = machineProcessors();
  ASSERT_GT(procs, 0);
  {
    const LoopThreadWait loop(4);
    EXPECT_EQ(loop.team(), 4);
  }
  const BusyThreads busy(procs);
  const RunThreadWait run;
  for (int i = 0; i < 3; ++i) {
    for (int loop = 0; loop < 2; ++loop) {  // a reading, then a loop between readings
      const LoopThreadWait wait(6);
      EXPECT_EQ(wait.team(), 1);
      shortLoop();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(3));  // past the interval between readings
  }
}

// The reading counts the machine's running tasks: the busy threads and the
// reader at least, also through a file opened before they started (a run
// keeps it open and reads it again and again).
TEST(MachineLoad, TheReadingCountsRunningThreads) {
  const RunnableTasksReader kept;
  const BusyThreads busy(3);
  EXPECT_GE(RunnableTasksReader().read(), 4);
  EXPECT_GE(kept.read(), 4);
  EXPECT_GE(kept.read(), 4);
}

TEST(MachineLoad, RunningTasksFromTheLoadavgText) {
  const struct {
    const char* text;
    int runnable;
  } cases[] = {
      {"0.52 0.58 0.59 3/467 12345\n", 3},
      {"13.78 14.33 11.34 12/222 15520", 12},
      {"0.00 0.00 0.00 0/1 1", 0},
      {"", -1},
      {"0.52 0.58 0.59", -1},    // cut before the counts
      {"0.52 0.58 0.59 3", -1},  // no total
      {"0.52 0.58 0.59 x/467 12345", -1},
      {"0.52 0.58 0.59 -3/467 12345", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(runnableInLoadavg(c.text), c.runnable) << '"' << c.text << '"';
}

// A run's loops take the processors the other tasks leave, at least one;
// no bound when the machine cannot be read.
TEST(MachineLoad, LoopsTakeTheProcessorsOthersLeave) {
  const struct {
    const char* what;
    int runnable, own, procs, left;
  } cases[] = {
      {"alone on an idle machine", 1, 1, 8, 8},
      {"alone, its last loop's threads still spinning", 6, 6, 8, 8},
      {"its threads asleep while it counts them spinning", 1, 6, 8, 8},
      {"three other tasks", 4, 1, 8, 5},
      {"eight runs at their first loops", 8, 1, 8, 1},
      {"beside eight busy programs", 9, 1, 8, 1},
      {"beside eight busy programs, its threads spinning", 14, 6, 8, 1},
      {"unreadable load", -1, 1, 8, 0},
      {"unknown processors", 1, 1, -1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(processorsLeft(c.runnable, c.own, c.procs), c.left) << c.what;
}

// Spinning only while the other tasks and the loop's team fit in the
// processors; sleeping when the machine cannot be read.
TEST(MachineLoad, LoopsSpinOnlyWhenTheProcessorsHaveRoom) {
  const struct {
    const char* what;
    int runnable, own, team, procs, spin;
  } cases[] = {
      {"alone on an idle machine", 1, 1, 6, 8, LOOP_SPIN_MS},
      {"alone, its last loop's threads still spinning", 6, 6, 6, 8, LOOP_SPIN_MS},
      {"its threads asleep while it counts them spinning", 1, 6, 6, 8, LOOP_SPIN_MS},
      {"two other tasks: the team still fits", 3, 1, 6, 8, LOOP_SPIN_MS},
      {"three other tasks: one processor short", 4, 1, 6, 8, 0},
      {"eight runs at their first loops", 8, 1, 6, 8, 0},
      {"beside eight busy programs", 9, 1, 6, 8, 0},
      {"beside eight busy programs, its threads spinning", 14, 6, 6, 8, 0},
      {"a team of one thread", 1, 1, 1, 8, 0},
      {"unreadable load", -1, 1, 6, 8, 0},
      {"unknown processors", 1, 1, 6, -1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(loopSpinMs(c.runnable, c.own, c.team, c.procs), c.spin) << c.what;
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
