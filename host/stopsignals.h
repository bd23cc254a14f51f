// Ctrl-C, SIGTERM and SIGHUP as a stop request, and the wake-up of the
// host's main thread: the end of the engine and a stop signal each wake it
// at once from its wait between two looks at the run.
#pragma once

namespace drelm::host {

// Catches the stop signals: the first of them marks a stop as asked for;
// any later one, the same signal again too, is that same request.
void catchStopSignals();

// Blocks (HOW SIG_BLOCK) or unblocks (SIG_UNBLOCK) the stop signals in the
// calling thread; a thread started while they are blocked keeps them
// blocked.
void blockStopSignals(int how);

// True once a stop signal came.
bool stopSignalled();

// Opens the pipe the main thread waits on; false when it cannot.
bool openWakePipe();
// Wakes the main thread; safe in a signal handler and from any thread.
void wake();
// Waits until woken or MS milliseconds have passed.
void waitForWake(int ms);

}  // namespace drelm::host
