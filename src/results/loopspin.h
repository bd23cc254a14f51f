// How many threads a loop over piles runs on, and whether they may spin for
// the next loop once it ends, from how busy the machine is.
#pragma once

#include <string_view>

namespace drelm {

// How long the threads of a loop spin for the next one when they may, in ms:
// the runtime's shortest, so that they stop soon after other work appears.
constexpr int LOOP_SPIN_MS = 1;

// The spin in ms for a loop of TEAM threads on PROCS processors when
// RUNNABLE tasks of the machine are running or waiting to run, OWN of them
// this run's. Spinning takes no processor from anyone only while the other
// tasks and the team fit in the processors together: LOOP_SPIN_MS then,
// else 0 (sleep at once). 0 as well when the reading is missing (RUNNABLE
// or PROCS below 1) and for a team of one thread, which has nobody to wait.
int loopSpinMs(int runnable, int own, int team, int procs);

// The processors a run's loops may take on PROCS processors when RUNNABLE
// tasks of the machine are running or waiting to run, OWN of them this
// run's: those the other tasks leave, at least one. 0 when the reading is
// missing (RUNNABLE or PROCS below 1): no bound then.
int processorsLeft(int runnable, int own, int procs);

// The count of running and waiting tasks in the text of the kernel's
// /proc/loadavg ("0.52 0.58 0.59 3/467 12345": 3); -1 when TEXT is not of
// that form.
int runnableInLoadavg(std::string_view text);

// The machine's tasks running or waiting to run now, the calling thread
// among them, read from /proc/loadavg kept open for the reader's life: a run
// reads it before its loops, every few ms, and the kernel writes the text
// afresh at each read from its start.
class RunnableTasksReader {
 public:
  RunnableTasksReader();
  ~RunnableTasksReader();
  RunnableTasksReader(const RunnableTasksReader&) = delete;
  RunnableTasksReader& operator=(const RunnableTasksReader&) = delete;

  // The count now; -1 when it cannot be read.
  int read() const;

 private:
  int fd_ = -1;
};

// The processors the machine has online, whichever of them this process
// may run on: the tasks above share all of them.
int machineProcessors();

}  // namespace drelm
