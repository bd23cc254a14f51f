// The outcome of an evaluation of a cap model and of a step of the load of a
// cap pass, whichever part solved the step (plain Newton, its fallback with a
// line search, the last attempt).
#pragma once

namespace drelm {

// Done (the state is there; the step converged), failed (a pile failed, or
// the step did not converge: it is halved), or ended (ISTAT set: the run
// stops).
enum class StepOutcome { Done, Failed, Ended };

}  // namespace drelm
