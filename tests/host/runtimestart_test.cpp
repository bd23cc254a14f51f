#include "host/runtimestart.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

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
      // Set, even empty, is the user's.
      {{{"KMP_AFFINITY", "compact"}}, toolOnly},
      {{{"OMP_PROC_BIND", "true"}}, toolOnly},
      {{{"OMP_PLACES", "cores"}}, toolOnly},
      {{{"GOMP_CPU_AFFINITY", "0-3"}}, toolOnly},
      {{{"KMP_HW_SUBSET", "1s"}}, toolOnly},
      {{{"KMP_TOPOLOGY_METHOD", ""}}, toolOnly},
      {{{"OMP_TOOL", "enabled"}}, placementOnly},
      {{{"OMP_TOOL_LIBRARIES", "/opt/tool.so"}}, placementOnly},
      {{{"OMP_PROC_BIND", "close"}, {"OMP_TOOL", "enabled"}}, {}},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const auto& [k, v] : c.env) what += k + "=" + v + " ";
    EXPECT_EQ(settingsFor(c.env), c.expected) << what;
  }
}

}  // namespace
