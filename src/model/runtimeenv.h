// Values of the OpenMP runtime's environment that it cannot take.
#pragma once

#include <functional>
#include <string>

namespace drelm {

// A variable of the environment that the OpenMP runtime reads when it
// starts, and why its value cannot be taken: the runtime would end the
// process on it, hang, or read a count that is no count (a thread count
// "1e3", "-1", "" or 99999999999), or the engine's threads could not run in
// it (a stack below the least they need). Empty VARIABLE: none.
struct RuntimeEnvProblem {
  std::string variable;
  std::string value;  // as shown: control characters as escapes ("\n")
  std::string why;
  explicit operator bool() const { return !variable.empty(); }
};

// The most threads a level of OMP_NUM_THREADS may ask for: the runtime sizes
// its tables by the count (10^8 exhausts the memory, 2^31 ends the process),
// and the engine never runs more threads than the processors.
constexpr long long MAX_THREAD_REQUEST = 100000;
// The least stack of a loop thread, in bytes: the pile solutions keep their
// work arrays on it.
constexpr long long MIN_THREAD_STACK = 1LL << 20;
// The largest gap between the threads' stacks (KMP_STACKOFFSET), in bytes.
constexpr long long MAX_STACK_OFFSET = 1LL << 20;
// The largest alignment of the runtime's own allocations (KMP_ALIGN_ALLOC)
// its allocator takes, in bytes.
constexpr long long MAX_ALLOC_ALIGNMENT = 1LL << 14;

// The first variable that ENV (a lookup of the environment) holds with a
// value the runtime cannot take; empty when there is none.
RuntimeEnvProblem runtimeEnvProblem(const std::function<const char*(const char*)>& env);

// The most threads the runtime lets the whole process have at once
// (KMP_DEVICE_THREAD_LIMIT, or the older KMP_ALL_THREADS), which no call
// of the runtime reports; 0 when ENV sets none. Above it the runtime forms
// a smaller team than asked for, and says so on standard error.
int runtimeDeviceThreadLimit(const std::function<const char*(const char*)>& env);

}  // namespace drelm
