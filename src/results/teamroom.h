// Room for the threads of the loops over piles.
#pragma once

namespace drelm {

// The processors the run counts on: the caller's thread count, but never
// more than the processors the process may run on (threads beyond them only
// wait for each other at the end of every loop over piles), nor more than
// the runtime's limits let a team have: it would form a smaller team than
// asked for and warn on standard error. A region nested deeper than the
// runtime allows runs on one thread. A count the runtime misread is no
// count: at least one processor.
int threadsTheRunMayHave();

// The processors the calling thread may run on (its affinity mask); 0 when
// the mask cannot be read (a machine of more than 1,024 processors).
int processorsOfCallingThread();

// How many threads, the calling one among them, can run at once, up to
// WANT: the stacks of the others, of the OpenMP runtime's size, and the
// C library's heap each of them reserves, are mapped all together and given
// back. The runtime ends the process when it cannot
// start a thread of a team (a limit on the address space, the memory of a
// machine or a container), so a run asks first and keeps its teams within
// the answer; at least 1.
int threadsThatCanRun(int want);

// Has the runtime start the threads of a team of TEAM now, while they have
// room; later loops of up to TEAM threads take them again, started. Returns
// the threads the runtime gave the team: fewer when it never runs more at
// once (a runtime told to run serially), whatever the load of the machine.
int startTeam(int team);

}  // namespace drelm
