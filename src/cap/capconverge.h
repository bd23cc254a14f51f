// The test of convergence of the cap's iterations, with its limits in one
// place: the norms of an increment, the increments of plain Newton settled,
// the full Newton step of the fallback settled, and the balance of the load
// that a settled state must show. The models supply only what differs: how
// they measure a group (their norms) and, for the plane, its nil size.
#pragma once

#include <cstdint>

namespace drelm {

// A state is accepted only where it balances the load of its step: the
// out-of-balance R (N components: 6 space, 3 plane; the forces first, then
// the moments) against the step's load P, the forces against the largest
// force of P (or its largest moment over the group's radius, for moments
// alone), the moments against the largest moment of P or that force scale
// times the group's radius, each within BALANCE_TOL. A nil load (a soil
// movement alone) has nothing to be judged against: the increments decide.
constexpr double BALANCE_TOL = 1.0E-6;
bool balances(const double* R, const double* P, int N);
// The larger of the two ratios above (infinite for a residual that is not
// a number, 0 for a nil load).
double imbalance(const double* R, const double* P, int N);
// The radius of the circle about the cap origin that holds every pile head
// (half a head diameter for one pile at the origin).
double groupRadius(int N);

// Norms of an iteration: increments, totals of the step and largest
// increment component, for the translations (D) and the rotations (R).
struct CapNorms {
  double incD = 0, incR = 0, totD = 0, totR = 0, maxD = 0, maxR = 0;
};
// The norms of a vector of the cap: a group's length (translation and
// rotation) or its largest component, as the model measures them.
using GroupNorm = void (*)(const double* v, double& translation, double& rotation);
// The norms of an increment d against the step total Us, NRM the group
// length and MAX the largest component.
CapNorms capNorms(GroupNorm NRM, GroupNorm MAX, const double* d, const double* Us);
// True when both the translations and the rotations have converged: the
// relative increment within TOLCAP, the increment or the total practically
// nil (at most TINY radians, or TINY inches in either units system), or
// (alternative tolerance) the largest increment within the absolute limits.
bool capConverged(const CapNorms& m, double TINY);
// The length of TINY inches in the run's units.
double nilLength(double TINY);
// Convergence of the fallback at a state U (N components: 6 space, 3 plane)
// whose full Newton step is d, m the norms of d against the step total:
// capConverged, and every component of d within TOLCAP of that component of
// U (or at the round-off of its group), so that a component near zero is
// judged on its own, not against the larger ones.
bool searchConverged(const CapNorms& m, const double* d, const double* U, int N, double TINY);
// As searchConverged, with rotations nil beside the translations (a lateral
// load through the origin on pinned heads of a symmetric group) judged at
// the round-off of the translations over the group's radius: their Newton
// step is round-off that no relative test passes, and the fallback stalls
// there. Such a state is not accepted by the fallback itself (the steps it
// accepted stay as they were); it marks the iterations settled, so that a
// state they passed that balances the load is the step's (BestState).
bool settledAtRoundoff(const CapNorms& m, const double* d, const double* U, int N, double TINY);

// The cap's movement is that of its pile heads: the length of the
// translation its displacement U (N components: 6 space, 3 plane) carries
// to a head (the cap's translation and its rotation about the origin times
// the head's arm), the largest over the piles (the rows of a plane group).
// It is the same in space and plane and wherever the origin lies.
double headMovement(const double* U, int N);
// The length of the longest pile of the group (0 for none).
double longestPile();
// A cap whose pile heads have moved farther than the longest pile is long
// has left everything the piles' curves describe: no state there is an
// answer of the model, and an iteration that gets there has run off.
bool beyondPiles(const double* U, int N);

// The nil size of increments and totals, and after LATE_ITERATIONS
// iterations of a step the larger LATE_NIL: a step that has iterated that
// long settles on a coarser round-off.
constexpr double CAP_NIL = 1.0E-12;
constexpr std::int32_t LATE_ITERATIONS = 40;
constexpr double LATE_NIL = 1.0E-8;

// The convergence test the iterations of a step ask, for a cap of N degrees
// of freedom (6 space, 3 plane) measured by NRM and MAX.
class CapConvergence {
 public:
  CapConvergence(int N, GroupNorm NRM, GroupNorm MAX, double NIL = CAP_NIL, double LATE = LATE_NIL)
      : n(N), nrm(NRM), max(MAX), nil(NIL), late(LATE) {}

  // The norms of an increment d against the step total Us.
  CapNorms norms(const double* d, const double* Us) const { return capNorms(nrm, max, d, Us); }
  // The nil size after iteration B of the step.
  double nilAfter(std::int32_t b) const { return b > LATE_ITERATIONS ? late : nil; }
  // Plain Newton has settled with the increment dU of iteration B against
  // the step total Us (never at the first iteration: it only sets out).
  bool newtonSettled(std::int32_t b, const double* dU, const double* Us) const;
  // The fallback's full Newton step d from U has settled, at its iteration
  // SEARCHED (never at the first: it sets out from the start of the step),
  // iteration B of the step.
  bool searchSettled(int searched, std::int32_t b, const double* d, const double* U, const double* Us) const;
  // As searchSettled, at the round-off of nil rotations (settledAtRoundoff).
  bool roundoffSettled(int searched, std::int32_t b, const double* d, const double* U, const double* Us) const;
  // The out-of-balance R of a settled state against the load P of its step.
  bool balanced(const double* R, const double* P) const;
  // The state U lies beyond the piles (beyondPiles).
  bool beyond(const double* U) const { return beyondPiles(U, n); }

 private:
  int n;
  GroupNorm nrm, max;
  double nil, late;
};

}  // namespace drelm
