// The stepping of the load of a cap pass: a step that failed is halved,
// down to the smallest increment and one step to the full load, or the
// stepping gives up. The soil movement follows the fraction of the load.
#pragma once

#include <cstdint>

#include "cap/caplast.h"
#include "cap/stepoutcome.h"
#include "numeric/loadstep.h"

namespace drelm {

// The current soil movement is the input movement times the load fraction;
// the node routines apply it as it stands.
void setSoilMovement(double t);

// A step that did not converge: the increment is halved, down to the
// smallest increment, then (where no pile failed) one step to the full load
// is tried; when the stepping gives up the warning is written, unless the
// outcome the pass ends with (ENDING: that of the step, or of the give-up
// before a last attempt that took no step) is a singular matrix.
void failStep(LoadStep& ls, std::int32_t ENDING);

// The stepping ends at once with a step that failed, the warning as in
// failStep.
void endStepping(LoadStep& ls, std::int32_t ENDING);

// What the stepping asks of a pass.
class SteppedPass {
 public:
  virtual ~SteppedPass() = default;
  // The step of ls solved from the last accepted state.
  virtual StepOutcome solveStep(const LoadStep& ls) = 0;
  // The step is taken, or the pass goes back to the last accepted state.
  virtual void accept() = 0;
  virtual void reject() = 0;
  // The stepping would give up at the step of ls: a last attempt is due.
  virtual bool lastAttemptDue(const LoadStep& ls) const = 0;
  // After each step.
  virtual void stepEnds(const LoadStep&) {}
};

// The load stepping of a pass from ls (started) till the full load is
// carried or the stepping gives up, with the last attempt LAST where it
// would give up the first time: false when the run ends (ISTAT set).
bool stepLoad(LoadStep& ls, SteppedPass& pass, LastAttempt& last);

}  // namespace drelm
