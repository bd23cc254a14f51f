// The case status lines of the cap solutions (unit 19), and how a pass
// ends: failed, or reporting its last accepted step.
#pragma once

#include "numeric/loadstep.h"

namespace drelm {

// Case status lines (unit 19).
void statusCompleted();                  // "    1 ANALYSIS COMPLETED"
void statusPartial(double Tp);           // "    2 SOLUTION AT ... % OF THE TOTAL LOAD"
void statusNoCapConvergence();           // "    3 NO CONVERGENCE ON PILE CAP"
void statusNoPileConvergence();          // "    6 NO CONVERGENCE ON PILES   "
void statusSingular();                   // "    7 SINGULAR STIFFNESS MATRIX "
void statusTargetOff();                  // "    10 ANALYSIS COMPLETED"

// The outcome of the load stepping: true when the pass failed (no
// convergence of the piles or the cap, a singular matrix, or a first step
// that never converged) before any step was accepted; the case status line,
// the records of a unit-load point (failureRecords) and the estimation state
// are then written. A pass that stopped after accepted steps has the result
// of the last of them (the reason is written, and false returned), except
// a failed pass of the target-deflection search.
bool passFailed(const LoadStep& ls, void (*failureRecords)());
// The pass stopped after accepted steps and reports the last of them (the
// case of passFailed that returns false with the reason written): its
// capacity warnings are then those of that step, not of the step that failed.
bool reportsAcceptedStep(const LoadStep& ls);

}  // namespace drelm
