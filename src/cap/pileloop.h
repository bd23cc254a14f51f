// The parallel loop of a sum over the piles (or rows) of the cap.
#pragma once

#include <omp.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/fileio.h"
#include "model/loopguard.h"
#include "results/threadwait.h"

namespace drelm {

// Calls work(p, capture) for p = 1..n in a parallel loop, each pile's
// output kept in its own capture (open for the call) and written in pile
// order after the loop, so that the files read the same for any thread
// count. A failure inside the loop is carried on after it, before any kept
// output is written. work must write only its own pile's slots.
template <class Work>
void forEachPile(int n, Work&& work) {
  std::vector<io::Capture> out(static_cast<std::size_t>(std::max(n, 0)));
  LoopFailures failures;
  {
    const LoopThreadWait wait(omp_get_max_threads());
#pragma omp parallel for schedule(static) num_threads(wait.team())
    for (int p = 1; p <= n; ++p) {
      failures.run([&] {
        io::Capture& o = out[static_cast<std::size_t>(p - 1)];
        const io::CaptureScope capture(o);
        work(p, o);
      });
    }
  }
  failures.rethrow();
  for (io::Capture& o : out) o.replay();
}

}  // namespace drelm
