// Room for the threads of the loops over piles.
#pragma once

namespace drelm {

// How many threads, the calling one among them, can run at once, up to
// WANT: the stacks of the others, of the OpenMP runtime's size, and the
// C library's heap each of them reserves, are mapped all together and given
// back. The runtime ends the process when it cannot
// start a thread of a team (a limit on the address space, the memory of a
// machine or a container), so a run asks first and keeps its teams within
// the answer; at least 1.
int threadsThatCanRun(int want);

// Has the runtime start the threads of a team of TEAM now, while they have
// room; later loops of up to TEAM threads take them again, started.
void startTeam(int team);

}  // namespace drelm
