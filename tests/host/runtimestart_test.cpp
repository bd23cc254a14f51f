#include "host/runtimestart.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <map>
#include <string>
#include <vector>

#include "support/hostproc.h"
#include "support/testdir.h"

namespace {

using Env = std::map<std::string, std::string>;

std::map<std::string, std::string> settingsFor(const Env& env) {
  std::map<std::string, std::string> out;
  for (const auto& [name, value] : leanRuntimeSettings([&](const char* n) -> const char* {
         const auto it = env.find(n);
         return it == env.end() ? nullptr : it->second.c_str();
       }))
    out[name] = value;
  return out;
}

TEST(LeanRuntimeStart, TheUsersOwnChoiceOfPlacementOrToolStands) {
  const std::map<std::string, std::string> both = {{"KMP_TOPOLOGY_METHOD", "flat"}, {"OMP_TOOL", "disabled"}};
  const std::map<std::string, std::string> toolOnly = {{"OMP_TOOL", "disabled"}};
  const std::map<std::string, std::string> placementOnly = {{"KMP_TOPOLOGY_METHOD", "flat"}};
  struct Case {
    Env env;
    std::map<std::string, std::string> expected;
  } cases[] = {
      {{}, both},
      {{{"OMP_NUM_THREADS", "8"}, {"OMP_WAIT_POLICY", "PASSIVE"}}, both},
      {{{"KMP_AFFINITY", "compact"}}, toolOnly},
      {{{"OMP_PROC_BIND", "true"}}, toolOnly},
      {{{"OMP_PLACES", "cores"}}, toolOnly},
      {{{"GOMP_CPU_AFFINITY", "0-3"}}, toolOnly},
      {{{"KMP_HW_SUBSET", "1s"}}, toolOnly},
      {{{"KMP_PLACE_THREADS", "2c"}}, toolOnly},
      // Set, even empty, is the user's.
      {{{"KMP_TOPOLOGY_METHOD", ""}}, toolOnly},
      {{{"OMP_TOOL", "enabled"}}, placementOnly},
      {{{"OMP_TOOL_LIBRARIES", "/opt/tool.so"}}, placementOnly},
      // A preloaded library may be a tool.
      {{{"LD_PRELOAD", "/opt/profiler.so"}}, placementOnly},
      {{{"OMP_PROC_BIND", "close"}, {"OMP_TOOL", "enabled"}}, {}},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const auto& [k, v] : c.env) what += k + "=" + v + " ";
    EXPECT_EQ(settingsFor(c.env), c.expected) << what;
  }
}

// With the runtime started lean, the host's thread count still follows the
// processors it may run on, and so it does with the runtime's affinity
// disabled (which then counts the whole machine) or binding its threads:
// on two processors its loops take one thread, on one processor one.
TEST(LeanRuntimeStart, TheHostFollowsARestrictedSetOfProcessors) {
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  if (CPU_COUNT(&mine) < 2) GTEST_SKIP() << "one processor only";
  // Fewer processors than the test has, so that the count is the mask's.
  const int fewer = CPU_COUNT(&mine) >= 3 ? 2 : 1;
  cpu_set_t some;
  CPU_ZERO(&some);
  for (int c = 0, n = 0; c < CPU_SETSIZE && n < fewer; ++c)
    if (CPU_ISSET(c, &mine)) {
      CPU_SET(c, &some);
      ++n;
    }
  const std::string expected = "Number Processors :  1/ " + std::to_string(fewer);
  drelm::test::ScratchDir dir;
  drelm::test::writeFile("run.inp", drelm::test::readFile(drelm::test::dataFile("space_grid9.inp")));
  for (const char* setting : {"", "KMP_AFFINITY=disabled", "OMP_PROC_BIND=true"}) {
    std::vector<std::string> env;
    if (*setting) env.emplace_back(setting);
    const pid_t pid = drelm::test::forkHostWith({(dir.path() / "run.inp").string(), "--out", (dir.path() / "o").string()},
                                                dir.path() / "host.out", dir.path() / "host.err", 0, 0, &some, env);
    ASSERT_GT(pid, 0);
    const drelm::test::Bounded b = drelm::test::waitBounded(pid, 120);
    ASSERT_EQ(b.exit, 0) << setting << "\n" << drelm::test::readFile(dir.path() / "host.err");
    const std::string log = drelm::test::readFile(dir.path() / "o" / "run.log");
    const std::size_t at = log.find("Number Processors :");
    ASSERT_NE(at, std::string::npos) << setting;
    EXPECT_EQ(log.substr(at, expected.size()), expected) << setting;
  }
}

}  // namespace
