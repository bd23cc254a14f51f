// Nothing ends the process: a failure inside a parallel loop or a report
// lock comes out of it as an exception and ends only the run (43, naming
// what could not be had); an environment the OpenMP runtime would end the
// process on, hang on or misread is refused before the runtime reads it, by
// the host (exit 2, nothing written) and by the library (43, the variable
// named); a run under a small address space ends 43, not by a signal.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <string>

#include "bench/spacegen.h"
#include "model/loopguard.h"
#include "model/reportlock.h"
#include "model/runtimeenv.h"
#include "report/writers.h"
#include "run/rundrv.h"
#include "support/allocs.h"
#include "support/hostproc.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;

TEST(LoopFailures, AFailedAllocationLeavesTheLoopAsAnExceptionOfTheSerialCode) {
  LoopFailures failures;
  int done[64] = {};
#pragma omp parallel for num_threads(4)
  for (int i = 0; i < 64; ++i)
    failures.run([&] {
      if (i == 5) throw std::bad_alloc();
      done[i] = 1;
    });
  EXPECT_TRUE(failures.failed());
  EXPECT_THROW(failures.rethrow(), std::bad_alloc);
  EXPECT_EQ(done[5], 0);

  LoopFailures none;
#pragma omp parallel for num_threads(4)
  for (int i = 0; i < 64; ++i) none.run([&] { done[i] = 2; });
  EXPECT_NO_THROW(none.rethrow());
  for (int v : done) EXPECT_EQ(v, 2);
}

TEST(ReportLock, AFailureInsideLeavesTheLockFree) {
  EXPECT_THROW(underReportLock([] { throw std::bad_alloc(); }), std::bad_alloc);
  // Taken again, by another thread too: the first call let it go.
  int calls = 0;
#pragma omp parallel for num_threads(4)
  for (int i = 0; i < 8; ++i) underReportLock([&] { ++calls; });
  EXPECT_EQ(calls, 8);
}

TEST(CountField, ACountThatDoesNotFitIsShownWhole) {
  EXPECT_EQ(countField(2, 8), " 8");
  EXPECT_EQ(countField(2, 128), "128");
  EXPECT_EQ(countField(3, -1), " -1");
}

// OMP_NUM_THREADS values, and whether the runtime can take them.
const std::map<std::string, bool> THREAD_COUNTS = {
    {"4", true},      {" 3 ", true},    {"4,2", true},    {"100000", true}, {"", false},
    {" ", false},     {"-1", false},    {"0", false},     {"1e3", false},   {"0x10", false},
    {"garbage", false}, {"4,abc", false}, {"4,", false},  {"99999999999", false}, {"+3", false},
    {"100001", false}};

TEST(RuntimeEnv, ThreadCountsTheRuntimeCannotTakeAreFound) {
  for (const auto& [value, good] : THREAD_COUNTS) {
    const RuntimeEnvProblem p = runtimeEnvProblem([&](const char* n) {
      return std::string(n) == "OMP_NUM_THREADS" ? value.c_str() : nullptr;
    });
    EXPECT_EQ(!p, good) << '"' << value << '"';
    if (p) {
      EXPECT_EQ(p.variable, "OMP_NUM_THREADS");
      EXPECT_EQ(p.value, value);
    }
  }
  EXPECT_FALSE(runtimeEnvProblem([](const char*) -> const char* { return nullptr; }));
  // A value shown in a message stays on one line.
  const RuntimeEnvProblem p = runtimeEnvProblem([](const char* n) {
    return std::string(n) == "OMP_NUM_THREADS" ? "4\n2\x01" : nullptr;
  });
  EXPECT_EQ(p.value, "4\\n2\\x01");
}

// Besides the thread counts, the values the runtime would take the memory
// of the machine on, wait on at its start, or take the stop signals for;
// whatever else it cannot take, the check of the runtime finds by starting it.
TEST(RuntimeEnv, OtherValuesNoRunCanTakeAreFound) {
  const struct {
    const char* name;
    const char* value;
    bool good;
  } cases[] = {{"KMP_HOT_TEAMS_MAX_LEVEL", "5", true}, {"KMP_HOT_TEAMS_MAX_LEVEL", "99999999999", false},
               {"KMP_HOT_TEAMS_MAX_LEVEL", "100001", false},
               {"KMP_CPUINFO_FILE", "/nonexistent/cpuinfo", false}, {"KMP_CPUINFO_FILE", "/dev/null", false},
               {"KMP_CPUINFO_FILE", "/tmp", false},
               // The runtime's true words, as far as they go, take the stop
               // signals from the run; anything else leaves them.
               {"KMP_HANDLE_SIGNALS", "1", false},     {"KMP_HANDLE_SIGNALS", "t", false},
               {"KMP_HANDLE_SIGNALS", "TrueX", false}, {"KMP_HANDLE_SIGNALS", "on", false},
               {"KMP_HANDLE_SIGNALS", "1 ", false},    {"KMP_HANDLE_SIGNALS", ".t", false},
               {"KMP_HANDLE_SIGNALS", ".t.", false},   {"KMP_HANDLE_SIGNALS", ".T.x", false},
               {"KMP_HANDLE_SIGNALS", ".tx", true},
               {"KMP_HANDLE_SIGNALS", "Enabled", false}, {"KMP_HANDLE_SIGNALS", "yesno", false},
               {"KMP_HANDLE_SIGNALS", "0", true},      {"KMP_HANDLE_SIGNALS", "o", true},
               {"KMP_HANDLE_SIGNALS", " 1", true},     {"KMP_HANDLE_SIGNALS", "enable", true},
               {"KMP_HANDLE_SIGNALS", "off", true}};
  for (const auto& c : cases) {
    const RuntimeEnvProblem p = runtimeEnvProblem([&](const char* n) {
      return std::string(n) == c.name ? c.value : nullptr;
    });
    EXPECT_EQ(!p, c.good) << c.name << "=" << c.value;
  }
}

// A cpuinfo file the runtime would read: what it makes of its records is for
// the check of the runtime (it reads them as the run would), but one far
// larger than a cpuinfo file of this machine is refused at once, unread.
TEST(RuntimeEnv, ACpuinfoFileTheRuntimeWouldReadIsNoLargerThanOneOfThisMachine) {
  const ScratchDir dir;
  std::string huge;
  while (static_cast<long>(huge.size()) <= (64L << 10) * (sysconf(_SC_NPROCESSORS_CONF) + 1))
    huge += "flags\t\t: fpu vme de pse tsc msr pae mce cx8\n";
  const struct {
    const char* name;
    std::string text;
    bool good;
  } files[] = {{"machine", readFile("/proc/cpuinfo"), true}, {"text", "hello\n", true}, {"huge", huge, false}};
  for (const auto& f : files) {
    const fs::path file = dir.path() / f.name;
    test::writeFile(file, f.text);
    for (const char* method : {static_cast<const char*>(nullptr), "cpuinfo", "FLAT"}) {
      const RuntimeEnvProblem p = runtimeEnvProblem([&](const char* n) -> const char* {
        if (std::string(n) == "KMP_CPUINFO_FILE") return file.c_str();
        if (std::string(n) == "KMP_TOPOLOGY_METHOD") return method;
        return nullptr;
      });
      // Taken as a flat list of processors, the file is never read.
      const bool flat = method && std::string(method) == "FLAT";
      EXPECT_EQ(!p, f.good || flat) << f.name << " " << (method ? method : "-");
    }
  }
}

TEST(RuntimeEnv, TheDeviceThreadLimitIsReadAsTheRuntimeReadsIt) {
  const struct {
    const char* device;
    const char* all;
    int limit;
  } cases[] = {{nullptr, nullptr, 0}, {"2", nullptr, 2},  {" 3 ", nullptr, 3}, {"0", nullptr, 1},
               {"2x", nullptr, 0},    {"+2", nullptr, 0}, {nullptr, "4", 4},    {"3", "2", 3},
               // A newer name the runtime cannot read still hides the older.
               {"abc", "1", 0},       {"", "2", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(runtimeDeviceThreadLimit([&](const char* n) -> const char* {
                return std::string(n) == "KMP_DEVICE_THREAD_LIMIT" ? c.device
                       : std::string(n) == "KMP_ALL_THREADS"       ? c.all
                                                                   : nullptr;
              }),
              c.limit)
        << (c.device ? c.device : "-") << " " << (c.all ? c.all : "-");
}

// The host with the environment ENV before it, on ARGS, through the shell
// (a limit set by ulimit, variables set for the host alone; none of the
// test's own runtime variables): exit status (-1 when it did not exit) and
// standard error.
int hostWith(const std::string& env, const std::string& args, std::string& err) {
  const fs::path e = fs::temp_directory_path() / ("drelm-env-err-" + std::to_string(getpid()));
  const std::string clean = "unset" + test::runtimeNamesOfTest() + "; ";
  const int st = std::system((clean + env + " \"" + DRELM_HOST_BIN + "\" " + args + " >/dev/null 2>\"" + e.string() + "\"").c_str());
  const int exit = st != -1 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  err = readFile(e);
  fs::remove(e);
  return exit;
}

TEST(RuntimeEnv, TheHostRefusesAThreadCountBeforeAnythingIsWritten) {
  const ScratchDir dir;
  const std::string input = std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp";
  for (const std::string value : {"", " ", "-1", "1e3", "0x10", "garbage", "4,abc", "99999999999"}) {
    const fs::path out = dir.path() / "out";
    std::string err;
    EXPECT_EQ(hostWith("OMP_NUM_THREADS='" + value + "'", "\"" + input + "\" --out \"" + out.string() + "\"", err), 2)
        << value;
    EXPECT_NE(err.find("OMP_NUM_THREADS=\"" + value + "\" is not a thread count"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out)) << value;
  }
}

// Signals the runtime would take for itself: a SIGTERM then swallowed, or
// the runtime's abort or hang after it. The host refuses them, naming them,
// before anything is written, and completes with the values next to them.
TEST(RuntimeEnv, TheHostRefusesToLetTheRuntimeTakeTheStopSignals) {
  const ScratchDir dir;
  const std::string input = std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp";
  const fs::path out = dir.path() / "out";
  const std::string args = "\"" + input + "\" --out \"" + out.string() + "\"";
  for (const std::string value : {"1", "yes"}) {
    std::string err;
    EXPECT_EQ(hostWith("KMP_HANDLE_SIGNALS=" + value, args, err), 2) << value;
    EXPECT_NE(err.find("KMP_HANDLE_SIGNALS=\"" + value + "\" has the runtime take the stop signals"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(out)) << value;
  }
  std::string err;
  EXPECT_EQ(hostWith("KMP_HANDLE_SIGNALS=0", args, err), 0) << err;
  EXPECT_EQ(err.find("OMP:"), std::string::npos) << err;
}

TEST(RuntimeEnv, TheLibraryEndsTheRunWith43NamingTheVariable) {
  const ScratchDir dir;
  const fs::path out = dir.path() / "out";
  std::string err;
  ASSERT_EQ(hostWith("", "\"" + std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp\" --out \"" +
                             out.string() + "\"", err),
            0)
      << err;
  const std::pair<std::string, std::string> values[] = {
      {"OMP_NUM_THREADS", ""},          {"OMP_NUM_THREADS", "-1"},     {"OMP_NUM_THREADS", "1e3"},
      {"OMP_NUM_THREADS", "0x10"},      {"OMP_NUM_THREADS", "99999999999"},
      {"KMP_HANDLE_SIGNALS", "true"},   {"KMP_CPUINFO_FILE", "/dev/null"}};
  for (const auto& [name, value] : values) {
    // In a process of its own, as a calling program would make the call.
    const pid_t call = fork();
    if (call == 0) {
      setenv(name.c_str(), value.c_str(), 1);
      _exit(chdir(out.c_str()) == 0 ? IDRELM(6) : 99);
    }
    int st = 0;
    ASSERT_EQ(waitpid(call, &st, 0), call);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 43) << name << "=" << value << ": " << st;
    const std::string log = readFile(out / "group3x3.log");
    EXPECT_NE(log.find("THE ENVIRONMENT VARIABLE " + name + "=\"" + value + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("A COUNT EXCEEDS ITS TABLE"), std::string::npos);
  }
}

// The runtime's limits on its teams: the run's processors stay within them,
// so that its teams are as large as asked for (the runtime warns of none it
// had to make smaller) and the processor line gives the threads it had, also
// where the runtime gives a team fewer threads than asked for.
TEST(RuntimeEnv, TheProcessorLineCountsOnlyTheThreadsTheRuntimeGives) {
  cpu_set_t mask;
  ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
  const int processors = CPU_COUNT(&mask);
  const ScratchDir dir;
  const std::string input = std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp";
  const fs::path out = dir.path() / "out";
  const struct {
    const char* env;
    int limit;
  } cases[] = {{"OMP_THREAD_LIMIT=2", 2},
               {"OMP_NUM_THREADS=3 OMP_THREAD_LIMIT=1", 1},
               {"OMP_NUM_THREADS=3 KMP_DEVICE_THREAD_LIMIT=1", 1},
               {"KMP_ALL_THREADS=2", 2},
               // A runtime that runs every region on one thread.
               {"OMP_NUM_THREADS=3 KMP_LIBRARY=serial", 1}};
  for (const auto& c : cases) {
    std::string err;
    fs::remove_all(out);
    ASSERT_EQ(hostWith(c.env, "\"" + input + "\" --out \"" + out.string() + "\"", err), 0) << c.env << "\n" << err;
    EXPECT_EQ(err.find("OMP: Warning"), std::string::npos) << c.env << "\n" << err;
    // Nine piles: the loops take one processor less than P when P is 2 or 3.
    const int p = std::min(c.limit, processors);
    char line[64];
    std::snprintf(line, sizeof line, "Number Processors :%3d/%2d\n", p > 1 ? p - 1 : 1, p);
    const std::string log = readFile(out / "group3x3.log");
    EXPECT_NE(log.find(line), std::string::npos) << c.env << "\n" << log.substr(log.find("Number Processors"));
  }
}

// IDRELM(6) in a child process in DIR, the allocations of the call from
// the FAIL-th on failing (none when FAIL < 0), HOW_MANY of them (-1: all);
// the child's wait status. The child writes the allocations the call made
// into COUNT when given.
int callFailingFrom(const fs::path& dir, long fail, long howMany = -1, const fs::path& count = {}) {
  const pid_t call = fork();
  if (call == 0) {
    if (chdir(dir.c_str()) != 0) _exit(99);
    const long before = test::allocationCount();
    if (fail >= 0) test::failAllocationsFrom(before + fail, howMany);
    const int status = IDRELM(6);
    const long made = test::allocationCount() - before;
    test::failAllocationsFrom(-1);
    if (!count.empty()) test::writeFile(count, std::to_string(made));
    _exit(status);
  }
  int st = 0;
  waitpid(call, &st, 0);
  return st;
}

TEST(OutOfMemory, AnAllocationThatFailsAnywhereEndsTheRunWith43) {
  // A group whose head curves (one a pile, 32 or more) are generated in
  // parallel, and whose passes over the piles run in parallel loops.
  const ScratchDir dir;
  test::writeFile(dir.path() / "g36.inp", bench::spaceGridInput(36));
  const fs::path out = dir.path() / "out";
  std::string err;
  ASSERT_EQ(hostWith("", "\"" + (dir.path() / "g36.inp").string() + "\" --out \"" + out.string() + "\"", err), 0)
      << err;
  const int whole = callFailingFrom(out, -1, -1, dir.path() / "count");
  ASSERT_TRUE(WIFEXITED(whole) && WEXITSTATUS(whole) == 0) << whole;
  const long total = std::stol(readFile(dir.path() / "count"));
  ASSERT_GT(total, 1000);
  // From the start-up through the preparation (the head curves) and the
  // analysis to the closing step: one allocation that fails, as a large one
  // does while the small ones that follow find room, and every allocation
  // from one on.
  for (const double at : {0.0, 0.001, 0.05, 0.3, 0.6, 0.9, 0.999}) {
    const long fail = static_cast<long>(at * static_cast<double>(total));
    for (const long howMany : {1L, -1L}) {
      const int st = callFailingFrom(out, fail, howMany);
      EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 43)
          << "allocations " << fail << " (" << howMany << ") failing: " << st;
    }
  }
  // A run whose allocation failed in a loop of its analysis says so, and
  // what could not be had.
  ASSERT_EQ(WEXITSTATUS(callFailingFrom(out, total / 2, 1)), 43);
  const std::string log = readFile(out / "g36.log");
  EXPECT_NE(log.find("THE MEMORY THE RUN NEEDS CANNOT BE ALLOCATED\n     WHILE ANALYSING THE LOAD CASES"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("A COUNT EXCEEDS ITS TABLE"), std::string::npos);
}

// The processor time in system calls of the children that have ended.
double childSystemSeconds() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return static_cast<double>(u.ru_stime.tv_sec) + 1e-6 * static_cast<double>(u.ru_stime.tv_usec);
}

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizers reserve far more address space than any limit here.
TEST(OutOfMemory, ARunUnderALimitedAddressSpaceEndsWithAStatus) {
  const ScratchDir dir;
  const fs::path group = dir.path() / "g16.inp";
  test::writeFile(group, bench::spaceGridInput(16));
  const std::string example = std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp";
  const auto hostUnder = [&](long kb, const std::string& env, const fs::path& input, const fs::path& out,
                             std::string& err) {
    fs::remove_all(out);
    return hostWith("ulimit -v " + std::to_string(kb) + "; " + env,
                    "\"" + input.string() + "\" --out \"" + out.string() + "\"", err);
  };
  // The least address space (to 8 MB) in which the host runs the small
  // example, the engine's stack and tables and little more: the range from
  // 256 MB (below the engine's stack alone) to 4 GB halved.
  long tooLittle = 262144, least = 4194304;
  std::string err;
  ASSERT_EQ(hostUnder(least, "", example, dir.path() / "small", err), 0) << err;
  while (least - tooLittle > 8192) {
    const long kb = (tooLittle + least) / 2;
    (hostUnder(kb, "", example, dir.path() / "small", err) == 0 ? least : tooLittle) = kb;
  }
  // Just above it the engine's thread has no room for a heap of its own; its
  // allocations still come from a heap, not each from a mapping of its own
  // (some ten system calls apiece, a second and more of the run's time).
  double before = childSystemSeconds();
  ASSERT_EQ(hostUnder(least + 16384, "", example, dir.path() / "small", err), 0) << err;
  const double limited = childSystemSeconds() - before;
  before = childSystemSeconds();
  ASSERT_EQ(hostWith("", "\"" + example + "\" --out \"" + (dir.path() / "free").string() + "\"", err), 0) << err;
  const double free = childSystemSeconds() - before;
  EXPECT_LT(limited, 0.1 + 5 * free) << "system time " << limited << " s under the limit, " << free << " s without";
  // Around it the group's threads, their stacks and heaps find room or not:
  // every run ends with a status of its own (2 when the host cannot start
  // the engine's thread at all), never by a signal of the process or of the
  // runtime.
  for (const long kb : {least - 8192, least, least + 8192, least + 32768, least + 65536, least + 131072}) {
    const fs::path out = dir.path() / "out";
    const int exit = hostUnder(kb, "", group, out, err);
    EXPECT_TRUE(exit == 0 || exit == 2 || exit == 43) << kb << " KB: " << exit << "\n" << err;
    EXPECT_EQ(err.find("OMP: Error"), std::string::npos) << err;
    if (exit == 43) {
      EXPECT_NE(err.find("THE MEMORY THE RUN NEEDS CANNOT BE ALLOCATED"), std::string::npos) << err;
      EXPECT_NE(readFile(out / "g16.log").find("A COUNT EXCEEDS ITS TABLE"), std::string::npos);
    }
  }
  // Stacks of the runtime's threads that do not fit: the loops run on the
  // threads that can start (here the calling one alone), and the run completes.
  EXPECT_EQ(hostUnder(least + 131072, "OMP_STACKSIZE=200M", group, dir.path() / "big", err), 0) << err;
  EXPECT_NE(readFile(dir.path() / "big" / "g16.log").find("Number Processors :  1/ 1"), std::string::npos);
}
#endif

}  // namespace
}  // namespace drelm
