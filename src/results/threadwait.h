// How the threads of the loops over piles wait between loops.
#pragma once

namespace drelm {

// For its life, the threads of the parallel loops started from the calling
// thread sleep as soon as a loop ends, instead of spinning for the next one:
// a run makes many short loops over piles, and threads that spin between
// them take the processors of other runs and programs on the machine. The
// caller's own setting is given back at the end. Takes effect only on the
// LLVM OpenMP runtime, the one the engine is built on; on another runtime it
// does nothing (there OMP_WAIT_POLICY=PASSIVE does it, from the environment).
class ThreadsSleepWhenIdle {
 public:
  ThreadsSleepWhenIdle();
  ~ThreadsSleepWhenIdle();
  ThreadsSleepWhenIdle(const ThreadsSleepWhenIdle&) = delete;
  ThreadsSleepWhenIdle& operator=(const ThreadsSleepWhenIdle&) = delete;

 private:
  int callerSpin_ = 0;  // the caller's spinning time before sleep, in ms
};

// The time in ms that the calling thread's loop threads spin before they
// sleep; -1 when the runtime does not say.
int idleSpinMilliseconds();

}  // namespace drelm
