// Whole runs of a benchmark's input on one thread, so that the time is the
// work done, in a working directory of their own: each iteration of the
// benchmark one run, which must end without a fatal status.
#pragma once

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdint>
#include <string>

#include "benchdir.h"
#include "run/rundrv.h"
#include "support/inputrun.h"

namespace drelm::bench {

// NAME: a file of bench/.
inline void runsOnOneThread(benchmark::State& state, const char* name) {
  BenchDir dir;
  const std::string text = benchInput(name);
  if (text.empty()) {
    state.SkipWithError("the benchmark input cannot be read");
    return;
  }
  test::writeNamesFile();
  test::writeInputFile(text);
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  for (auto _ : state) {
    std::int32_t ISTAT = 0;
    RUNDRV(ISTAT);
    if (ISTAT != 0) {
      state.SkipWithError("the run ended with a fatal status");
      break;
    }
  }
  omp_set_num_threads(threads);
}

}  // namespace drelm::bench
