// Sums over the piles of a space analysis at the cap origin: the force the
// piles exert on the cap for a cap displacement, and its tangent stiffness.
// Each is a parallel loop over the piles; every pile's contribution goes into
// its own slot and the slots are added in pile order after the loop, so the
// sums are the same bits for any thread count. Also the force sum of either
// model run with the files of an iteration or a reporting pass open.
#pragma once

#include <cstdint>

#include "model/pileclosure.h"

namespace drelm {

// F = sum over the piles of the head forces for the cap displacement U,
// carried to the cap origin. A pile whose evaluation ends with ISTAT set
// contributes nothing. CLOSURE: how the piles' solutions close.
void FVEC(double* F, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE = {});

// K (6 x 6 by columns) = sum over the piles of TF KH TU, KH the head
// stiffness of PILEHK at the head displacement belonging to U. Every pile is
// added whatever ISTAT holds; K is not symmetrised. SCALED: PILEHK's
// difference steps scaled to the head displacements.
void STIFF(double* K, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE = {}, bool SCALED = false);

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

}  // namespace drelm
