// Factors of closely spaced piles in the cap solutions: the rules that give
// them for a cap displacement, of the space cap and of the plane cap.
#pragma once

#include <vector>

namespace drelm {

// A translation of the cap counts as nil beside its rotation when it is at
// most NIL_SWAY times the largest sideways movement the rotation gives a
// pile head.
constexpr double NIL_SWAY = 1.0E-6;

// The factors GRPPF and GRPYF of every pile for the cap displacement U
// (six components) under the full load P0:
// - a given direction (options 3 and 4): for movement along it;
// - otherwise, where the cap translates sideways: for movement along that
//   translation, the same direction for every pile;
// - where its sideways translation is nil beside its rotation: each pile
//   for its own movement by the rotation, so that no direction is picked
//   (a pile the rotation moves by no more than the iterations resolve
//   takes the mean of the four senses along Y and Z);
// - where its sideways translation is one the iterations cannot resolve
//   (swayUnresolved), none or round-off: as above for the load in place of
//   the displacement (its horizontal force for the translation, its torque
//   over the group's radius squared for the rotation), else along the
//   horizontal force, of option 1 for its senses; with no horizontal force
//   either, computed factors (option 1) take for each pile the mean of its
//   factors for the four senses along Y and Z, and given ones (option 2)
//   those along Y. So no sense or direction comes from round-off: a nearly
//   symmetric group gets nearly the symmetric answer.
void capFactorsAt(const double* U, const double* P0);

// A copy of the group factors of piles 1 .. NPILE, all that the rule sets:
// the tables are sized for the largest group, and a small group's step
// should not copy them whole.
class PileFactorsCopy {
 public:
  void take();           // from the group factors
  void putBack() const;  // into them
  bool taken() const { return taken_; }

 private:
  std::vector<double> v_;  // the piles' entries, table after table
  bool taken_ = false;
};

// A movement of a cap of at most NIL_MOVEMENT (in, or its length in m) is
// none: the round-off of a state that does not move, which must not pick
// the factors (a plane cap's horizontal displacement; the sideways movement
// of a pile head by a space cap's rotation).
constexpr double NIL_MOVEMENT = 1.0E-12;

// The length of the cap's movement U (N components: 6 space, 3 plane): the
// larger of its translation and of its rotation over the group's radius.
double capMovement(const double* U, int N);

// The largest movement the iterations of a cap that moves by MOVED
// (capMovement) cannot resolve: the case's tolerance of MOVED, at least a
// nil movement.
double unresolvedBelow(double MOVED);

// True when a sideways movement SWAY of a cap that moves by MOVED
// (capMovement) is one its iterations cannot resolve: within the case's
// tolerance of the cap's own movement, or a nil movement. Such a sway has
// no sense: of a group symmetric about the load it is round-off, whose
// sign would pick the factors of one side.
bool swayUnresolved(double SWAY, double MOVED);

// The sense (+1.0 or -1.0) of the movement that computed factors of a plane
// cap are taken for: that of its horizontal displacement UY, of the
// horizontal load PY where that sway is one the iterations cannot resolve
// beside the cap's movement MOVED (capMovement); 0.0 where neither gives
// one.
double planeSense(double UY, double PY, double MOVED);

// The factors GRPPF and GRPYF of the rows of a plane cap, when they are
// computed for the cap's movement (option 1), for the sense of that
// movement, and each row the mean of those of the two senses where there
// is none; given factors and those of a defined direction stand. Those of
// each sense are computed once, when first wanted, and put in place
// whenever the sense changes.
class PlaneFactors {
 public:
  // UY, PY and MOVED as for planeSense.
  void at(double UY, double PY, double MOVED = 0.0);

 private:
  PileFactorsCopy of_[3];  // towards +Y, towards -Y, no sense
};

}  // namespace drelm
