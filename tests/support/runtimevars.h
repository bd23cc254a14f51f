// The OpenMP runtime's variables of an environment, as the tests tell them.
#pragma once

#include <string>

namespace drelm::test {

// Whether the environment entry E ("NAME=value") is one the OpenMP runtime
// reads: a host or calling program a test starts never takes the test's own
// (the caller's OMP_NUM_THREADS would change its thread counts), only those
// the test gives it.
inline bool runtimeEntry(const char* e) {
  for (const char* prefix : {"KMP_", "OMP_", "GOMP_", "LIBOMP_"})
    if (std::string(e).rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace drelm::test
