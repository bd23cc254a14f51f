// Whole runs of groups past their capacity, on one thread, whose stepping
// stops short where the load balances only with the pile heads moved
// farther than the piles are long. Plain Newton used to wander there to
// kilometres before a bound of a thousand pile lengths ended it; each run
// must take at most twice the time of the build 5c31794, whose CPU seconds
// for the same input (user and system, the least of three runs of its host
// on one thread, on the machine these were written on) each benchmark
// names. The counter "x5c31794" is the CPU time of an iteration over that
// figure.
#include <benchmark/benchmark.h>

#include <ctime>

#include "benchrun.h"

namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1.0E-9 * static_cast<double>(t.tv_nsec);
}

void pastCapacityRun(benchmark::State& state, const char* name, double before) {
  const double start = cpuSeconds();
  drelm::bench::runsOnOneThread(state, name);
  if (state.error_occurred() || state.iterations() == 0) return;
  const double each = (cpuSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["x5c31794"] = each / before;
}

// A 3 x 4 group, its outer rows battered, at 1.05 times its rough capacity:
// it completed in SI at 155 m, its piles 22.6 m long, and stops at 93.75 %
// in both units. 5c31794: 0.49 s (English), 0.43 s (SI).
void BM_PastCapacity3x4English(benchmark::State& s) {
  pastCapacityRun(s, "../tests/data/past_capacity_3x4_en.inp", 0.49);
}
void BM_PastCapacity3x4SI(benchmark::State& s) { pastCapacityRun(s, "../tests/data/past_capacity_3x4_si.inp", 0.43); }
// A pinned 4 x 4 group battered radially at 1.2 times its capacity: plain
// Newton ran to thousands of inches in every failing step, and the last
// attempt repeated them. 5c31794: 10.13 s.
void BM_PastCapacity4x4SI(benchmark::State& s) { pastCapacityRun(s, "past_capacity_4x4_si.inp", 10.13); }
// A pinned 5 x 5 group battered along Y at 1.3 times its capacity: its last
// attempt, on the dearer closure, is the run's longest. 5c31794: 0.85 s.
void BM_PastCapacity5x5English(benchmark::State& s) { pastCapacityRun(s, "past_capacity_5x5_en.inp", 0.85); }
// Two plane rows of two piles at 1.5 times their capacity. 5c31794: 0.09 s.
void BM_PastCapacityRowsEnglish(benchmark::State& s) { pastCapacityRun(s, "past_capacity_rows_en.inp", 0.09); }

BENCHMARK(BM_PastCapacity3x4English)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastCapacity3x4SI)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastCapacity4x4SI)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastCapacity5x5English)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PastCapacityRowsEnglish)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
