/*
 * Defines the node tables and the helpers that place nodes: one snaps a depth onto a nearby layer
 * boundary, the other gives the spacing between a pile's nodes.
 */
#include "model/nodes.h"

#include <algorithm>
#include <cmath>

#include "model/model.h"
#include "model/tables.h"

namespace drelm {

DRELM_ZERO_TABLE(PILENODE_T, PILENODE);
DRELM_ZERO_TABLE(LAYNODE_T, LAYNODE);
DRELM_ZERO_TABLE(SMVPIL_T, SMVPIL);

double onLayerBoundary(double X, double TOL) {
  // Only the first MAXLYR layers are searched; the first boundary within TOL is returned.
  const int nl = std::min<int>(SOILCOM.NLAYER, MAXLYR);
  for (int L = 1; L <= nl; ++L)
    for (const double b : {SOILCOM.LTOP(L), SOILCOM.LBOT(L)})
      if (std::fabs(X - b) <= TOL) return b;
  return X;
}

double nodeDepthStep(int p) {
  const double dx = PILEPROP.DXINC(PILEAR.PROPOFPILE(p));
  // With IBATAD 1 the step is shortened by the cosine of the batter PBATT; a DXINC of 1.0 at 0.5
  // rad gives about 0.878.
  return RUNCTL.IBATAD == 1 ? dx * std::cos(PILEAR.PBATT(p)) : dx;
}

}  // namespace drelm
