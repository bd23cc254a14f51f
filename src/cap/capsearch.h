// Newton with a line search, the fallback of a step: the search along a
// Newton step, its iteration limit and its test of progress.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace drelm {

// The log line that opens the fallback of a step.
void logSearch();
// The log line of a fallback (SEARCH) or of plain Newton with a point of
// definition, which has none, that ended against the length of the piles.
void logAtPileLength(bool SEARCH = true);
// Iterations of the fallback: MAXITC, at most SEARCH_ITERATIONS (a patient
// fallback: MAXITC). Where it converges it takes a handful; where the load
// has no equilibrium (a pile plunging past its capacity) it would only
// wander.
constexpr std::int32_t SEARCH_ITERATIONS = 30;
// The residual at a trial cap displacement Ut into Rt: false when it cannot
// be evaluated (a pile failed).
using TrialResidual = std::function<bool(const double* Ut, double* Rt)>;
// The fraction t of the step d (N components) from U, the tangent K (N x N
// by columns, SIGN = +1 when R = P - F and K = dF/dU, -1 when R = -(P + F))
// and the residual R at U, at which the residual along d has about vanished;
// G0 the residual along d at U (SIGN d . R, the work the step expects). A d
// that does not lead downhill (an indefinite K) is replaced by the diagonal
// step R_i / K_ii. 0 when no trial could be evaluated.
double searchAlong(int N, double SIGN, const double* K, const double* U, double* d, const double* R,
                   const TrialResidual& residualAt, double& G0);
// The fallback gives up when the work its Newton step expects has not fallen
// tenfold over SEARCH_SPAN iterations: it converges fast where it converges.
constexpr int SEARCH_SPAN = 5;
// The patient fallback of a last attempt gives up only when the work has not
// fallen tenfold over PATIENT_SPAN iterations: under loads so small that the
// piles deflect far less than their tolerance, the forces of piles in soft
// clay kink wherever a node's deflection changes sign, and the search
// converges there, but slowly.
constexpr int PATIENT_SPAN = 20;
// The patient fallback also gives up when none of its last PATIENT_SPAN
// iterations came nearer balance than every one before them (BALANCED): its
// work measures the step it takes, and where the Newton step leads nowhere
// downhill (a tangent past the piles' peak) the diagonal step it takes in
// its place may move only components that carry none of the out-of-balance
// load, its work falling while the load stays out of balance for good.
struct SearchProgress {
  int span = SEARCH_SPAN;
  bool balanced = false;  // judged on the balance too
  std::vector<double> G, imbalance;
  // Records the work G and the imbalance M (capconverge's) of the next
  // iteration; true when it has stalled.
  bool stalled(double G, double M);
};

}  // namespace drelm
