// What the OpenMP runtime of a process starts from, beside the machine: the
// runtime's variables of the environment, the process's limits on what the
// runtime's start takes (its registration file, its threads' memory and
// stacks, its threads, its descriptors), the processors the process may run
// on and the runtime's library itself. The check of the runtime in a child
// process (run/runtimecheck.h) finds what the runtime makes of them: a child
// starts the runtime afresh from them, whatever its parent's runtime did.
// Where none of them is set, the runtime starts as the tests start it, and a
// child could find nothing a run would not meet.
#pragma once

#include <sched.h>
#include <sys/resource.h>

#include <bitset>
#include <string>
#include <vector>

namespace drelm {

struct RuntimeSurroundings {
  // The runtime's variables set, as NAME="value" (model/runtimeenv.h).
  std::vector<std::string> variables;
  // The soft limits of the process, RLIM_INFINITY where there is none.
  rlim_t fileSize = RLIM_INFINITY, data = RLIM_INFINITY, addressSpace = RLIM_INFINITY, stack = RLIM_INFINITY,
         processes = RLIM_INFINITY, files = RLIM_INFINITY;
  // The processes the kernel lets a user have by default (half its most
  // threads); 0 when not known.
  rlim_t usualProcesses = 0;
  // The processors the calling thread may run on, and those online.
  std::bitset<CPU_SETSIZE> processors;
  int online = 0;
  // Whether the runtime loaded is the library the engine was built and
  // tested with.
  bool builtRuntime = false;

  bool operator==(const RuntimeSurroundings&) const = default;
};

// The surroundings of this process's runtime now. Reads no file of the
// runtime's and starts nothing of it.
RuntimeSurroundings runtimeSurroundings();

// The least of a limit that the tests' runtime has: the stack (8 MiB, the
// runtime's threads take it as theirs) and the descriptors (1024).
constexpr rlim_t USUAL_STACK = rlim_t{8} << 20;
constexpr rlim_t USUAL_FILES = 1024;

// What of S would have the runtime start otherwise than the tests start it,
// in words ("OMP_NUM_THREADS=\"3\"", "a limit of the file size"); empty
// when nothing: no runtime variable but the command-line host's own lean
// settings, no limit of the file size, the data or the address space, a
// stack, descriptors and processes at least as the system usually gives,
// every online processor, and the runtime the engine was built with.
std::string unlikeTheTests(const RuntimeSurroundings& s);

}  // namespace drelm
