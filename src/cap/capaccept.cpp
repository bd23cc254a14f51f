/*
 * Measures how far a cap state is out of balance: groupRadius gives the arm that relates forces to
 * moments, imbalance scales the residual forces and moments by the load, and balances compares the
 * larger ratio with BALANCE_TOL.
 */
#include "cap/capaccept.h"

#include <cmath>

#include "model/model.h"
#include "model/pilework.h"

namespace drelm {

double groupRadius(int N) {
  const bool plane = N == 3;
  double r = 0.0;
  for (int p = 1; p <= RUNCTL.NPILE && p <= MAXPIL; ++p) {
    const int prop = PILEAR.PROPOFPILE(p);
    const double d = prop >= 1 && prop <= MAXPRPS ? SECTAB.SDIAT(prop, 1) : 0.0;
    const double x = plane ? PILEAR.PHXREF(p) : PILEAR.PHX(p);
    const double y = plane ? PILEAR.PHYREF(p) : PILEAR.PHY(p);
    const double z = plane ? 0.0 : PILEAR.PHZ(p);
    r = std::fmax(r, std::sqrt(x * x + y * y + z * z) + 0.5 * std::fabs(d));
  }
  return r;
}

double imbalance(const double* R, const double* P, int N) {
  const int nf = N == 3 ? 2 : 3;
  double F = 0.0, M = 0.0, dF = 0.0, dM = 0.0;
  for (int i = 0; i < N; ++i) {
    // A residual that is infinite or not a number ends the test at once.
    if (!std::isfinite(R[i])) return INFINITY;
    if (i < nf) {
      F = std::fmax(F, std::fabs(P[i]));
      dF = std::fmax(dF, std::fabs(R[i]));
    } else {
      M = std::fmax(M, std::fabs(P[i]));
      dM = std::fmax(dM, std::fabs(R[i]));
    }
  }
  if (F == 0.0 && M == 0.0) return 0.0;
  const double r = groupRadius(N);
  // Example: F 10, M 50, r 2 give forceScale max(10, 25) = 25 and momentScale max(50, 50) = 50, so
  // a residual force of 0.5 yields 0.02.
  const double forceScale = r > 0.0 ? std::fmax(F, M / r) : F;
  const double momentScale = std::fmax(M, forceScale * r);
  const double f = forceScale > 0.0 ? dF / forceScale : (dF > 0.0 ? INFINITY : 0.0);
  const double m = momentScale > 0.0 ? dM / momentScale : (dM > 0.0 ? INFINITY : 0.0);
  return std::fmax(f, m);
}

bool balances(const double* R, const double* P, int N) { return imbalance(R, P, N) <= BALANCE_TOL; }

}  // namespace drelm
