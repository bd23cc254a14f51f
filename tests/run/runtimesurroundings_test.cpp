// A run whose OpenMP runtime starts as the tests start it (no runtime
// variable but the host's own lean settings, no limit below the usual, every
// processor, the runtime the engine was built with) makes no child process
// to check it, nor does a run whose surroundings a check of its process has
// passed; anything else set has the runtime checked in a child.
#include "run/runtimesurroundings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "run/runtimecheck.h"
#include "support/hostproc.h"
#include "support/noprocess.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;

// Surroundings as a machine of 8 processors usually gives them.
RuntimeSurroundings usual() {
  RuntimeSurroundings s;
  s.stack = USUAL_STACK;
  s.files = USUAL_FILES;
  s.processes = s.usualProcesses = 96544;
  for (std::size_t c = 0; c < 8; ++c) s.processors[c] = true;
  s.online = 8;
  s.builtRuntime = true;
  return s;
}

TEST(RuntimeSurroundings, OnlyTheUsualAreLikeTheTests) {
  const struct {
    const char* what;
    std::function<void(RuntimeSurroundings&)> change;
    const char* unlike;
  } cases[] = {
      {"nothing set", [](RuntimeSurroundings&) {}, ""},
      {"the host's lean settings",
       [](RuntimeSurroundings& s) { s.variables = {"KMP_TOPOLOGY_METHOD=\"flat\"", "OMP_TOOL=\"disabled\""}; }, ""},
      {"another topology method", [](RuntimeSurroundings& s) { s.variables = {"KMP_TOPOLOGY_METHOD=\"Flat\""}; },
       "KMP_TOPOLOGY_METHOD=\"Flat\""},
      {"a tool", [](RuntimeSurroundings& s) { s.variables = {"OMP_TOOL=\"disabled\"", "OMP_TOOL_LIBRARIES=\"t.so\""}; },
       "OMP_TOOL_LIBRARIES=\"t.so\""},
      {"the waiting", [](RuntimeSurroundings& s) { s.variables = {"OMP_WAIT_POLICY=\"PASSIVE\""}; },
       "OMP_WAIT_POLICY=\"PASSIVE\""},
      {"a preloaded library", [](RuntimeSurroundings& s) { s.variables = {"LD_PRELOAD=\"p.so\""}; },
       "LD_PRELOAD=\"p.so\""},
      {"a file size limit", [](RuntimeSurroundings& s) { s.fileSize = rlim_t{1} << 40; }, "a limit of the file size"},
      {"a data limit", [](RuntimeSurroundings& s) { s.data = rlim_t{1} << 40; }, "a limit of the data"},
      {"an address space limit", [](RuntimeSurroundings& s) { s.addressSpace = rlim_t{1} << 40; },
       "a limit of the address space"},
      {"a stack below 8 MiB", [](RuntimeSurroundings& s) { s.stack = USUAL_STACK - 4096; },
       "a stack limit below 8 MiB"},
      {"a larger stack", [](RuntimeSurroundings& s) { s.stack = USUAL_STACK * 8; }, ""},
      {"no stack limit", [](RuntimeSurroundings& s) { s.stack = RLIM_INFINITY; }, ""},
      {"1023 descriptors", [](RuntimeSurroundings& s) { s.files = USUAL_FILES - 1; },
       "a limit of descriptors below 1024"},
      {"more descriptors", [](RuntimeSurroundings& s) { s.files = 1 << 20; }, ""},
      {"fewer processes", [](RuntimeSurroundings& s) { s.processes = 64; },
       "a limit of processes below the system's own"},
      {"processes where the system's own is unknown", [](RuntimeSurroundings& s) { s.usualProcesses = 0; },
       "a limit of processes below the system's own"},
      {"no limit of processes", [](RuntimeSurroundings& s) { s.processes = RLIM_INFINITY; }, ""},
      {"two processors of eight", [](RuntimeSurroundings& s) { s.processors = 3; }, "a set of processors"},
      {"another runtime", [](RuntimeSurroundings& s) { s.builtRuntime = false; }, "another OpenMP runtime"},
  };
  for (const auto& c : cases) {
    RuntimeSurroundings s = usual();
    c.change(s);
    EXPECT_EQ(unlikeTheTests(s), c.unlike) << c.what;
  }
}

// The tests' own process has the runtime the engine was built with, and
// the runtime's variables as they are set.
TEST(RuntimeSurroundings, ThisProcessHasTheBuiltRuntime) {
  const RuntimeSurroundings s = runtimeSurroundings();
  EXPECT_TRUE(s.builtRuntime);
  EXPECT_GE(s.online, 1);
  EXPECT_GE(static_cast<int>(s.processors.count()), 1);
  // Among them the catalog of the runtime's messages, which it reads.
  for (const char* name : {"KMP_SETTINGS", "NLSPATH"}) {
    setenv(name, "0", 1);
    const std::vector<std::string> set = runtimeSurroundings().variables;
    unsetenv(name);
    EXPECT_NE(std::find(set.begin(), set.end(), std::string(name) + "=\"0\""), set.end()) << name;
  }
}

// The calling thread on every processor it may have, the test's runtime
// variables gone, for the length of a test; restored after.
class AsTheTests : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sched_getaffinity(0, sizeof mask_, &mask_), 0);
    cpu_set_t all;
    CPU_ZERO(&all);
    for (int c = 0; c < CPU_SETSIZE; ++c) CPU_SET(c, &all);
    sched_setaffinity(0, sizeof all, &all);
    for (char** v = environ; *v; ++v)
      if (test::runtimeEntry(*v)) {
        const std::string e(*v);
        kept_.emplace_back(e.substr(0, e.find('=')), e.substr(e.find('=') + 1));
      }
    for (const auto& [name, value] : kept_) unsetenv(name.c_str());
    unlike_ = unlikeTheTests(runtimeSurroundings());
    if (!unlike_.empty()) GTEST_SKIP() << "this process's runtime starts unlike the tests': " << unlike_;
  }
  void TearDown() override {
    for (const auto& [name, value] : kept_) setenv(name.c_str(), value.c_str(), 1);
    sched_setaffinity(0, sizeof mask_, &mask_);
  }

 private:
  cpu_set_t mask_;
  std::vector<std::pair<std::string, std::string>> kept_;
  std::string unlike_;
};

bool never() { return false; }

// The check of a run makes no child where nothing is set, nor again where
// a check of this process passed in the same surroundings; another value of
// a variable has its own check.
TEST_F(AsTheTests, TheCheckMakesAChildOnlyWhereSomethingIsSetThatNoCheckPassed) {
  const RuntimeCheck clean = checkRuntime(never);
  EXPECT_TRUE(clean.passed()) << clean.how();
  EXPECT_FALSE(clean.child);
  // A value the runtime takes: checked once.
  setenv("OMP_NUM_THREADS", "2", 1);
  const RuntimeCheck first = checkRuntime(never), again = checkRuntime(never);
  setenv("OMP_NUM_THREADS", "3", 1);
  const RuntimeCheck other = checkRuntime(never);
  unsetenv("OMP_NUM_THREADS");
  EXPECT_TRUE(first.passed() && again.passed() && other.passed()) << first.how() << again.how() << other.how();
  EXPECT_TRUE(first.child);
  EXPECT_FALSE(again.child);
  EXPECT_TRUE(other.child);
}

// COMMAND run in DIR with the test's environment without the runtime's
// variables, a preloaded library or a tracing library, with ENV added, on
// every processor it may have, under BEFORE (in the child, before the
// exec), unable to make another process unless ALLOWED; its exit status
// (-1 by a signal).
int alone(const std::vector<std::string>& command, const fs::path& dir, std::vector<std::string> env,
          void (*before)(), bool allowed) {
  std::vector<std::string> argv = command, entries;
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (char** v = environ; *v; ++v) {
    const std::string e(*v);
    if (!test::runtimeEntry(*v) && e.rfind("LD_PRELOAD=", 0) != 0 && e.rfind("INTEL_", 0) != 0) entries.push_back(e);
  }
  entries.insert(entries.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    cpu_set_t all;
    CPU_ZERO(&all);
    for (int c = 0; c < CPU_SETSIZE; ++c) CPU_SET(c, &all);
    sched_setaffinity(0, sizeof all, &all);
    if (before) before();
    if (chdir(dir.c_str()) != 0 || (!allowed && !test::denyNewProcesses())) _exit(126);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  int st = 0;
  if (pid < 0 || waitpid(pid, &st, 0) != pid || !WIFEXITED(st)) return -1;
  return WEXITSTATUS(st);
}

void smallStack() {
  const rlimit l{USUAL_STACK / 2, RLIM_INFINITY};
  setrlimit(RLIMIT_STACK, &l);
}
void oneProcessor() {
  cpu_set_t mine, one;
  sched_getaffinity(0, sizeof mine, &mine);
  CPU_ZERO(&one);
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &mine)) {
      CPU_SET(c, &one);
      break;
    }
  sched_setaffinity(0, sizeof one, &one);
}

// Whole runs that cannot make a process: the host and a calling program
// complete where nothing is set, and so does a program's second call where
// its first call's check passed; where something is set their check cannot
// make its child, and the run is refused (43), its runtime log saying so.
TEST_F(AsTheTests, ARunWithNothingSetMakesNoProcess) {
  ScratchDir dir;
  const std::string input = std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp";
  const fs::path out = dir.path() / "out";
  {
    // The host prepares the directory.
    const test::HostRun r = test::runHost({input, "--out", out.string()});
    ASSERT_EQ(r.exit, 0) << r.err;
  }
  const std::vector<std::string> host = {DRELM_HOST_BIN, input, "--out", out.string()};
  // Two calls of a program, alone from the first or, where it says, from
  // the second.
  const std::vector<std::string> call = {DRELM_CALL_BIN, "2", "1"}, secondCall = {DRELM_CALL_BIN, "2", "2"};
  const bool many = sysconf(_SC_NPROCESSORS_ONLN) > 1;
  const struct {
    const char* what;
    const std::vector<std::string>& command;
    std::vector<std::string> env;
    void (*before)();
    int status;
  } cases[] = {
      {"host, nothing set", host, {}, nullptr, 0},
      {"host, a runtime variable", host, {"OMP_NUM_THREADS=2"}, nullptr, 43},
      {"host, a stack limit of 4 MiB", host, {}, smallStack, 43},
      {"host, one processor", host, {}, oneProcessor, many ? 43 : 0},
      {"two calls, nothing set", call, {}, nullptr, 0},
      {"two calls, a runtime variable", call, {"OMP_NUM_THREADS=2"}, nullptr, 43},
      {"two calls, a runtime variable, the second alone", secondCall, {"OMP_NUM_THREADS=2"}, nullptr, 0},
  };
  for (const auto& c : cases) {
    const int status = alone(c.command, out, c.env, c.before, &c.command == &secondCall);
    EXPECT_EQ(status, c.status) << c.what;
    if (c.status != 43 || status != 43) continue;
    const std::string log = readFile(out / "group3x3.log");
    EXPECT_NE(log.find("A CHECK OF IT COULD NOT BE STARTED: RESOURCE TEMPORARILY UNAVAILABLE"), std::string::npos)
        << c.what << "\n" << log;
  }
}

}  // namespace
}  // namespace drelm
