// The state of a pass of the cap solution, in parts: the iterate of the step
// in hand, the accepted state and what the report keeps of it, what the
// iterations of a step keep beside the iterate (the bordered system of a
// point of definition, the best state), and the load stepping with its last
// attempt. N cap degrees of freedom (6 or 3).
#pragma once

#include <algorithm>
#include <cstdint>

#include "cap/capconverge.h"
#include "cap/caplast.h"
#include "cap/capwarn.h"
#include "cap/pod.h"
#include "numeric/loadstep.h"

namespace drelm {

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

// What the report takes from the last iteration of a step, as it stood when
// the last step was accepted, so that a later step that failed leaves it
// alone: the pile-head force sum F, the stiffness K (N x N), the auxiliary
// vector, the iteration count and the capacity warnings.
template <int N>
struct AcceptedStep {
  double F[N], K[N * N], aux[2 * N];
  std::int32_t b;
  StepWarnings warnings;
  void save(const double* f, const double* k, const double* a, std::int32_t it) {
    std::copy(f, f + N, F);
    std::copy(k, k + N * N, K);
    std::copy(a, a + 2 * N, aux);
    b = it;
    warnings.save();
  }
  void restore(double* f, double* k, double* a, std::int32_t& it) const {
    std::copy(F, F + N, f);
    std::copy(K, K + N * N, k);
    std::copy(aux, aux + 2 * N, a);
    it = b;
  }
};

// The iterate of a step: where the iterations stand and what they found
// there.
template <int N>
struct StepIterate {
  double U[N] = {};   // the displacement
  double Us[N] = {};  // the step's total, counted from the accepted state
  double dU[N] = {};  // the last increment
  double F[N] = {}, R[N] = {};  // the force and the residual at U
  // K the tangent as solved (symmetrised at the first iteration), Kraw as
  // measured.
  double K[N * N] = {}, Kraw[N * N] = {};
  std::int32_t b = 0;  // the iteration of the step
};

template <int N>
struct CapPass {
  // HOLDS: the last attempt holds the factors of closely spaced piles.
  explicit CapPass(bool HOLDS) : last(HOLDS) {}
  // The iterate of the step in hand; after the stepping, the state reported.
  StepIterate<N> iterate;
  // The accepted state: the displacement of the last accepted step, and
  // what the report keeps of that step.
  double Ua[N] = {};
  AcceptedStep<N> acc{};
  // What the iterations of a step keep beside the iterate: the bordered
  // system with a point of definition, and the best state they passed.
  PointSystem<N> point;
  BestState<N> best;
  // The load stepping of the pass and its last attempt.
  LoadStep ls;
  LastAttempt last;
};

}  // namespace drelm
