// What a stiffness pass keeps of a converged pile solution for the
// equivalent cap stiffness: the axial and torsional stiffness of the head
// and the lateral spring of every node, each the secant of the pile's state.
// A displacement below 1E-14 has no secant: the head curve's slope through
// the origin, and a node's spring at a deflection of 1E-14 (the initial
// modulus of its curve, multipliers included), stand in, so that a pile at
// rest is as stiff as it is under the slightest load.
#pragma once

#include <cstdint>

#include "pile/llp.h"
#include "soil/pysoil.h"

namespace drelm {

// The relative deflections r.YREL of pile p (property t) given, the node
// springs at 1E-14 in r.ESMALL at the nodes where YREL is below 1E-14, from
// the p-y curves with SPRINGS (may be null) or, for a pile with its own
// curves by depth, from r.ESOIL, which they give there already. False when
// the p-y evaluation set ISTAT.
bool smallDeflectionSprings(int p, std::int32_t t, LLPRES& r, PySprings* SPRINGS, std::int32_t& ISTAT);

// EQSTIF of space pile p: the axial head force PX and torque TX, the head
// displacement ULOC in pile axes and the springs of the converged solution r
// (r.YREL and r.ESMALL set).
void storeEquivalentSpace(int p, double PX, double TX, const double* ULOC, const LLPRES& r);

// EQSTIF of plane row p, without the torsion and the second direction.
void storeEquivalentPlane(int p, double PX, const double* ULOC, const LLPRES& r);

}  // namespace drelm
