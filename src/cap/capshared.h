// Pieces of the cap solution that the space and the plane models share: the
// soil movement of a step, the force sums with their warnings, the iteration
// dump, what the report keeps of the last accepted step, and the records of
// the end of a pass. N is the number of cap degrees of freedom (6 or 3).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/pileclosure.h"
#include "cap/capsearch.h"
#include "numeric/loadstep.h"

namespace drelm {

// The current soil movement is the input movement times the load fraction;
// the node routines apply it as it stands.
void setSoilMovement(double t);

// A force sum over the piles (or rows): F for the cap displacement U, the
// piles' solutions closing as CLOSURE says.
using ForceSum = void (*)(double* F, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE);
// The force sum of an iteration, with the warning scratch file open and the
// capacity warnings of this evaluation switched on.
void sumWithWarnings(ForceSum sum, double* F, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE);
// The force sum of a reporting pass, with the per-pile scratch file open for
// the result tables (the forces themselves are not kept).
void reportingSum(ForceSum sum, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE);
// The print level and node step of the current results for the tables.
void storePrintLevel();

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

// The stiffness-estimation check of a pass with SESTAT > 0 at the cap
// displacement U: logs the computed and target deflections; false (and the
// status "target off") when the target is still off, true when the pass goes
// on to write the equivalent stiffness matrix.
bool targetDeflectionMet(const double* U, int N);
// The equivalent stiffness matrix K (N x N by columns) on the pass file.
void writeEquivalentStiffness(const double* K, int N);
// The pass of a stiffness estimation that ends the load-factor search
// (SESTAT > 0): false when there is none. Else, once the target is met, the
// matrix K, the reporting sum SUM at U and the per-pile (per-row) block
// WRITER on the pass file, and the case completed; a sum that fails
// (ISTAT) ends the run with nothing more written. True then, and the
// reporting phase is over either way.
bool targetDeflectionPass(ForceSum SUM, void (*WRITER)(), const double* K, const double* U, int N,
                          std::int32_t& ISTAT, PileClosure CLOSURE);

}  // namespace drelm
