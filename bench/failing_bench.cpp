// Whole runs of cases that fail anyway: a pound on 9 and on 100 battered
// piles in stiff clay, both ending "3 NO CONVERGENCE ON PILE CAP" after the
// cap's last attempt. On one thread, so that the time is the work done; the
// last attempt is bounded by the work of the stepping before it, and these
// runs show what that bound costs.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "benchdir.h"
#include "run/rundrv.h"
#include "support/inputrun.h"

namespace {

using drelm::bench::BenchDir;
using drelm::bench::benchInput;

void failingRun(benchmark::State& state, const char* name) {
  BenchDir dir;
  const std::string text = benchInput(name);
  if (text.empty()) {
    state.SkipWithError("the benchmark input cannot be read");
    return;
  }
  drelm::test::writeNamesFile();
  drelm::test::writeInputFile(text);
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  for (auto _ : state) {
    std::int32_t ISTAT = 0;
    drelm::RUNDRV(ISTAT);
    if (ISTAT != 0) {
      state.SkipWithError("the run ended with a fatal status");
      break;
    }
  }
  omp_set_num_threads(threads);
}

void BM_FailingPound9Piles(benchmark::State& state) { failingRun(state, "space9_pound.inp"); }
void BM_FailingPound100Piles(benchmark::State& state) { failingRun(state, "space100_pound.inp"); }

BENCHMARK(BM_FailingPound9Piles)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FailingPound100Piles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
