// The stop check of the long computations, asked by many threads at once:
// the stop file read at most about every tenth of a second, whatever the
// number of threads and checks; a stop found taken for the run, the loop's
// status word set once; and a reading that touches no heap.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "input/stopreq.h"
#include "model/fileio.h"
#include "model/model.h"
#include "support/allocs.h"
#include "support/testdir.h"

namespace drelm {
namespace {

using Clock = std::chrono::steady_clock;

// The read calls the process has made so far.
long readCalls() {
  std::ifstream io("/proc/self/io");
  for (std::string key; io >> key;) {
    long n = 0;
    io >> n;
    if (key == "syscr:") return n;
  }
  return -1;
}

// The run's stop-request file is t.stop in a scratch directory; the run
// starts without a stop taken, and leaves none behind.
struct StopFile {
  test::ScratchDir dir;
  StopFile() {
    FNAMES.FNU(U_STOP) = "t.stop";
    io::clearFailure();
  }
  ~StopFile() {
    io::clearFailure();
    FNAMES.FNU(U_STOP) = "";
  }
};

// WORK(thread) on N threads at once.
template <class Work>
void onThreads(int n, Work work) {
  std::vector<std::thread> team;
  for (int t = 0; t < n; ++t) team.emplace_back([&, t] { work(t); });
  for (std::thread& t : team) t.join();
}

TEST(StopPollThreads, EightThreadsCheckingWithoutPauseReadTheFileAFewTimesASecond) {
  StopFile f;
  test::writeFile("t.stop", "0\n");
  std::int32_t status = 0;
  std::atomic<long> checks{0};
  const long before = readCalls();
  ASSERT_GE(before, 0);
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(500);
  onThreads(8, [&](int) {
    long n = 0;
    while (Clock::now() < end) {
      EXPECT_FALSE(stopsWork(status));
      ++n;
    }
    checks += n;
  });
  // Half a second: some five readings of a few read calls each, fewer on a
  // busy machine, never one a check.
  EXPECT_LT(readCalls() - before, 60);
  EXPECT_GT(checks.load(), 1000);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(io::stopTaken());
}

TEST(StopPollThreads, AStopFoundOnAnyThreadHoldsForTheRunAndSetsTheStatusOnce) {
  StopFile f;
  test::writeFile("t.stop", "1\n");
  std::int32_t status = 0;
  std::atomic<int> stopped{0};
  // Every thread's checks find the stop within a reading or two.
  onThreads(8, [&](int) {
    const Clock::time_point give = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < give)
      if (stopsWork(status)) {
        ++stopped;
        return;
      }
  });
  EXPECT_EQ(stopped.load(), 8);
  EXPECT_EQ(status, STAT_STOPPED);
  EXPECT_TRUE(io::stopTaken());
  // The work it cut short is no result: the request taken back changes
  // nothing for this run, and a failure set first stays the status.
  test::writeFile("t.stop", "0\n");
  EXPECT_TRUE(stopPolled());
  EXPECT_TRUE(stopFileRequests());
  std::int32_t failed = STAT_CAPACITY;
  EXPECT_TRUE(stopsWork(failed));
  EXPECT_EQ(failed, STAT_CAPACITY);
  // A new run starts without it.
  io::clearFailure();
  EXPECT_FALSE(stopFileRequests());
}

// A pile solution that reads the file touches no heap: the request as the
// host writes it, or none.
TEST(StopPollThreads, ReadingTheHostsRequestTakesNoMemory) {
  StopFile f;
  for (const char* text : {"1\n", "0\n", ""}) {
    test::writeFile("t.stop", text);
    const long before = test::allocationCount();
    const bool stop = stopFileRequests();
    EXPECT_EQ(test::allocationCount(), before) << '"' << text << '"';
    EXPECT_EQ(stop, text[0] == '1');
  }
}

}  // namespace
}  // namespace drelm
