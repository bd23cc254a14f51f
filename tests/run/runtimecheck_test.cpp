// The check of the OpenMP runtime before a run: a child process starts the
// runtime as the run will use it, and whatever ends that child (a signal, an
// exit, no answer in time, a thread without stack room) refuses the run
// before any file of it is touched, the host with 2 and the library with 43,
// never by a signal of the caller's process; a stop request ends the check.
#include "run/runtimecheck.h"

#include <gtest/gtest.h>
#include <omp.h>
#include <signal.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analysis/wholerun.h"
#include "model/model_run.h"
#include "run/rundrv.h"
#include "support/hostproc.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;
using End = RuntimeCheck::End;

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

bool never() { return false; }

// --- Stand-ins for the child's work ---

void passes(RuntimeProbeAnswer& a) { a.finished = 1; }
void crashes(RuntimeProbeAnswer&) { std::raise(SIGSEGV); }
void saysAndAborts(RuntimeProbeAnswer&) {
  const char said[] = "OMP: Error #13: stand-in\n\nOMP: Hint: none\n";
  [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, said, sizeof said - 1);
  std::abort();
}
void exitsWith3(RuntimeProbeAnswer&) { _exit(3); }
void leavesEarly(RuntimeProbeAnswer&) {}
void smallStack(RuntimeProbeAnswer& a) {
  a.leastRoom = 12 << 10;
  a.itsStack = 16 << 10;
  a.finished = 1;
}
void hangs(RuntimeProbeAnswer&) {
  for (;;) pause();
}

// Where a stand-in notes that it ran, with its process id.
fs::path ranMark;
void marksAndHangs(RuntimeProbeAnswer&) {
  std::ofstream(ranMark) << getpid() << "\n";
  for (;;) pause();
}
void marksAndPasses(RuntimeProbeAnswer& a) {
  std::ofstream(ranMark) << getpid() << "\n";
  a.finished = 1;
}

TEST(RuntimeCheck, EachEndOfTheChildIsTold) {
  const struct {
    const char* what;
    RuntimeProbe probe;
    End end;
    int code;
    const char* how;
  } cases[] = {
      {"passes", passes, End::Passed, 0, "passed"},
      {"crashes", crashes, End::Signal, SIGSEGV, "ended by signal 11 (Segmentation fault)"},
      {"aborts", saysAndAborts, End::Signal, SIGABRT, "ended by signal 6 (Aborted)"},
      {"exits", exitsWith3, End::Exit, 3, "ended with exit status 3"},
      {"leaves early", leavesEarly, End::Unfinished, 0, "ended before it was done"},
      {"small stack", smallStack, End::SmallStack, 0,
       "found a loop thread with 12K of its stack of 16K left; the engine's loops need 960K (a stack of 1M or more)"},
  };
  for (const auto& c : cases) {
    const RuntimeCheck check = checkRuntime(never, c.probe);
    EXPECT_EQ(check.end, c.end) << c.what << ": " << check.how();
    EXPECT_EQ(check.code, c.code) << c.what;
    EXPECT_EQ(check.how(), c.how) << c.what;
    EXPECT_EQ(check.passed(), c.end == End::Passed) << c.what;
  }
  // What the runtime said in the child is kept, its blank lines left out.
  EXPECT_EQ(checkRuntime(never, saysAndAborts).said,
            (std::vector<std::string>{"OMP: Error #13: stand-in", "OMP: Hint: none"}));
}

TEST(RuntimeCheck, AChildThatDoesNotComeBackIsEndedAtTheBound) {
  const auto t0 = std::chrono::steady_clock::now();
  const RuntimeCheck check = checkRuntime(never, hangs, 0.5);
  const double took = secondsSince(t0);
  EXPECT_EQ(check.end, End::Unanswered);
  EXPECT_EQ(check.how(), "did not come back within 0.5 s, and was ended");
  EXPECT_GE(took, 0.5);
  EXPECT_LT(took, 2.0);
}

TEST(RuntimeCheck, AStopEndsTheCheckAndItsChildWithinASecond) {
  const ScratchDir dir;
  ranMark = dir.path() / "ran";
  const auto t0 = std::chrono::steady_clock::now();
  const RuntimeCheck check = checkRuntime([&] { return secondsSince(t0) > 0.3; }, marksAndHangs);
  EXPECT_EQ(check.end, End::Stopped);
  EXPECT_LT(secondsSince(t0), 1.3);
  // The child is gone, reaped.
  const pid_t child = std::stoi(readFile(ranMark));
  EXPECT_EQ(kill(child, 0), -1);
  EXPECT_EQ(errno, ESRCH);

  // A stop asked for before the check: no child at all.
  fs::remove(ranMark);
  EXPECT_EQ(checkRuntime([] { return true; }, marksAndPasses).end, End::Stopped);
  EXPECT_FALSE(fs::exists(ranMark));
}

// A caller that has its children reaped for it (SIGCHLD ignored) leaves the
// check only the child's answer: a child that answered passes, one that did
// not still fails.
TEST(RuntimeCheck, ACallerThatLetsItsChildrenGoStillGetsTheAnswer) {
  struct sigaction ignore {}, before {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ASSERT_EQ(sigaction(SIGCHLD, &ignore, &before), 0);
  const End passed = checkRuntime(never, passes).end;
  const End crashed = checkRuntime(never, crashes).end;
  sigaction(SIGCHLD, &before, nullptr);
  EXPECT_EQ(passed, End::Passed);
  EXPECT_NE(crashed, End::Passed);
}

// A runtime that sizes its teams by the machine's load (OMP_DYNAMIC) has
// its stacks checked on whole teams all the same: on two processors kept
// busy, its teams would have one thread, and a stack of 100K would pass the
// check on a busy machine and be refused on an idle one.
TEST(RuntimeCheck, TheStackIsCheckedOnWholeTeamsWhateverTheLoad) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int c = 0; c < CPU_SETSIZE && CPU_COUNT(&two) < 2; ++c)
    if (CPU_ISSET(c, &before)) CPU_SET(c, &two);
  if (CPU_COUNT(&two) < 2) GTEST_SKIP() << "one processor only";
  ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
  for (const auto& [name, value] :
       {std::pair{"OMP_DYNAMIC", "true"}, {"KMP_DYNAMIC_MODE", "load_balance"}, {"OMP_STACKSIZE", "100K"},
        {"OMP_NUM_THREADS", "2"}})
    setenv(name, value, 1);
  // The two processors busy for as long as the check takes (a second at most).
  // The check starts once both threads spin: a thread still starting may
  // hold a lock of the allocator (a sanitizer's has no fork handler), which
  // the check's child would then wait on.
  std::atomic<bool> done{false};
  std::atomic<int> spinning{0};
  std::vector<std::thread> busy;
  for (int k = 0; k < 2; ++k)
    busy.emplace_back([&] {
      const auto t0 = std::chrono::steady_clock::now();
      ++spinning;
      while (!done.load() && secondsSince(t0) < 1.0) {
      }
    });
  while (spinning.load() < 2) std::this_thread::yield();
  const RuntimeCheck check = checkRuntime(never);
  done = true;
  for (std::thread& t : busy) t.join();
  for (const char* name : {"OMP_DYNAMIC", "KMP_DYNAMIC_MODE", "OMP_STACKSIZE", "OMP_NUM_THREADS"}) unsetenv(name);
  sched_setaffinity(0, sizeof before, &before);
  EXPECT_EQ(check.end, End::SmallStack) << check.how();
}

// A value no run can take is refused as it is, with no child started.
TEST(RuntimeCheck, AValueNoRunCanTakeIsRefusedWithoutAChild) {
  const ScratchDir dir;
  ranMark = dir.path() / "ran";
  const char* before = std::getenv("OMP_NUM_THREADS");
  const std::string kept = before ? before : "";
  setenv("OMP_NUM_THREADS", "0x10", 1);
  const RuntimeCheck check = checkRuntime(never, marksAndPasses);
  before ? setenv("OMP_NUM_THREADS", kept.c_str(), 1) : unsetenv("OMP_NUM_THREADS");
  EXPECT_EQ(check.end, End::Refused);
  EXPECT_EQ(check.problem.variable, "OMP_NUM_THREADS");
  EXPECT_FALSE(fs::exists(ranMark));
}

// The runtime's registration of itself, a file named after its process.
fs::path registrationOf(pid_t pid) {
  return "/dev/shm/__KMP_REGISTERED_LIB_" + std::to_string(pid) + "_" + std::to_string(getuid());
}

void startsAndCrashes(RuntimeProbeAnswer&) {
  std::ofstream(ranMark) << getpid() << "\n";
  omp_get_max_threads();
  std::raise(SIGSEGV);
}

// A child the check ended leaves no registration of its runtime behind: a
// later process under its id would take it for a library still alive, or,
// were it empty, end by a bus error as its runtime starts.
TEST(RuntimeCheck, AnEndedChildLeavesNoRegistrationOfItsRuntime) {
  const ScratchDir dir;
  ranMark = dir.path() / "ran";
  for (const RuntimeProbe probe : {startsAndCrashes, marksAndHangs}) {
    fs::remove(ranMark);
    const RuntimeCheck check = checkRuntime(never, probe, 1.0);
    EXPECT_FALSE(check.passed());
    const pid_t child = std::stoi(readFile(ranMark));
    EXPECT_FALSE(fs::exists(registrationOf(child))) << check.how();
    fs::remove(registrationOf(child));
  }
}

TEST(RuntimeCheck, WordsAreWrappedToTheirWidth) {
  EXPECT_EQ(wrapped({"AB", "CD", "EFGHIJ", "K"}, 5), (std::vector<std::string>{"AB CD", "EFGHIJ", "K"}));
  EXPECT_EQ(wrapped({}, 5), std::vector<std::string>{});
}

// --- Whole runs ---

// A run directory in which the host completed the example, so that an
// earlier "ANALYSIS COMPLETED" is there to be taken for a later run's.
struct CompletedRun {
  ScratchDir dir;
  fs::path out = dir.path() / "out";
  std::string input = std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp";

  // Its results report, timing aside.
  std::vector<std::string> reports;

  CompletedRun() {
    const test::HostRun r = test::runHost({input, "--out", out.string()});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(readFile(out / "group3x3.status").find("ANALYSIS COMPLETED"), std::string::npos);
    reports = test::wholerun::untimed((out / "group3x3.out").string());
  }
};

// The exit status of COMMAND run by the shell with ENV before it and none
// of the test's own runtime variables (-1 when it ended by a signal, which
// is then named in ERR); its standard error in ERR.
int withEnv(const std::string& env, const std::string& command, std::string& err) {
  const fs::path e = fs::temp_directory_path() / ("drelm-check-err-" + std::to_string(getpid()));
  const int st = std::system(("unset" + test::runtimeNamesOfTest() + "; env " + env + " " + command + " >/dev/null 2>\"" +
                              e.string() + "\"; s=$?; [ $s -gt 128 ] && echo \"signal $((s - 128))\" >>\"" +
                              e.string() + "\"; exit $s")
                                 .c_str());
  err = readFile(e);
  fs::remove(e);
  if (st == -1 || !WIFEXITED(st)) return -1;
  return WEXITSTATUS(st) > 128 ? -1 : WEXITSTATUS(st);
}

// A description of this machine's processors as two nodes: the records of
// /proc/cpuinfo, each with a node id, the first half on node 0.
std::string twoNodeCpuinfo() {
  std::vector<std::string> records;
  std::istringstream in(readFile("/proc/cpuinfo"));
  std::string record;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) {
      record += line + "\n";
    } else if (!record.empty()) {
      records.push_back(record);
      record.clear();
    }
  }
  if (!record.empty()) records.push_back(record);
  std::string text;
  for (std::size_t k = 0; k < records.size(); ++k)
    text += records[k] + "node_0 id\t: " + (2 * k < records.size() ? "0" : "1") + "\n\n";
  return text;
}

// A runtime setting that ends a process in the runtime (its abort, a bus
// error, a thread on a stack of 16K), with OMP_NUM_THREADS=3.
struct Setting {
  std::string env;
  std::string variable;
};

// The settings, a description of this machine as two nodes at NODES among
// them. Most end the process only where the runtime forms teams of several
// threads, on two processors or more, or of three (one that cannot resize
// them); the topology methods only on a processor without the feature they
// name, and the node descriptions only on a runtime that misreads them.
std::vector<Setting> settingsThatEndTheRuntime(const fs::path& nodes) {
  test::writeFile(nodes, twoNodeCpuinfo());
  std::vector<Setting> settings = {
      {"KMP_ALIGN_ALLOC=1p", "KMP_ALIGN_ALLOC"},
      {"KMP_ALIGN_ALLOC=1e", "KMP_ALIGN_ALLOC"},
      {"KMP_ALIGN_ALLOC=1z", "KMP_ALIGN_ALLOC"},
      {"KMP_ALIGN_ALLOC=1y", "KMP_ALIGN_ALLOC"},
      {"KMP_ALIGN_ALLOC=32k", "KMP_ALIGN_ALLOC"},
      {"KMP_STACKOFFSET=1p", "KMP_STACKOFFSET"},
      {"KMP_STACKOFFSET=1z", "KMP_STACKOFFSET"},
      {"GOMP_STACKSIZE=0p", "GOMP_STACKSIZE"},
      {"OMP_STACKSIZE=0e", "OMP_STACKSIZE"},
      {"OMP_STACKSIZE=900K", "OMP_STACKSIZE"},
      {"KMP_HOT_TEAMS_MODE=5", "KMP_HOT_TEAMS_MODE"},
      {"KMP_TOPOLOGY_METHOD=cpuid_leaf11", "KMP_TOPOLOGY_METHOD"},
      {"KMP_TOPOLOGY_METHOD=x2apic_id", "KMP_TOPOLOGY_METHOD"},
  };
#if !defined(__SANITIZE_ADDRESS__)
  // The runtime misreads the node ids by writing out of bounds; under the
  // sanitizer's allocator whether that write ends a process depends on where
  // it lands, which differs from process to process, so that the child
  // cannot speak for its caller there.
  for (const char* placement : {"KMP_AFFINITY=compact", "OMP_PLACES=cores", "KMP_TOPOLOGY_METHOD=cpuinfo"})
    settings.push_back({"KMP_CPUINFO_FILE=" + nodes.string() + " " + placement, "KMP_CPUINFO_FILE"});
#endif
  for (Setting& s : settings) s.env = "OMP_NUM_THREADS=3 " + s.env;
  return settings;
}

// CALL, run with each setting in the directory of a completed run, ends
// with 43, or with 0 and the reports of a run without the setting where the
// runtime takes it on this machine, never by a signal. Refused, the runtime
// log says how the check of the runtime ended and names the runtime's
// variables set, standard error too when SAYS; the log and the case status
// file, made anew (the status empty: no earlier outcome stands for this
// run), are the only files changed: the earlier results report stays as it
// was.
void expectEachSettingRefused(const CompletedRun& run, const std::string& call, bool says) {
  for (const Setting& c : settingsThatEndTheRuntime(run.dir.path() / "twonode.cpuinfo")) {
    std::string err;
    test::writeFile(run.out / "group3x3.status", "    1 ANALYSIS COMPLETED\n");
    test::writeFile(run.out / "group3x3.out", "an earlier report\n");
    const int status = withEnv(c.env, call, err);
    EXPECT_TRUE(status == 43 || status == 0) << c.env << ": " << status << "\n" << err;
    if (status == 0) {
      EXPECT_EQ(test::wholerun::untimed((run.out / "group3x3.out").string()), run.reports) << c.env;
      continue;
    }
    if (status != 43) continue;
    const std::string log = readFile(run.out / "group3x3.log");
    EXPECT_NE(log.find("THE OPENMP RUNTIME CANNOT RUN THE ENGINE'S LOOPS IN THIS ENVIRONMENT:\n     A CHECK OF IT "),
              std::string::npos)
        << c.env << "\n" << log;
    const std::size_t set = log.find("THE RUNTIME'S VARIABLES SET: ");
    EXPECT_NE(log.find("OMP_NUM_THREADS=\"3\"", set), std::string::npos) << log;
    EXPECT_NE(log.find(c.variable + "=\"", set), std::string::npos) << log;
    EXPECT_NE(log.find("A COUNT EXCEEDS ITS TABLE OR A VALUE IS OUT OF RANGE"), std::string::npos) << log;
    EXPECT_EQ(log.find("ANALYSIS COMPLETED"), std::string::npos) << c.env;
    EXPECT_TRUE(fs::exists(run.out / "group3x3.status")) << c.env;
    EXPECT_EQ(readFile(run.out / "group3x3.status"), "") << c.env;
    EXPECT_EQ(readFile(run.out / "group3x3.out"), "an earlier report\n") << c.env;
    EXPECT_TRUE(!says || err.find("drelm: THE OPENMP RUNTIME CANNOT RUN THE ENGINE'S LOOPS IN THIS ENVIRONMENT:\n"
                                  "drelm: A CHECK OF IT ") != std::string::npos)
        << c.env << "\n" << err;
  }
}

TEST(RuntimeCheck, NoRuntimeSettingEndsTheHost) {
  const CompletedRun run;
  expectEachSettingRefused(run,
                           test::quoted(DRELM_HOST_BIN) + " " + test::quoted(run.input) + " --out " +
                               test::quoted(run.out.string()),
                           true);
}

TEST(RuntimeCheck, NoRuntimeSettingEndsACallOfTheLibrary) {
  const CompletedRun run;
  expectEachSettingRefused(
      run, "sh -c 'cd " + test::quoted(run.out.string()) + " && exec " + test::quoted(DRELM_CALL_BIN) + "'", false);
}

// Whether process PID has a child process.
bool hasChild(pid_t pid) {
  for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: the name may hold blanks, its parenthesis not.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string state;
    pid_t parent = 0;
    if (rest >> state >> parent && parent == pid) return true;
  }
  return false;
}

// A check of the runtime that does not come back: the runtime waits to open
// a tool library that is a named pipe nobody writes. Asked to stop, the host
// has the run end as stopped within about a second; left alone, the run is
// refused with 43 once the bound has passed.
TEST(RuntimeCheck, TheHostsRunEndsOnAStopOrAtTheBoundOfItsCheck) {
  const ScratchDir dir;
  const fs::path tool = dir.path() / "tool";
  ASSERT_EQ(mkfifo(tool.c_str(), 0644), 0);
  const fs::path out = dir.path() / "out";
  const std::vector<std::string> args = {std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp", "--out",
                                         out.string()};
  const auto start = [&] {
    return test::forkHostWith(args, dir.path() / "host.out", dir.path() / "host.err", 0, 0, nullptr,
                              {"OMP_TOOL_LIBRARIES=" + tool.string()});
  };
  // Stopped once the check's child is there, however long the host took
  // to get to it.
  const pid_t host = start();
  const auto t0 = std::chrono::steady_clock::now();
  while (!hasChild(host) && secondsSince(t0) < 60) usleep(20000);
  ASSERT_EQ(kill(host, SIGTERM), 0);
  const auto asked = std::chrono::steady_clock::now();
  const test::Bounded stopped = test::waitBounded(host, 12);
  EXPECT_EQ(stopped.exit, 4);
  // Within a second, and the host's closing: under the sanitizers the end
  // of a process (its leak scan among it) takes seconds of its own.
#if defined(__SANITIZE_ADDRESS__)
  constexpr double closing = 7.0;
#else
  constexpr double closing = 2.0;
#endif
  EXPECT_LT(secondsSince(asked), 1.0 + closing);
  EXPECT_NE(readFile(out / "group3x3.log").find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos);

  const test::Bounded bounded = test::waitBounded(start(), 30);
  EXPECT_EQ(bounded.exit, 43);
  EXPECT_GE(bounded.seconds, RUNTIME_CHECK_SECONDS);
  EXPECT_NE(readFile(dir.path() / "host.err").find("drelm: A CHECK OF IT DID NOT COME BACK WITHIN 10 S, AND WAS ENDED\n"),
            std::string::npos)
      << readFile(dir.path() / "host.err");
}

// An empty registration under the process id a run gets, left by a process
// that ended while its runtime registered (under a file size limit, as a
// rule): the host and a program calling the library complete all the same,
// where the runtime would end them by a bus error as it starts.
TEST(RuntimeCheck, AnEmptyRegistrationLeftUnderTheProcessIdEndsNoRun) {
  const CompletedRun run;
  const std::string plant =
      "touch /dev/shm/__KMP_REGISTERED_LIB_$$_" + std::to_string(getuid()) + "; echo $$ >\"$1\"; exec \"$0\"";
  const fs::path pidFile = run.dir.path() / "pid";
  const struct {
    const char* what;
    std::string command;
  } calls[] = {{"host", "sh -c '" + plant + " \"$2\" --out \"$3\"' " + test::quoted(DRELM_HOST_BIN) + " " +
                            test::quoted(pidFile.string()) + " " + test::quoted(run.input) + " " +
                            test::quoted((run.dir.path() / "host").string())},
               {"library", "sh -c 'cd \"$2\" && " + plant + "' " + test::quoted(DRELM_CALL_BIN) + " " +
                               test::quoted(pidFile.string()) + " " + test::quoted(run.out.string())}};
  for (const auto& c : calls) {
    std::string err;
    EXPECT_EQ(withEnv("", c.command, err), 0) << c.what << "\n" << err;
    const std::string pid = readFile(pidFile);
    ASSERT_FALSE(pid.empty()) << c.what;
    fs::remove(registrationOf(std::stoi(pid)));
  }
}

// --- The check in a run of the library, with a stand-in child ---

// What the stand-in child found of the run's files when it ran.
fs::path statusSeen, progressSeen;
void looksAndCrashes(RuntimeProbeAnswer&) {
  std::ofstream(ranMark) << readFile(statusSeen) << (fs::exists(progressSeen) ? "progress\n" : "");
  std::raise(SIGSEGV);
}

// The class, not a list: whatever ends the child refuses the run with 43,
// the check made before any file of the run was touched (the earlier run's
// status was still there, no progress written). It changes no file but its
// runtime log, made anew, which says why, and the case status file, made
// anew and empty, so that the earlier run's outcomes do not stand for this
// run; another name of the earlier status file keeps its content.
TEST(RuntimeCheck, ALibraryRunWhoseCheckFailsIsRefusedBeforeItsFilesAreTouched) {
  const CompletedRun run;
  ranMark = run.dir.path() / "seen";
  statusSeen = run.out / "group3x3.status";
  progressSeen = run.out / "group3x3.progress";
  fs::remove(progressSeen);
  const std::string earlier = readFile(statusSeen);
  const std::string earlierOut = readFile(run.out / "group3x3.out");
  fs::create_hard_link(statusSeen, run.dir.path() / "kept.status");
  fs::current_path(run.out);
  const RuntimeProbe before = setRuntimeProbe(looksAndCrashes);
  const std::int32_t status = IDRELM(6);
  setRuntimeProbe(before);
  fs::current_path(run.dir.path());
  EXPECT_EQ(status, 43);
  EXPECT_EQ(readFile(ranMark), earlier);
  const std::string log = readFile(run.out / "group3x3.log");
  EXPECT_NE(log.find("     THE OPENMP RUNTIME CANNOT RUN THE ENGINE'S LOOPS IN THIS ENVIRONMENT:\n"
                     "     A CHECK OF IT ENDED BY SIGNAL 11 (SEGMENTATION FAULT)\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("ANALYSIS COMPLETED"), std::string::npos);
  EXPECT_EQ(readFile(run.out / "group3x3.out"), earlierOut);
  EXPECT_TRUE(fs::exists(statusSeen));
  EXPECT_EQ(readFile(statusSeen), "");
  EXPECT_EQ(readFile(run.dir.path() / "kept.status"), earlier);
  EXPECT_FALSE(fs::exists(progressSeen));
  // The runtime of this process was not used: the thread count stays.
  EXPECT_EQ(TIMBLK.NPROCS, 1);
}

// A stop request while the check waits on its child ends the run as
// stopped, within about a second, the child ended.
TEST(RuntimeCheck, ALibraryRunStoppedDuringItsCheckEndsStopped) {
  const CompletedRun run;
  ranMark = run.dir.path() / "ran";
  fs::current_path(run.out);
  const RuntimeProbe before = setRuntimeProbe(marksAndHangs);
  std::atomic<bool> done{false};
  std::thread stopper([&] {
    for (int k = 0; k < 100 && !fs::exists(ranMark) && !done; ++k) usleep(20000);
    test::writeFile(run.out / "group3x3.stop", "1\n");
  });
  const auto t0 = std::chrono::steady_clock::now();
  const std::int32_t status = IDRELM(6);
  const double took = secondsSince(t0);
  done = true;
  stopper.join();
  setRuntimeProbe(before);
  fs::current_path(run.dir.path());
  EXPECT_EQ(status, 4);
  EXPECT_LT(took, 3.0);
  EXPECT_NE(readFile(run.out / "group3x3.log").find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos);
  ASSERT_TRUE(fs::exists(ranMark));
  const pid_t child = std::stoi(readFile(ranMark));
  EXPECT_EQ(kill(child, 0), -1);
}

}  // namespace
}  // namespace drelm
