// The OpenMP runtime of a test process starts from the tests' own settings,
// whatever runtime variables the caller of the tests has set: the runtime
// reads its environment once, as it starts, and the tests that run the
// engine in their own process count on its defaults (the thread count, the
// waiting of its threads, no binding, one runtime library mode). So, before
// any test, the caller's variables of the runtime go. A test that needs one
// sets it for the process it starts: the host, a calling program, or the
// child of the check of the runtime, which starts the runtime afresh from the
// environment as it is then.
//
// The threads wait passively: ctest runs as many test processes as there
// are processors, each with its own team, and threads that spin at every
// barrier of the many small loops over piles starve the other processes (a
// run of 0.3 s alone took over 300 s in such company). A whole run sees to
// its own threads (results/threadwait.h); many tests call the loops over
// piles outside a run, where the environment decides.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/runtimevars.h"

namespace drelm::test {
namespace {

const bool tested = [] {
  std::vector<std::string> names;
  for (char** v = environ; *v; ++v)
    if (runtimeEntry(*v)) names.emplace_back(*v, std::string(*v).find('='));
  for (const std::string& n : names) unsetenv(n.c_str());
  setenv("OMP_WAIT_POLICY", "PASSIVE", 1);
  return true;
}();

}  // namespace
}  // namespace drelm::test
