// The check of the OpenMP runtime that every run makes before it starts:
// where nothing of the runtime is set it needs no child process; where a
// variable is set that no earlier check of the process passed, a child
// starts the runtime, forms its teams and ends it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "run/runtimecheck.h"
#include "run/runtimesurroundings.h"

extern char** environ;

namespace {

bool never() { return false; }

// The runtime's variables of the benchmark's environment, out of it for the
// benchmark's length.
class WithoutRuntimeVariables {
 public:
  WithoutRuntimeVariables() {
    for (char** v = environ; *v; ++v) {
      const std::string e(*v);
      for (const char* prefix : {"KMP_", "OMP_", "GOMP_", "LIBOMP_"})
        if (e.rfind(prefix, 0) == 0) kept_.emplace_back(e.substr(0, e.find('=')), e.substr(e.find('=') + 1));
    }
    for (const auto& [name, value] : kept_) unsetenv(name.c_str());
  }
  ~WithoutRuntimeVariables() {
    for (const auto& [name, value] : kept_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> kept_;
};

void BM_RuntimeCheckNothingSet(benchmark::State& state) {
  const WithoutRuntimeVariables clean;
  const std::string unlike = drelm::unlikeTheTests(drelm::runtimeSurroundings());
  if (!unlike.empty()) {
    state.SkipWithError(("the runtime of this process starts unlike the tests': " + unlike).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(drelm::checkRuntime(never).passed());
}
BENCHMARK(BM_RuntimeCheckNothingSet)->Unit(benchmark::kMicrosecond);

// A thread count set, another one each time: every check has its child.
void BM_RuntimeCheckInAChild(benchmark::State& state) {
  const WithoutRuntimeVariables clean;
  int k = 0;
  for (auto _ : state) {
    setenv("OMP_NUM_THREADS", ++k % 2 ? "2" : "3", 1);
    if (!drelm::checkRuntime(never).passed()) state.SkipWithError("the check failed");
  }
  unsetenv("OMP_NUM_THREADS");
}
BENCHMARK(BM_RuntimeCheckInAChild)->Unit(benchmark::kMillisecond);

}  // namespace
