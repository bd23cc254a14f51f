// The state of a pass of the cap solution: the displacements (current,
// accepted and the step's total), the force, residual and tangent of the
// last iteration, the bordered system of a point of definition, the best
// state of the step, what the report keeps of the last accepted step, the
// load stepping and the last attempt. N cap degrees of freedom (6 or 3).
#pragma once

#include <cstdint>

#include "cap/capaccept.h"
#include "cap/capshared.h"
#include "cap/caplast.h"
#include "cap/pod.h"
#include "numeric/loadstep.h"

namespace drelm {

template <int N>
struct CapPass {
  // HOLDS: the last attempt holds the factors of closely spaced piles.
  explicit CapPass(bool HOLDS) : last(HOLDS) {}
  double U[N] = {}, Ua[N] = {}, Us[N] = {}, dU[N] = {}, F[N] = {}, R[N] = {};
  // K the tangent as solved (symmetrised at the first iteration), Kraw as
  // measured.
  double K[N * N] = {}, Kraw[N * N] = {};
  PointSystem<N> point;  // with a point of definition
  std::int32_t b = 0;  // iteration of the step
  BestState<N> best;
  AcceptedStep<N> acc{};
  LoadStep ls;
  LastAttempt last;
};

}  // namespace drelm
