#include "run/rundrv.h"

#include <omp.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "analysis/anldrv.h"
#include "input/convin.h"
#include "run/endrun.h"
#include "model/fileio.h"
#include "model/model.h"
#include "report/prpftl.h"
#include "prep/prepro.h"
#include "input/readin.h"
#include "run/runfailure.h"
#include "run/runlock.h"
#include "run/runtimecheck.h"
#include "run/startup.h"
#include "model/tables.h"
#include "report/timing.h"
#include "report/writers.h"
#include "results/callerheap.h"
#include "results/nthrds.h"
#include "results/teamroom.h"
#include "results/threadwait.h"

namespace drelm {
namespace {

// The child's work of the runtime check of a run (tests put a stand-in in).
RuntimeProbe runProbe = probeRuntimeForRun;

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The end of a run whose runtime failed its check, in its runtime log alone:
// the fatal block names the value no run can take, or says how the check of
// the runtime ended, what the runtime said there and the runtime's variables
// that are set; status 43. Nothing of the runtime is started in this process.
void refuseRuntime(const RuntimeCheck& check, std::int32_t& ISTAT) {
  if (check.end == RuntimeCheck::End::Refused) {
    PRPFTL(ISTAT, STAT_CAPACITY,
           {"THE ENVIRONMENT VARIABLE " + check.problem.variable + "=\"" + check.problem.value + "\"",
            upper(check.problem.why)});
    return;
  }
  std::vector<std::string> lines = {"THE OPENMP RUNTIME CANNOT RUN THE ENGINE'S LOOPS IN THIS ENVIRONMENT:",
                                    "A CHECK OF IT " + upper(check.how())};
  for (const std::string& l : check.said) lines.push_back("THE RUNTIME SAID: " + l);
  if (check.variables.empty()) {
    lines.push_back("NONE OF THE RUNTIME'S VARIABLES IS SET");
  } else {
    std::vector<std::string> words = {"THE RUNTIME'S VARIABLES SET:"};
    words.insert(words.end(), check.variables.begin(), check.variables.end());
    for (const std::string& l : wrapped(words, 100)) lines.push_back(l);
  }
  for (const std::string& l : check.limits) lines.push_back("THE PROCESS'S LIMIT OF " + upper(l));
  PRPFTL(ISTAT, STAT_CAPACITY, lines);
}

// Teams only as large as the threads that can start, once the piles are known
// before the first loop: the runtime would end the process on a thread it
// cannot start (a limited address space, process count or container). The
// threads of the largest team are started now, while there is room, and
// kept for the loops. A runtime that gives a team fewer threads (one told to
// run serially) gives the run no more processors than that.
void fitTeams() {
  const int piles = std::max<int>(RUNCTL.NPILE, 1);
  const int want = std::min<int>(TIMBLK.NPROCS, piles);
  const int can = threadsThatCanRun(want);
  if (can < want) TIMBLK.NPROCS = can;
  // The largest team of any loop: one thread a pile, up to P; the loops
  // that take the thread's own count take it too.
  const int team = std::min<int>(TIMBLK.NPROCS, piles);
  omp_set_num_threads(team);
  if (const int formed = startTeam(team); formed < team) TIMBLK.NPROCS = formed;
}

}  // namespace

RuntimeProbe setRuntimeProbe(RuntimeProbe probe) {
  const RuntimeProbe before = runProbe;
  runProbe = probe ? probe : probeRuntimeForRun;
  return before;
}

std::int32_t IDRELM(std::int32_t code, void (*beforeRun)()) {
  if (code != 6) return 1;
  // Nothing of the directory, not even its runtime log, is touched before the
  // run holds it: the files may be another run's.
  const RunLock lock;
  if (!lock.held()) return STAT_OPEN_FAILED;
  if (beforeRun) beforeRun();
  std::int32_t ISTAT = 0;
  // The run's stages turn their own failures into a status; one in its
  // closing step (memory that ran out again) still ends only the run.
  try {
    RUNDRV(ISTAT);
  } catch (...) {
    if (ISTAT == STAT_OK || ISTAT == STAT_STOPPED) ISTAT = STAT_CAPACITY;
  }
  return ISTAT;
}

void RUNDRV(std::int32_t& ISTAT) {
  // A calling thread without a heap of its own would make each allocation
  // of the run a system call.
  shareHeapsWhenNoneOfOwn();
  // Every run starts from cleared tables and no connected file, whatever an
  // earlier run in this process left behind.
  io::CLOSEALL();
  clearTables();
  ISTAT = 0;

  TIMBLK.TSTART = wallClock();
  TIMBLK.TELAPS = wallClock();
  TIMBLK.TLAST = 0;
  TIMBLK.TPARAL = 0;
  TIMBLK.TSERIA = 0;
  TIMBLK.TPRINT = 0;

  RunStages stages(ISTAT);
  bool inputRead = false;
  // The OpenMP runtime is used only once it has passed its check, made with
  // the start's other refusing checks (its stop request ends the check),
  // before any file of the run is made; a run that ends before has no use
  // for it. A stop during the check starts the run as stopped.
  RuntimeCheck check;
  bool checked = false;
  int callerThreads = 1;
  std::optional<RunThreadWait> threadWait;
  stages.run("READING THE INPUT DATA FILE", [&] {
    const auto stopped = [&] { return checked && check.end == RuntimeCheck::End::Stopped; };
    const auto runtimeUsable = [&] {
      check = checkRuntime(&stopFileRequests, runProbe);
      checked = true;
      if (check.passed()) {
        removeLeftRegistration();
        callerThreads = omp_get_max_threads();
        threadWait.emplace();
      }
      return check.passed() || stopped();
    };
    STARTUP(ISTAT, runtimeUsable, [&](std::int32_t& status) {
      if (stopped()) status = STAT_STOPPED;
      else READIN(status);
    });
    if (ISTAT == STAT_CAPACITY && checked && !check.passed() && !stopped()) refuseRuntime(check, ISTAT);
    inputRead = ISTAT == 0;
  });
  const bool runtime = threadWait.has_value();

  TIMBLK.NPROCS = runtime ? threadsTheRunMayHave() : 1;
  TIMBLK.NTHUSE = 1;
  TIMBLK.NTHRUN = 1;

  stages.run("PREPARING THE MODEL", [&] {
    CONVIN(ISTAT);
    if (ISTAT == 0) fitTeams();
    if (ISTAT == 0) PREPRO(ISTAT);
    // A report of the input stage that could not be written ends the run,
    // before any case: the echo is small enough to sit in its buffer.
    if (ISTAT == 0 && !io::flushAll()) ISTAT = STAT_OPEN_FAILED;
  });
  stages.run("ANALYSING THE LOAD CASES AND COMBINATIONS", [&] {
    // The analysis runs without p-y listings; the analysis driver prints the
    // requested curves at its end from its own copy of the option.
    std::int32_t KPYOPT = CURCTL.KPYLST;
    CURCTL.KPYLST = 0;
    RUNCTL.IOUTPS = 0;
    ANLDRV(KPYOPT, ISTAT);
  });

  TIMBLK.TELAPS = wallClock() - TIMBLK.TELAPS;
  // A file that failed may have cut the input echo before it gave the
  // numbers of load cases and combinations: the runtime log gives them, so
  // that what the run did not reach can still be counted.
  if (inputRead && io::writeFailed()) {
    io::line(U_LOG, "    ");
    io::line(U_LOG, "    NUMBER OF LOAD CASES :" + intField(5, CASEIN.NLCASE));
    io::line(U_LOG, "    NUMBER OF LOAD COMB. :" + intField(5, COMBIN.NCOMB));
  }
  ENDRUN(ISTAT);
  // The parallel loops set the thread count of their regions; the caller's
  // thread gets its own count back, so that the next run starts from it.
  if (runtime) omp_set_num_threads(callerThreads);
}

}  // namespace drelm
