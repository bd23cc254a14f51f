// The best state of a step's iterations (the increments settled and the
// balance of the load: capconverge).
#pragma once

#include <algorithm>
#include <cstdint>

#include "cap/capconverge.h"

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

}  // namespace drelm
