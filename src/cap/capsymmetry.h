// Groups mirror-symmetric about a vertical plane through the cap origin,
// under a load that respects it: the planes (capmirror.h) a pass is solved
// as symmetric about, found from the input.
#pragma once

#include <cstdint>
#include <string>

#include "cap/capmirror.h"

namespace drelm {

// Positions, lengths, loads and the group's data agree with their mirror
// images within MIRROR_TOL of their scale (the group's radius for lengths,
// the largest value of a kind for the others): far above the round-off of
// the input's conversion to internal units, so that English and SI decide
// alike, and far below any asymmetry that moves the answer. The pile axes
// agree within MIRROR_AXIS_TOL, a direction cosine (some 6E-8 degrees).
constexpr double MIRROR_TOL = 1.0E-9;
constexpr double MIRROR_AXIS_TOL = 1.0E-9;

// The planes about which the group alone is symmetric (N cap degrees of
// freedom: 6 space, 3 plane): every pile (row) has a mirror image in the
// group, itself where it stands on the plane, with the mirrored head and
// axis and the same data otherwise (connections, springs, property, curve
// and set numbers, axial factor, ground line, pile count and spacing, the
// given factors of closely spaced piles), the distributed loads of the pass
// in place (DLNODE) mirrored too, and no soil movement across the plane.
// Only the CANDIDATES are looked at. In space analysis one plane alone
// leaves the cap free to turn about an axis in it: mirrored piles then
// twist in opposite senses, and their torque-rotation curves must be odd.
unsigned groupMirrors(int N, unsigned candidates = MIRROR_XZ | MIRROR_XY);

// Whether a pass is given at a point and, where it is, in the cap's order
// of N components: the point XPOD (x, y and in space z), and per component
// whether its displacement is given (KPOD 0) and that displacement UPOD.
struct GivenPoint {
  bool given = false;
  const double* XPOD = nullptr;
  const std::int32_t* KPOD = nullptr;
  const double* UPOD = nullptr;
};

// The planes about which a pass under the full load P0 (N components, the
// forces first) is solved as symmetric: those of the group whose
// antisymmetric load components are nil beside the load. A pass given at a
// POINT is so only about a plane the point lies on, where
// it gives no displacement across the plane or out of it (each nil beside
// the largest it gives, a rotation times the group's radius): its given
// loads are then carried to the origin without such components, and the
// constraint of each given displacement bears only on the components the
// plane holds or only on the others.
unsigned passMirrors(const double* P0, int N, const GivenPoint& POINT);

// The words of the echo for the planes: "THE X-Z PLANE", "THE X-Y PLANE",
// "THE X-Y AND X-Z PLANES", and in plane analysis "THE VERTICAL THROUGH THE
// CAP ORIGIN".
std::string mirrorWords(unsigned planes, int N);

}  // namespace drelm
