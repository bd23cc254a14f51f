// The guard of a parallel loop's items taken by many threads at once: plain
// threads, whose start and join the thread checker sees.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "model/loopguard.h"

namespace drelm::test {
namespace {

constexpr int THREADS = 8;
constexpr int ITEMS = 4000;

// Every thread fails on many items, all at nearly the same moment: one of
// the failures is kept whole, the items after it are skipped, and the loop
// that had none passes its items through.
TEST(LoopGuardThreads, ManyFailuresAtOnceKeepOneWhole) {
  for (int round = 0; round < 20; ++round) {
    LoopFailures failures;
    std::atomic<int> ran{0};
    std::vector<std::thread> team;
    for (int t = 0; t < THREADS; ++t)
      team.emplace_back([&, t] {
        for (int i = t; i < ITEMS; i += THREADS)
          failures.run([&, i] {
            ran.fetch_add(1, std::memory_order_relaxed);
            if (i % 7 == 3) throw std::runtime_error("item " + std::to_string(i));
          });
      });
    for (auto& th : team) th.join();
    ASSERT_TRUE(failures.failed());
    EXPECT_LT(ran.load(), ITEMS);
    try {
      failures.rethrow();
      ADD_FAILURE() << "no failure carried out of the loop";
    } catch (const std::runtime_error& e) {
      const int item = std::stoi(std::string(e.what()).substr(5));
      EXPECT_EQ(item % 7, 3) << e.what();
    }
  }
}

TEST(LoopGuardThreads, ALoopWithoutFailureRunsEveryItem) {
  LoopFailures failures;
  std::vector<int> done(ITEMS, 0);
  std::vector<std::thread> team;
  for (int t = 0; t < THREADS; ++t)
    team.emplace_back([&, t] {
      for (int i = t; i < ITEMS; i += THREADS) failures.run([&, i] { done[i] = 1; });
    });
  for (auto& th : team) th.join();
  EXPECT_FALSE(failures.failed());
  EXPECT_NO_THROW(failures.rethrow());
  for (int v : done) EXPECT_EQ(v, 1);
}

}  // namespace
}  // namespace drelm::test
