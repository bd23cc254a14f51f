// Whole runs whose first load step is far below the smallest one: the cap
// solution takes the smallest step as its first, ends as the run given that
// step ends, says so in the echo, and its iteration dump and runtime log stay
// the size of that run's.
#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/wholerun.h"
#include "model/model.h"
#include "support/balance.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using test::wholerun::untimed;

// Asks the run in the current directory to stop after LIMIT, unless it has
// ended by then: a stepping that never ends fails the test instead of
// holding it.
class StopAfter {
 public:
  explicit StopAfter(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock<std::mutex> lock(m_);
          if (!cv_.wait_for(lock, limit, [this] { return done_; })) test::writeFile("run.stop", "1\n");
        }) {}
  ~StopAfter() {
    {
      std::lock_guard<std::mutex> lock(m_);
      done_ = true;
    }
    cv_.notify_one();
    thread_.join();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

struct SteppedRun {
  std::int32_t status = -1;
  std::vector<std::string> echo, reports, log;  // the log without its timing lines
  std::uintmax_t dump = 0;
};

SteppedRun runWithSteps(const std::string& fixture, const std::string& steps) {
  test::ScratchDir dir;
  const std::string text =
      test::wholerun::replaced(test::wholerun::fixture(fixture), "0.0001 0.00001 0.25 0.01", "0.0001 0.00001 " + steps);
  SteppedRun r;
  {
    StopAfter stop(std::chrono::seconds(60));
    r.status = test::wholerun::runInput(text);
  }
  for (const test::CaseBalance& b : test::caseBalances(test::readLines("run.rp2"), 1.0)) {
    EXPECT_LE(b.force, 1e-6);
    EXPECT_LE(b.moment, 1e-6);
  }
  r.echo = test::readLines("run.echo");
  for (const char* f : {"run.out", "run.rp2", "run.sum", "run.sta"}) {
    const std::vector<std::string> l = untimed(f);
    r.reports.insert(r.reports.end(), l.begin(), l.end());
  }
  r.dump = fs::file_size("run.itr");
  r.log = untimed("run.log");
  return r;
}

TEST(TinyFirstStep, RunsAsTheSmallestStepGivenAndSaysSo) {
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  for (const char* fixture : {"plane_min.inp", "space_min.inp"}) {
    SCOPED_TRACE(fixture);
    const SteppedRun tiny = runWithSteps(fixture, "1E-30 0.01");
    const SteppedRun given = runWithSteps(fixture, "0.01 0.01");
    EXPECT_EQ(tiny.status, 0);
    EXPECT_EQ(given.status, 0);
    EXPECT_EQ(tiny.reports, given.reports);
    EXPECT_EQ(tiny.dump, given.dump);
    EXPECT_EQ(tiny.log, given.log);
    const std::string note =
        "           (BELOW THE MINIMUM FACTOR: THE FIRST INCREMENT IS RAISED TO 1.00000E-02)";
    EXPECT_NE(std::find(tiny.echo.begin(), tiny.echo.end(), note), tiny.echo.end());
    EXPECT_EQ(std::find(given.echo.begin(), given.echo.end(), note), given.echo.end());
  }
  omp_set_num_threads(threads);
}

// The example with the first step of one pass at its smallest one, 0.01: a
// hundred steps to its load (each pass is solved as alone, so the others
// keep the example's own 0.25). At 55 % of case 2 the root of the step lies
// in a jump of the piles' forces (a pile's solution closing at another
// iteration): plain Newton swings across it, the line search stalls beside
// it, and at the smallest step no halving is left. The last attempt takes
// that step with the piles closing on their own deflections and hands the
// stepping back its own closure: every case completes in balance, as with
// the example's own first step of 0.25. Kept on the attempt's dearer
// closure for the 45 steps after it, the case spent the attempt's work at
// 85 %. With a wind of 91 kip the combination meets such a step twice: the
// steps carried on the stepping's own closure between them must not spend
// the attempt's work (it stopped at 96 % when they did). Where such a jump
// lies is a matter of round-off, so the example stands for every machine
// only with its neighbours.
struct SmallestStepRun {
  const char* wind;
  int pass;  // the pass loaded at the smallest step: 1, 2 cases, 3 the combination
};

void PrintTo(const SmallestStepRun& r, std::ostream* os) { *os << "wind " << r.wind << " lb, pass " << r.pass; }

class SmallestFirstStep : public ::testing::TestWithParam<SmallestStepRun> {};

TEST_P(SmallestFirstStep, TheExampleCompletesEveryCaseInBalance) {
  const SmallestStepRun run = GetParam();
  test::ScratchDir dir;
  std::string text = test::readFile(std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp");
  const std::string steps = "0.0001 0.00001 0.25 0.01";
  int pass = 0;
  for (std::size_t at = text.find(steps); at != std::string::npos; at = text.find(steps, at + 1))
    if (++pass == run.pass) text.replace(at, steps.size(), "0.0001 0.00001 0.01 0.01");
  ASSERT_EQ(pass, 3);
  const std::string tail = " 0.0 0.0 0.0 0.0 -10.0 0.0 0.0";
  text = test::wholerun::replaced(text, "0.0 90000.0" + tail, std::string("0.0 ") + run.wind + tail);
  {
    StopAfter stop(std::chrono::seconds(240));
    ASSERT_EQ(test::wholerun::runInput(text), 0) << "the run was stopped after 240 s, or failed";
  }
  const std::vector<std::string> status = test::readLines("run.sta");
  EXPECT_EQ(std::count(status.begin(), status.end(), "    1 ANALYSIS COMPLETED"), 3);
  const std::vector<test::CaseBalance> cases = test::caseBalances(test::readLines("run.rp2"), 1.0);
  EXPECT_EQ(cases.size(), 3u);
  for (const test::CaseBalance& b : cases) {
    EXPECT_LE(b.force, 1e-6);
    EXPECT_LE(b.moment, 1e-6);
  }
  const std::vector<std::string> log = test::readLines("run.log");
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "     LAST ATTEMPT TOOK A STEP: THE STEPPING GOES ON WITH THE USUAL CLOSURE"),
            log.end());
}

INSTANTIATE_TEST_SUITE_P(Example, SmallestFirstStep,
                         ::testing::Values(SmallestStepRun{"90000.0", 2}, SmallestStepRun{"91000.0", 3}),
                         [](const ::testing::TestParamInfo<SmallestStepRun>& i) {
                           return std::string(i.param.wind).substr(0, 2) + "kipPass" + std::to_string(i.param.pass);
                         });

}  // namespace
}  // namespace drelm
