// The pass file (unit 23): the equivalent stiffnesses of the pass that ends
// the load-factor search of an estimation point, written by the cap solution
// and read back before the equivalent cap stiffness of the point is built;
// the check of the target deflection that decides whether a pass is that one.
#pragma once

#include <cstdint>

#include "model/nodes.h"
#include "model/farray.h"
#include "model/model_run.h"
#include "cap/capsum.h"

namespace drelm {

// Results of the last pass read back from the pass file.
struct PASRES_T {
  FArray<double, MAXPIL1> PASPAX;  // axial load at the pile head
  FArray<double, MAXPIL1> PASKAX;  // axial stiffness of the pile head
  FArray<double, MAXPIL1> PASKTR;  // torsional stiffness of the pile head (space)
  // Lateral soil spring of node n (n = 1 the head): the equivalent soil
  // stiffness per length times the node's share of the pile length.
  FArray2<double, MAXPIL1, MAXNOD> PASNOD;
};
extern PASRES_T PASRES;

// Space analysis: per pile the pile-top equivalent stiffnesses and the
// lateral springs along the pile, from EQSTIF, to the open pass file.
void EQSTIFWR();
// Plane analysis: the same per row, without the torsional and the second
// lateral stiffness.
void EQKWR2D();

// Reads the pass file into PASRES: the case line, the matrix heading and
// the NDOF matrix rows are skipped, then every pile's block. The numbers are
// read as written, whatever their width. Returns false when the file cannot
// be opened or ends before the last pile; what was not read is 0.
bool PASSRD();

// Next load factor SEFACT of the target-deflection search from the history
// of (displacement, factor) pairs: 0 for an empty history, the secant through
// the origin for one pair, else interpolation (extrapolation beyond the
// ends) between the two pairs that bracket the target, the history kept
// sorted by factor.
void FACPRED();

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
