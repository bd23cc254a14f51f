// Breaks of the rules that put an input value (a strength, a friction angle,
// a unit weight, a width) into one range or another. Engineers type the
// round value a rule names; on its way to the rule it is converted (lb/ft^2
// to lb/in^2, degrees to radians and back) and may arrive a few units of the
// last place to either side, and the same break printed to four figures in
// the other units system (23.94 kPa for 500 lb/ft^2) lies some millionths
// away. Such a value lies on the break, and lands in the range the rule's
// words give the break. BREAK_REL, relative to the break, holds both and
// stays below any step an engineer means (35.999 against 36 degrees is
// 2.8E-5).
#pragma once

#include <cmath>
#include <numbers>

namespace drelm::brk {

inline constexpr double BREAK_REL = 1.0E-5;

// x lies on the break b.
inline bool on(double x, double b) { return std::fabs(x - b) <= BREAK_REL * std::fabs(b); }
// x at or above b: b opens the upper range ("below b", "b and above").
inline bool atOrAbove(double x, double b) { return x > b || on(x, b); }
inline bool below(double x, double b) { return !atOrAbove(x, b); }
// x above b and not on it: b closes the lower range ("up to b", "above b").
inline bool above(double x, double b) { return x > b && !on(x, b); }
inline bool atOrBelow(double x, double b) { return !above(x, b); }

// An angle in radians in degrees, for the choice of a range: x 180, then / pi.
inline double degreesOf(double rad) { return rad * 180.0 / std::numbers::pi; }

}  // namespace drelm::brk
