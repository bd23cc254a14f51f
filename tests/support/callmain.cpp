// A program that calls the library as another program would, in the current
// directory (its names file in place): its exit status is the run's status
// word. Its OpenMP runtime starts fresh, with the environment it is given.
//   drelm_test_call [CALLS [ALONE_FROM]]
// calls IDRELM(6) CALLS times (1 by default), as long as each ends with 0;
// from call ALONE_FROM on, the process can make no other process
// (support/noprocess.h), so that a run that needs a child fails its check.
#include <cstdint>
#include <cstdlib>

#include "support/noprocess.h"

extern "C" std::int32_t IDRELM(std::int32_t code);

int main(int argc, char** argv) {
  const int calls = argc > 1 ? std::atoi(argv[1]) : 1;
  const int aloneFrom = argc > 2 ? std::atoi(argv[2]) : 0;
  std::int32_t status = 0;
  for (int k = 1; k <= calls && status == 0; ++k) {
    if (k == aloneFrom && !drelm::test::denyNewProcesses()) return 125;
    status = IDRELM(6);
  }
  return status;
}
