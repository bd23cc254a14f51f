// The outcome of a step of the load of a cap pass, whichever part solved it
// (plain Newton, its fallback with a line search, the last attempt).
#pragma once

namespace drelm {

// Converged, failed (the step is halved), or ended (ISTAT set: the run stops).
enum class StepOutcome { Converged, Failed, Ended };

}  // namespace drelm
