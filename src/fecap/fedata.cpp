#include "fecap/fedata.h"

#include "model/tables.h"

namespace drelm {

// Reset with the other tables at the start of a run: nothing of an earlier
// run's plate is read.
DRELM_TABLE(FESOLV_T, FESOLV);

void PlateArrays::allocate() {
  allocateDeck();
  allocateElements();
}

void PlateArrays::allocateElements() {
  const FESOLV_T& F = FESOLV;
  StopPoll stop;
  ELRHS.alloc(stop, F.NEVAB, F.NELEM);
  ELSTIF.alloc(stop, F.NEVAB, F.NEVAB, F.NELEM);
}

void PlateArrays::allocateDeck() {
  const FESOLV_T& F = FESOLV;
  StopPoll stop;
  const long nd = F.NDOFN, np = F.NPOIN, ne = F.NELEM;
  NODXY.alloc(stop, F.NDIME, np);
  MATPRP.alloc(stop, F.NPROP, F.NMATS);
  FIXVAL.alloc(stop, nd, F.NVFIX);
  FIXNOD.alloc(stop, F.NVFIX);
  FIXCOD.alloc(stop, nd, F.NVFIX);
  NLVAL.alloc(stop, nd, F.NNLOD);
  NLNOD.alloc(stop, F.NNLOD);
  NSVAL.alloc(stop, nd, F.NNSTI);
  NSNOD.alloc(stop, F.NNSTI);
  DLDVAL.alloc(stop, nd, F.NDLOD);
  DLELM.alloc(stop, F.NDLOD);
  DSVAL.alloc(stop, nd, F.NDSTI);
  DSELM.alloc(stop, F.NDSTI);
  CLVAL.alloc(stop, nd, F.NCLOD);
  CLPNT.alloc(stop, F.NDIME, F.NCLOD);
  CLELM.alloc(stop, F.NCLOD);
  CSVAL.alloc(stop, nd, F.NCSTI);
  CSPNT.alloc(stop, F.NDIME, F.NCSTI);
  CSELM.alloc(stop, F.NCSTI);
  EDLVAL.alloc(stop, 3, F.NELOD);
  EDLINT.alloc(stop, 3, F.NELOD);
  EDSVAL.alloc(stop, 3, F.NESTI);
  EDSINT.alloc(stop, 3, F.NESTI);
  PHPNT.alloc(stop, F.NDIME, F.NCTSTI);
  PHELM.alloc(stop, F.NCTSTI);
  ASDIS.alloc(stop, nd, np);
  DSDIS.alloc(stop, nd, np);
  TSDIS.alloc(stop, nd, np);
  RHSVEC.alloc(stop, nd, np);
  NODSTR.alloc(stop, F.NSTRE, np);
  NODWGT.alloc(stop, np);
  ELNOD.alloc(stop, F.NNODE, ne);
  ELMAT.alloc(stop, ne);
  NODLAB.alloc(stop, np);
  ELLAB.alloc(stop, ne);
}

void platePileAxes(double (&T)[36]) {
  for (double& t : T) t = 0.0;
  const auto at = [&](int i, int j) -> double& { return T[(i - 1) + 6 * (j - 1)]; };
  // The deflection is along -X; the slope dUZ/dx (x = Z) is minus the cap
  // rotation about Y, the slope dUZ/dy (y = Y) is the rotation about Z, and
  // the drilling rotation about z is minus the rotation about X.
  at(1, 3) = 1.0;
  at(2, 2) = 1.0;
  at(3, 1) = -1.0;
  at(4, 5) = -1.0;
  at(5, 6) = 1.0;
  at(6, 4) = -1.0;
}

void capToPlate(const double (&c)[6], double (&p)[6]) {
  p[0] = c[2];
  p[1] = c[1];
  p[2] = -c[0];
  p[3] = -c[4];
  p[4] = c[5];
  p[5] = -c[3];
}

void plateToCap(const double (&p)[6], double (&c)[6]) {
  c[0] = -p[2];
  c[1] = p[1];
  c[2] = p[0];
  c[3] = -p[5];
  c[4] = -p[3];
  c[5] = p[4];
}

}  // namespace drelm
