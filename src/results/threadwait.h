// How the threads of the loops over piles wait between loops.
#pragma once

#include "results/loopspin.h"

namespace drelm {

// For its life (the length of a run), the threads of the parallel loops
// started from the calling thread sleep as soon as a loop ends, unless a
// LoopThreadWait lets them spin briefly for the next one: a run makes many
// short loops over piles, and threads that spin between them take the
// processors of other runs and programs on the machine. The caller's own
// setting is given back at the end. Takes effect only on the LLVM OpenMP
// runtime, the one the engine is built on; on another runtime it does
// nothing (there OMP_WAIT_POLICY=PASSIVE does it, from the environment).
class RunThreadWait {
 public:
  RunThreadWait();
  ~RunThreadWait();
  RunThreadWait(const RunThreadWait&) = delete;
  RunThreadWait& operator=(const RunThreadWait&) = delete;

 private:
  int callerSpin_ = 0;  // the caller's spinning time before sleep, in ms
  RunnableTasksReader machine_;
};

// Set around one parallel loop of up to TEAM threads inside a run, which
// runs on team() threads: before the loop, reads the machine at most every
// few ms and bounds the team by the processors the other tasks leave (runs
// side by side then share the processors instead of each waking a full team
// for every loop), and chooses whether the loop's threads spin for the next
// loop once it ends (only while the machine has processors to spare for
// them, results/loopspin.h; a thread that wakes from sleep for every loop
// costs a run alone much of its time); after the loop, notes when it ended,
// so that the next reading knows which of the runnable tasks are the run's
// own threads still spinning. Outside a run it does nothing: the team is
// TEAM and the caller's setting holds. The loops write each pile's results
// into its own slots, so the team changes no result.
class LoopThreadWait {
 public:
  explicit LoopThreadWait(int team);
  ~LoopThreadWait();
  LoopThreadWait(const LoopThreadWait&) = delete;
  LoopThreadWait& operator=(const LoopThreadWait&) = delete;

  int team() const { return team_; }

 private:
  int team_;
  bool chosen_ = false;
};

// The time in ms that the calling thread's loop threads spin before they
// sleep; -1 when the runtime does not say.
int idleSpinMilliseconds();

}  // namespace drelm
