// Equilibrium of the rigid pile cap of a plane analysis for one analysis
// pass: load stepping with Newton iterations on the vertical and horizontal
// translations and the rotation of the cap, a tangent measured by central
// differences of the force sum, then the records and result tables.
#pragma once

#include <cstdint>

namespace drelm {

// ISCOMB 0 a load case, 1 a combination; KPYOUT receives the p-y listing
// word on entry. PCAP: the full load at the cap origin (never changed).
// PPOD, UPOD, XPOD, KPOD: loads, displacements (imposed in full), the point
// (vertical, horizontal) and the kinds (0 displacement given) at the point
// of definition. FLDOUT, UCPOUT: load and displacement of a
// target-deflection pass. Outcome through ISTAT, KPILST, SESTAT and the case
// status line.
void CAPEQ2D(const std::int32_t& ISCOMB, std::int32_t& KPYOUT, std::int32_t& ISTAT, double* FLDOUT,
             double* UCPOUT, const double* PCAP, const double* PPOD, const double* UPOD, const double* XPOD,
             const std::int32_t* KPOD);

}  // namespace drelm
