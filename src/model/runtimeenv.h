// Values of the OpenMP runtime's environment that no run can take, found
// without starting the runtime.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace drelm {

// A variable of the environment that the OpenMP runtime reads when it
// starts, and why its value cannot be taken: the runtime would hang on it or
// take the memory of the machine (a thread count "0x10" or 99999999999),
// misread a count ("1e3", "-1", ""), take the stop signals from the run, or
// wait at the open of a processor description that is no regular file.
// Whatever else the runtime cannot take is found by starting it (the check
// of the runtime, run/runtimecheck.h). Empty VARIABLE: none.
struct RuntimeEnvProblem {
  std::string variable;
  std::string value;  // as shown: control characters as escapes ("\n")
  std::string why;
  explicit operator bool() const { return !variable.empty(); }
};

// The most threads a level of OMP_NUM_THREADS may ask for, and the most
// nesting levels of the runtime's kept teams: the runtime sizes its tables
// by them (10^8 takes the memory of the machine, 2^31 ends the process),
// and the engine never runs more threads than the processors.
constexpr long long MAX_THREAD_REQUEST = 100000;

// The first variable that ENV (a lookup of the environment) holds with a
// value the runtime cannot take; empty when there is none.
RuntimeEnvProblem runtimeEnvProblem(const std::function<const char*(const char*)>& env);

// The most threads the runtime lets the whole process have at once
// (KMP_DEVICE_THREAD_LIMIT, or the older KMP_ALL_THREADS), which no call
// of the runtime reports; 0 when ENV sets none. Above it the runtime forms
// a smaller team than asked for, and says so on standard error.
int runtimeDeviceThreadLimit(const std::function<const char*(const char*)>& env);

// The settings the command-line host starts the runtime with, each only
// where the user set nothing of its concern (host/runtimestart.h): with
// them the runtime does less than by default, taking the processors as a
// flat list instead of learning their topology, and looking for no tool.
struct RuntimeSetting {
  const char* name;
  const char* value;
};
inline constexpr RuntimeSetting LEAN_TOPOLOGY{"KMP_TOPOLOGY_METHOD", "flat"};
inline constexpr RuntimeSetting LEAN_TOOL{"OMP_TOOL", "disabled"};

// The variables of ENVIRON (NAME=value entries, null-ended) that the runtime
// reads, as NAME="value" (the value shown on one line), in their order there:
// those of the runtime's own names (KMP_, OMP_, GOMP_, LIBOMP_, its tracing
// library's INTEL_ITTNOTIFY and INTEL_LIBITTNOTIFY), NLSPATH, where it looks
// for the catalog of its messages, and LD_PRELOAD, which may bring it a tool.
std::vector<std::string> runtimeVariablesSet(char* const* environ);

}  // namespace drelm
