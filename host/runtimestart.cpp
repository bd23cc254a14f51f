#include "runtimestart.h"

#include <cstdlib>

#include "model/runtimeenv.h"

namespace {

// Variables by which a user chooses where threads run, or how the runtime
// reads the machine's processors.
const char* const PLACEMENT[] = {"KMP_AFFINITY",  "OMP_PROC_BIND",       "OMP_PLACES",
                                 "GOMP_CPU_AFFINITY", "KMP_HW_SUBSET", "KMP_TOPOLOGY_METHOD",
                                 "KMP_PLACE_THREADS"};
// Variables by which a user asks for a tool, or may bring one in (a
// preloaded library can register itself as the runtime's tool).
const char* const TOOLS[] = {"OMP_TOOL", "OMP_TOOL_LIBRARIES", "LD_PRELOAD"};

template <std::size_t N>
bool anySet(const char* const (&names)[N], const std::function<const char*(const char*)>& env) {
  for (const char* n : names)
    if (env(n) != nullptr) return true;
  return false;
}

}  // namespace

std::vector<std::pair<const char*, const char*>> leanRuntimeSettings(
    const std::function<const char*(const char*)>& env) {
  std::vector<std::pair<const char*, const char*>> out;
  if (!anySet(PLACEMENT, env)) out.emplace_back(drelm::LEAN_TOPOLOGY.name, drelm::LEAN_TOPOLOGY.value);
  if (!anySet(TOOLS, env)) out.emplace_back(drelm::LEAN_TOOL.name, drelm::LEAN_TOOL.value);
  return out;
}

void startRuntimeLean() {
  for (const auto& [name, value] : leanRuntimeSettings([](const char* n) { return std::getenv(n); }))
    setenv(name, value, 0);
}
