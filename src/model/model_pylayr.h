// Per-pile layer results of the p-y criteria: the equivalent depth of the
// top of each lower layer and the cumulative ultimate resistance of each layer.
#pragma once

#include <cstdint>

#include "model/farray.h"
#include "model/model_run.h"

namespace drelm {

constexpr int MAXPYL = 40;  // layer slots of the per-pile layer results

// The loading kinds that give a layer a different equivalent depth: the
// cyclic criteria reduce the resistance of the layers above it and take
// curves of their own below, so a static and a cyclic case each keep theirs.
constexpr int LOAD_CYCLIC = 1;
constexpr int LOAD_STATIC = 2;
constexpr int NLOADKIND = 2;

// The loading kind of the case now analysed (KSTCYC: 1 static, 0 cyclic).
inline int caseLoadingKind() { return CURCTL.KSTCYC == 0 ? LOAD_CYCLIC : LOAD_STATIC; }

struct PYLAYR_T {
  // Equivalent depth of the top of layer L for pile p under each loading
  // kind, below the ground line; a value below 1.0E-6 marks an entry still
  // to be computed. Computed once per kind: it depends on nothing else that
  // changes from one case to the next.
  PileArray3<double, MAXPIL1, MAXPYL, NLOADKIND> EQDEPK;
  // Cumulative ultimate lateral resistance of layer L along pile p.
  PileArray2<double, MAXPIL1, MAXPYL> CUMPU;

  // The equivalent depth of layer L of pile p under the loading kind of the
  // case now analysed.
  double& EQDEP(int p, int L) { return EQDEPK(p, L, caseLoadingKind()); }
  double EQDEP(int p, int L) const { return EQDEPK(p, L, caseLoadingKind()); }
};
extern PYLAYR_T PYLAYR;

}  // namespace drelm
