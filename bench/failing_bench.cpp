// Whole runs of cases that fail anyway: a pound on 9 and on 100 battered
// piles in stiff clay, both ending "3 NO CONVERGENCE ON PILE CAP" after the
// cap's last attempt. On one thread, so that the time is the work done; the
// last attempt is bounded by the work of the stepping before it, and these
// runs show what that bound costs.
#include <benchmark/benchmark.h>

#include "benchrun.h"

namespace {

using drelm::bench::runsOnOneThread;

void BM_FailingPound9Piles(benchmark::State& state) { runsOnOneThread(state, "space9_pound.inp"); }
void BM_FailingPound100Piles(benchmark::State& state) { runsOnOneThread(state, "space100_pound.inp"); }

BENCHMARK(BM_FailingPound9Piles)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FailingPound100Piles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
