#include "results/threadwait.h"

#include <algorithm>
#include <chrono>

#include "results/loopspin.h"

#ifdef DRELM_LIBOMP
// The LLVM runtime's own setting of the calling thread's teams (its omp.h
// declares them; g++ compiles against its own omp.h, which does not).
extern "C" {
void kmp_set_blocktime(int);
int kmp_get_blocktime(void);
}
#endif

namespace drelm {

#ifdef DRELM_LIBOMP
namespace {

// The machine is read again after this long, in s; in between the last
// choice holds.
constexpr double READ_EVERY_S = 0.002;

// What the calling thread's run chose for its loops, and when.
struct LoopWaits {
  bool inRun = false;
  int spinMs = 0;           // the setting in force
  int team = 1;             // the threads of the last loop
  double lastRead = -1e30;  // s
  double lastEnd = -1e30;   // s
  int left = 0;             // the processors the other tasks leave; 0: no bound
  const RunnableTasksReader* machine = nullptr;
};
thread_local LoopWaits waits;

double seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reads the machine before a loop of up to TEAM threads: the processors the
// other tasks leave the run, and whether the loop's threads may spin.
void readMachine(double now, int team) {
  // The reader runs, and the last loop's other threads may while they still
  // spin. Counting them all errs towards room (one that ended its share
  // early may sleep already) only until a reading finds the machine full
  // even so or comes after a gap in which all of them sleep; once the
  // threads sleep, the count is exact.
  const bool spinning = waits.spinMs > 0 && now - waits.lastEnd < 1e-3 * waits.spinMs;
  const int own = 1 + (spinning ? waits.team - 1 : 0);
  const int runnable = waits.machine->read();
  const int procs = machineProcessors();
  waits.left = processorsLeft(runnable, own, procs);
  // Spinning is for a machine with room for the whole team the run would
  // take, not only for the share it is left: a run that spun on its share
  // would keep the processors other runs are about to ask for.
  const int spin = loopSpinMs(runnable, own, team, procs);
  if (spin != waits.spinMs) kmp_set_blocktime(spin);
  waits.spinMs = spin;
  waits.lastRead = now;
}

}  // namespace

RunThreadWait::RunThreadWait() : callerSpin_(kmp_get_blocktime()) {
  waits = LoopWaits{};
  waits.inRun = true;
  waits.machine = &machine_;
  kmp_set_blocktime(0);
}

RunThreadWait::~RunThreadWait() {
  waits.inRun = false;
  waits.machine = nullptr;
  kmp_set_blocktime(callerSpin_);
}

LoopThreadWait::LoopThreadWait(int team) : team_(team) {
  // A team of one thread has no threads to wait.
  if (!waits.inRun || team < 2) return;
  chosen_ = true;
  const double now = seconds();
  if (now - waits.lastRead >= READ_EVERY_S) readMachine(now, team);
  if (waits.left > 0) team_ = std::min(team, waits.left);
  waits.team = team_;
}

LoopThreadWait::~LoopThreadWait() {
  if (chosen_) waits.lastEnd = seconds();
}

int idleSpinMilliseconds() { return kmp_get_blocktime(); }
#else
RunThreadWait::RunThreadWait() = default;
RunThreadWait::~RunThreadWait() = default;
LoopThreadWait::LoopThreadWait(int team) : team_(team) {}
LoopThreadWait::~LoopThreadWait() = default;
int idleSpinMilliseconds() { return -1; }
#endif

}  // namespace drelm
