/*
 * Holds the maths of the plane cap: the two norms of a cap vector, the rigid map from the cap
 * origin to the point of definition, and the passive resistance of an embedded cap. pointRow is
 * that map. PODSYS2D builds the bordered 6 x 6 system from it, and PODRHS2D builds its right-hand
 * side from it, so the rows of both agree. TOPOINT2D applies the same map to the displacement.
 * passive2D reads a pressure block for the cap and gives it the sign of the horizontal movement.
 */
#include "cap/capplanemath.h"

#include <cmath>

#include "cap/cappassive.h"
#include "cap/pod.h"
#include "model/model_run.h"

namespace drelm {

namespace {

// Row i of the map from the cap origin to the point (x, y).
void pointRow(int i, const double* XPOD, double* c) {
  // Rigid map: the point moves U0 - y*U2 across and U1 + x*U2 along, and turns by U2. For example,
  // point (2, 3) with i = 0 gives c = {1, 0, -3}.
  const double x = XPOD[0], y = XPOD[1];
  c[0] = i == 0 ? 1.0 : 0.0;
  c[1] = i == 1 ? 1.0 : 0.0;
  c[2] = i == 0 ? -y : (i == 1 ? x : 1.0);
}

}  // namespace

double planeTranslationStep() {
  // IUNITS 2 selects the SI step. Both steps are single-precision values widened to double, so
  // they are not the exact decimals.
  return RUNCTL.IUNITS == 2 ? static_cast<double>(2.54E-7f) : static_cast<double>(1.0E-5f);
}

void CAPNRM2D(const double* u, double& a, double& b) {
  a = std::sqrt(u[0] * u[0] + u[1] * u[1]);
  b = std::fabs(u[2]);
}

void CAPMAX2D(const double* u, double& a, double& b) {
  a = std::fmax(std::fabs(u[0]), std::fabs(u[1]));
  b = std::fabs(u[2]);
}

void PODSYS2D(double* A, const double* K, const double* XPOD, const std::int32_t* KPOD) {
  podSystem<3>(A, K, KPOD, [&](int i, double* c) { pointRow(i, XPOD, c); });
}

void PODRHS2D(double* rhs, double* aux, const double* R, const double* F, const double* UPOD, const double* U,
              const double* XPOD, const std::int32_t* KPOD) {
  for (int i = 0; i < 3; ++i) {
    rhs[i] = R[i];
    aux[i] = F[i];
    // A row with KPOD nonzero has a given load, so its border row and auxiliary entry are zero. A
    // row with KPOD 0 has a given displacement, and its right-hand side is UPOD minus the point's
    // current displacement.
    if (KPOD[i] != 0) {
      rhs[3 + i] = aux[3 + i] = 0.0;
      continue;
    }
    double c[3];
    pointRow(i, XPOD, c);
    aux[3 + i] = UPOD[i];
    rhs[3 + i] = UPOD[i] - (c[0] * U[0] + c[1] * U[1] + c[2] * U[2]);
  }
}

void TOPOINT2D(const double* U, double* P, const double* XPOD, double* UP, double* PP, const double* PPODT,
               const std::int32_t* KPOD, std::int32_t& flag) {
  const double x = XPOD[0], y = XPOD[1];
  // At the origin UP and PP stay unwritten, and flag 0 tells the caller to use the origin values.
  if (x == 0.0 && y == 0.0) {
    flag = 0;
    return;
  }
  UP[0] = U[0] - y * U[2];
  UP[1] = U[1] + x * U[2];
  UP[2] = U[2];
  flag = 1;
  // The origin loads are saved first because givenLoads may write into P. The moment at the point
  // needs the loads as they were: P = (10, 5, 0) at x = 2, y = 0 gives PP[2] = -10.
  const double P1 = P[0], P2 = P[1], P3 = P[2];
  givenLoads(P, PP, PPODT, KPOD, 2);
  PP[2] = KPOD[2] == 1 ? PPODT[2] : P3 - x * P2 + y * P1;
}

void passive2D(double UH, double G, double TX, double Q, double C, double& H, double& M, double& POS) {
  H = M = 0.0;
  POS = C;
  // The limit of the plane solution is a single-precision value.
  const PressureBlock b = passiveBlock(G, TX, Q, C, -static_cast<double>(1.0E-6f));
  // A cap that is not embedded keeps H = M = 0 and POS at the base level C.
  if (!b.embedded) return;
  const double e = b.E, f = b.F;
  // A zero UH counts as positive.
  const double s = UH >= 0.0 ? 1.0 : -1.0;
  H = s * b.H;
  M = s * b.M;
  // The offset from C is the moment of the pressure over the depth e divided by b.H. It is skipped
  // unless b.H > 0, which leaves POS at C.
  if (b.H > 0.0) POS = C - 0.5 * e * (f * e + (Q - f) * e / 3.0) / b.H;
}

}  // namespace drelm
