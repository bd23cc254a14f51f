// The state of a pass of the cap solution, in parts: the iterate of the step
// in hand, the accepted state and what the report keeps of it, what the
// iterations of a step keep beside the iterate (the bordered system of a
// point of definition, the best state), and the load stepping with its last
// attempt. N cap degrees of freedom (6 or 3).
#pragma once

#include <cstdint>

#include "cap/capaccept.h"
#include "cap/capshared.h"
#include "cap/caplast.h"
#include "cap/pod.h"
#include "numeric/loadstep.h"

namespace drelm {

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
