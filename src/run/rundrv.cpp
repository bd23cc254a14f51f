#include "run/rundrv.h"

#include <omp.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "analysis/anldrv.h"
#include "input/convin.h"
#include "run/endrun.h"
#include "model/fileio.h"
#include "model/model.h"
#include "model/runtimeenv.h"
#include "report/prpftl.h"
#include "prep/prepro.h"
#include "input/readin.h"
#include "run/runfailure.h"
#include "run/runlock.h"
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

// A run whose environment the OpenMP runtime cannot take makes no call into
// the runtime: its files are opened, it says which variable holds what, and
// it ends with 43.
void refuseEnvironment(const RuntimeEnvProblem& bad, std::int32_t& ISTAT) {
  TIMBLK.TSTART = wallClock();
  TIMBLK.TELAPS = TIMBLK.TSTART;
  STARTUP(ISTAT);
  std::string why = bad.why;
  for (char& c : why) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (ISTAT == 0)
    PRPFTL(ISTAT, STAT_CAPACITY, {"THE ENVIRONMENT VARIABLE " + bad.variable + "=\"" + bad.value + "\"", why});
  TIMBLK.TELAPS = wallClock() - TIMBLK.TELAPS;
  ENDRUN(ISTAT);
}

// The processors the run counts on: the caller's thread count, but never
// more than the processors the process may run on (threads beyond them only
// wait for each other at the end of every loop over piles), nor more than
// the runtime's limits let a team have: it would form a smaller team than
// asked for and warn on standard error. A region nested deeper than the
// runtime allows runs on one thread. A count the runtime misread is no
// count: at least one processor.
int threadsTheRunMayHave() {
  if (omp_get_active_level() >= omp_get_max_active_levels()) return 1;
  int p = std::min({omp_get_max_threads(), omp_get_num_procs(), omp_get_thread_limit()});
  if (const int device = runtimeDeviceThreadLimit([](const char* n) { return std::getenv(n); }); device > 0)
    p = std::min(p, device);
  return std::max(p, 1);
}

// Teams only as large as the threads that can start, once the piles are known
// before the first loop: the runtime would end the process on a thread it
// cannot start (a limited address space, process count or container). The
// threads of the largest team are started now, while there is room, and
// kept for the loops.
void fitTeams() {
  const int piles = std::max<int>(RUNCTL.NPILE, 1);
  const int want = std::min<int>(TIMBLK.NPROCS, piles);
  const int can = threadsThatCanRun(want);
  if (can < want) TIMBLK.NPROCS = can;
  // The largest team of any loop: one thread a pile, up to P; the loops
  // that take the thread's own count take it too.
  const int team = std::min<int>(TIMBLK.NPROCS, piles);
  omp_set_num_threads(team);
  startTeam(team);
}

}  // namespace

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
  // Checked before the first call into the OpenMP runtime, which reads its
  // environment as it starts.
  if (const RuntimeEnvProblem bad = runtimeEnvProblem([](const char* n) { return std::getenv(n); })) {
    refuseEnvironment(bad, ISTAT);
    return;
  }
  const int callerThreads = omp_get_max_threads();
  const RunThreadWait threadWait;

  TIMBLK.TSTART = wallClock();
  TIMBLK.TELAPS = wallClock();
  TIMBLK.TLAST = 0;
  TIMBLK.TPARAL = 0;
  TIMBLK.TSERIA = 0;
  TIMBLK.TPRINT = 0;

  RunStages stages(ISTAT);
  bool inputRead = false;
  stages.run("READING THE INPUT DATA FILE", [&] {
    STARTUP(ISTAT);
    if (ISTAT == 0) READIN(ISTAT);
    inputRead = ISTAT == 0;
  });

  TIMBLK.NPROCS = threadsTheRunMayHave();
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
  omp_set_num_threads(callerThreads);
}

}  // namespace drelm
