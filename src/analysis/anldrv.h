// The analysis driver: every load case, then every load combination.
#pragma once

#include <cstdint>

namespace drelm {

void ANLDRV(std::int32_t& KPYOPT, std::int32_t& ISTAT);

// Whether the input read has a load case or combination that the run
// analyses (one it does not skip), and whether those are plate passes.
bool passesAhead();
bool platePassesAhead();

}  // namespace drelm
