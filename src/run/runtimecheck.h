// The check of the OpenMP runtime before a run: the runtime is started with
// this environment in a child process, which does with it what the run will
// do, and the run goes on only when the child comes back whole. The runtime
// ends the process, or its threads overrun their stacks, on values of its
// environment that no list can follow; a run must never end so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/runtimeenv.h"

namespace drelm {

// What the child found, in memory it shares with the check.
struct RuntimeProbeAnswer {
  int finished = 0;          // 1 once the child has done all it does
  long long leastRoom = -1;  // the least stack left to a loop thread of the runtime's, in bytes (-1: none ran)
  long long itsStack = -1;   // the whole stack of that thread, in bytes
};

// The work of the child: it starts the runtime and fills the answer.
using RuntimeProbe = void (*)(RuntimeProbeAnswer&);

// The child's work for a run: the processors the run would count on, the
// team that has room started with a loop of each kind the run makes (static,
// dynamic, the lock of the reports), smaller teams and that team again (the
// runtime keeps its team and resizes it) and the runtime's end; in each of
// the runtime's threads the stack left.
void probeRuntimeForRun(RuntimeProbeAnswer& answer);

// The least stack a loop thread of the runtime's must have left when it
// starts its share of a loop: the pile solutions keep their work arrays on
// it (some 150 KiB; more in a build with checks). A stack of 1 MiB has
// this much left after the runtime's own use of it.
constexpr long long MIN_THREAD_ROOM = 960LL << 10;

// How long the child may take; one that has not come back by then is ended
// and the check fails. The runtime starts in milliseconds; the bound leaves
// room for a machine under heavy load.
constexpr double RUNTIME_CHECK_SECONDS = 10.0;

// How a check of the runtime ended.
struct RuntimeCheck {
  enum class End {
    Passed,
    Refused,     // a value no run can take, found without starting the runtime
    Signal,      // the child ended by a signal
    Exit,        // the child ended with a status other than 0
    Unfinished,  // the child ended before it had done its work
    Unanswered,  // the child did not come back in time, and was ended
    SmallStack,  // a loop thread had too little stack
    NotStarted,  // no child could be made
    Stopped,     // a stop was requested before the check came back
  };
  End end = End::Passed;
  bool child = false;         // whether a child process was made for it
  RuntimeEnvProblem problem;  // Refused: the variable and why
  int code = 0;               // Signal: its number; Exit: the status; NotStarted: errno
  long long room = 0;         // SmallStack: the stack left to the thread, in bytes
  long long stack = 0;        // SmallStack: its whole stack, in bytes
  double bound = 0;           // Unanswered: the bound, in s
  // What the runtime wrote on standard output and error in the child, at
  // most a few lines of it.
  std::vector<std::string> said;
  // The runtime's variables of the environment, as NAME="value".
  std::vector<std::string> variables;
  // The limits of the process that can end the runtime as it starts (it
  // writes a file, maps its threads' stacks), where they are set: "file size
  // at most 256 bytes". Given when the child failed.
  std::vector<std::string> limits;

  bool passed() const { return end == End::Passed; }
  // How the check failed, in words: "ended by signal 6 (Aborted)".
  std::string how() const;
};

// Checks the runtime of this process's environment: first the values no run
// can take, then, in a child process, PROBE, for at most BOUND seconds.
// STOP is asked before the child starts and at least every 100 ms while it
// runs; a stop ends the child and the check. Only the calling thread waits.
// The run's own probe needs no child where the runtime would start as the
// tests start it (run/runtimesurroundings.h), nor where a check of this
// process passed in the same surroundings: a child starts the runtime
// afresh from them, whatever its parent's runtime did, and would find the
// same.
RuntimeCheck checkRuntime(const std::function<bool()>& stop, RuntimeProbe probe = probeRuntimeForRun,
                          double bound = RUNTIME_CHECK_SECONDS);

// Removes an empty registration of the runtime under this process's id,
// which a process that had the id before left as it ended: the runtime
// would end this process by a bus error as it starts. Call before the
// runtime's first use (a registration in use is never empty).
void removeLeftRegistration();

// Lines of WORDS each at most WIDTH characters, the words apart by a blank
// (a longer word on a line of its own).
std::vector<std::string> wrapped(const std::vector<std::string>& words, std::size_t width);

}  // namespace drelm
