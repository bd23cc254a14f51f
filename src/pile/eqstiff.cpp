#include "pile/eqstiff.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "model/model.h"
#include "pile/nodesvc.h"
#include "pile/pilestore.h"
#include "pile/torsion.h"
#include "transfer/headcurves.h"

namespace drelm {

namespace {

// No secant divides by a displacement of this size or less.
constexpr double TINY = 1.0E-14;

// Head stiffness F / u of a head force F at the displacement u; at no
// displacement the slope of the head's response at rest, REST.
double headStiffness(double F, double u, double REST) { return std::fabs(u) > TINY ? F / u : REST; }

// The axial force at the head is the load-settlement curve's times the
// pile's axial-load factor: at rest, the slope of the curve's segment
// through the origin times that factor.
double axialAtRest(int p) {
  double k = 0.0;
  AXSLOPE(p, 1, k);
  return PILEAR.PAXFAC(p) * k;
}

// The torque, where the head carries any, is the torque-rotation curve's:
// at rest, the slope of its segment through the origin.
double torsionAtRest(int p) {
  double k = 0.0;
  if (carriesTorque(p)) TQSLOPE(p, 1, k);
  return k;
}

// The lateral spring of node slot s in direction d (0-based): the secant
// p / y of the solution; where the node's deflection relative to the soil is
// below 1E-14, its spring at 1E-14. The spring of a node acts in both
// directions, so a direction without deflection of its own takes it too.
double lateralSpring(const LLPRES& r, int d, int s) {
  if (r.YREL(s) < RUNCONST.EPSLIM) return r.ESMALL(s);
  const double y = r.Y[d](s);
  return std::fabs(y) > TINY ? r.P[d](s) / y : r.ESOIL(s);
}

void storeAlongPile(int p, int ndir, const LLPRES& r) {
  const double h = PILEPROP.DXINC(PILEAR.PROPOFPILE(p));
  EQSTIF_T& E = EQSTIF;
  E.EQDX(p) = h;
  for (int j = 1; j <= r.NN; ++j) {
    const int s = j + 3;
    E.EQXN(p, j) = (j - 1) * h;
    E.EQKN1(p, j) = lateralSpring(r, 0, s);
    if (ndir == 2) E.EQKN2(p, j) = lateralSpring(r, 1, s);
  }
}

}  // namespace

bool smallDeflectionSprings(int p, std::int32_t t, LLPRES& r, PySprings* SPRINGS, std::int32_t& ISTAT) {
  const double eps = RUNCONST.EPSLIM;
  bool any = false;
  for (int j = 1; j <= r.NN; ++j) any = any || r.YREL(j + 3) < eps;
  if (!any) return true;
  if (PYBYDEP(p)) {
    r.ESMALL = r.ESOIL;
    return true;
  }
  // The springs act on the length of the relative deflection; the movement
  // arrays stay 0.
  NodeArray yd, es, none, psm, ps;
  for (int j = 1; j <= r.NN; ++j) yd(j) = std::max(r.YREL(j + 3), eps);
  PYSOIL(t, ISTAT, p, p, yd, es, none, none, psm, ps, SPRINGS);
  if (std::atomic_ref<std::int32_t>(ISTAT).load(std::memory_order_relaxed) != 0) return false;
  for (int j = 1; j <= r.NN; ++j) r.ESMALL(j + 3) = r.YREL(j + 3) < eps ? es(j) : 0.0;
  return true;
}

void storeEquivalentSpace(int p, double PX, double TX, const double* ULOC, const LLPRES& r) {
  EQSTIF_T& E = EQSTIF;
  E.EQPAX(p) = PX;
  E.EQKAX(p) = headStiffness(PX, ULOC[0], axialAtRest(p));
  E.EQKTR(p) = headStiffness(TX, ULOC[3], torsionAtRest(p));
  storeAlongPile(p, 2, r);
}

void storeEquivalentPlane(int p, double PX, const double* ULOC, const LLPRES& r) {
  EQSTIF.EQPAX(p) = PX;
  EQSTIF.EQKAX(p) = headStiffness(PX, ULOC[0], axialAtRest(p));
  storeAlongPile(p, 1, r);
}

}  // namespace drelm
