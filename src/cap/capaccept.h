// Acceptance of a state of the cap: the increments of its iterations settled
// within the tolerances, and the load of its step balanced.
#pragma once

#include <algorithm>
#include <cstdint>

namespace drelm {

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

// The state of a step's iterations (plain Newton and its fallback) that
// balanced the load best: U, the step total Us and the tangent K there. A
// pile solution closes on an absolute tolerance, so where the deflections
// are of its size (small loads) the piles' forces jump where a solution
// closes at another iteration: Newton swings across the jump with
// increments that vanish, at states out of balance. A state it passed on
// the way that balances the load is the step's.
template <int N>
struct BestState {
  double measure = 0;  // imbalance of the state; 0 before any
  bool valid = false;
  bool settled = false;  // the increments vanished (or the rotations' Newton step is
                         // round-off) at a state out of balance
  double U[N], Us[N], K[N * N];
  void start() { valid = settled = false; }
  void offer(const double* u, const double* us, const double* R, const double* P, const double* k) {
    bool loaded = false;
    for (int i = 0; i < N; ++i) loaded = loaded || P[i] != 0.0;
    const double m = imbalance(R, P, N);
    // A nil load is judged by the increments alone.
    if (!loaded || (valid && !(m < measure))) return;
    valid = true;
    measure = m;
    std::copy(u, u + N, U);
    std::copy(us, us + N, Us);
    std::copy(k, k + N * N, K);
  }
  // Only where the iterations settled out of balance (not where they ran
  // out or met a singular tangent), and the state balances.
  bool balanced() const { return settled && valid && measure <= BALANCE_TOL; }
};

}  // namespace drelm
