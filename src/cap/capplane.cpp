#include "cap/capplane.h"

#include <algorithm>
#include <cmath>

#include "cap/capplanemath.h"
#include "cap/cappassive.h"
#include "cap/caplog.h"
#include "cap/caprec2d.h"
#include "cap/capstepping.h"
#include "cap/capsum.h"
#include "cap/capsum2d.h"
#include "cap/capsymmetry.h"
#include "cap/pilehk.h"
#include "cap/pod.h"
#include "model/model.h"
#include "model/pilework.h"

namespace drelm {

namespace {

// Inverse of a 3 x 3 matrix (by columns) by cofactors; false when the
// determinant is too small. Kept apart from the space solve: inverting by
// cofactors rather than by Gauss-Jordan elimination changes last digits of
// plane reports.
bool invert3(const double* K, double* Ki) {
  const auto k = [&](int i, int j) { return K[i + 3 * j]; };
  double c[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      c[i + 3 * j] = k(i1, j1) * k(i2, j2) - k(i1, j2) * k(i2, j1);
    }
  const double det = k(0, 0) * c[0] + k(0, 1) * c[3] + k(0, 2) * c[6];
  if (!(std::fabs(det) > F1E14)) return false;
  // The inverse is the transposed cofactor matrix over the determinant.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) Ki[i + 3 * j] = c[j + 3 * i] / det;
  return true;
}

void matvec3(double* y, const double* A, const double* x) {
  for (int i = 0; i < 3; ++i) y[i] = A[i] * x[0] + A[i + 3] * x[1] + A[i + 6] * x[2];
}

}  // namespace

void Passive::setMovement(const double* u) { setPassiveMovement(std::fabs(u[1])); }

void Passive::at(const double* u) {
  const double r = passiveFactor(std::fabs(u[1]));
  const int n = RUNCTL.NPILE < MAXPIL ? RUNCTL.NPILE : MAXPIL;
  double g, q;
  passiveMeans(r, n, g, q);
  passive2D(u[1], g, CAPCTL.CAPTX, q, n > 0 ? PILEAR.PHXREF(n) : 0.0, H, M, POS);
}

PlaneCap::PlaneCap(std::int32_t iscomb, std::int32_t& istat, bool point, const double* pcap, const double* ppod,
                   const double* upod, const double* xpod, const std::int32_t* kpod)
    // Not the space norms on the six-component form: sqrt(r * r) is not |r|
    // where r * r underflows, and that may decide the convergence.
    : CapModel<3>({.SIGN = 1.0,
                   .pod = point,
                   .line = dumpLine2D,
                   .singularLines = 1,
                   .torsion = false,
                   .convergence = CapConvergence(3, CAPNRM2D, CAPMAX2D, F1E10, F1E10),
                   .mirror = CapMirror(passMirrors(pcap, 3, {point, xpod, kpod, upod}), 3)}),
      ISCOMB(iscomb),
      ISTAT(istat),
      PCAP(pcap),
      PPOD(ppod),
      UPOD(upod),
      XPOD(xpod),
      KPOD(kpod),
      embedded(CAPCTL.ICAPOP == 1) {
  h[0] = h[1] = planeTranslationStep();
  h[2] = PLANE_ROTSTEP;
  PYf = traits.mirror.held(1) ? 0.0 : pcap[1];
}

// Held factors are those of a cap moving along the load.
void PlaneCap::stepBegins() {
  CURCTL.KPYOUT = 0;
  if (step.factors == FactorRule::Held) rowFactors.at(PYf, PYf);
}

void PlaneCap::factorsAt(const double* Ut) {
  if (step.factors != FactorRule::Held) factorsOf(Ut);
}

void PlaneCap::factorsOf(const double* U) { rowFactors.at(U[1], PYf, capMovement(U, 3)); }

bool PlaneCap::factorsSwing(const double* A, const double* B) const {
  if (CAPCTL.IRFOPT != 1 || step.factors == FactorRule::Held) return false;
  return planeSense(A[1], PYf, capMovement(A, 3)) * planeSense(B[1], PYf, capMovement(B, 3)) < 0.0;
}

// Where the stepping would give up: after the step from the last accepted
// fraction to the full load failed too, or at the end of the halving where
// a row failed (or the tangent was singular), which tries no such step. A
// row in soil moving with the cap fails to close where plain Newton swings
// out, and its pile solutions closing on their own deflections mend that.
bool PlaneCap::lastAttemptDue(const LoadStep& ls) const {
  return !traits.pod && (ls.wholeTried || (ls.lastHalving() && outcomeFailed(RUNCTL.KPILST)));
}

void PlaneCap::keepAccepted() {
  accPas = pas;
  if (CAPCTL.IRFOPT > 0) accFactors.take();
}

void PlaneCap::acceptedFactors() const {
  if (CAPCTL.IRFOPT > 0 && accFactors.taken()) accFactors.putBack();
}

void PlaneCap::progress(std::int32_t n, double T, std::int32_t b) {
  PRGREC(ProgressForm::Iteration, ISCOMB, n, T, b, planeProgressPoint());
}

void PlaneCap::loadAt(double T) {
  for (int i = 0; i < 3; ++i) P[i] = T * PCAP[i];
}

void PlaneCap::pointAt(double T) {
  for (int i = 0; i < 3; ++i) PPODT[i] = T * PPOD[i];
}

// Tangent K at U by central differences over the steps h; the same sums
// give the tangent Kp of the passive resistance.
void PlaneCap::tangent(const double* U, const double* hs, double* K) {
  for (int j = 0; j < 3; ++j) {
    double Fpm[2][3], Ppm[2][2] = {};
    for (int k = 0; k < 2; ++k) {
      double Ut[3] = {U[0], U[1], U[2]};
      Ut[j] += k == 0 ? hs[j] : -hs[j];
      if (embedded) Passive::setMovement(Ut);
      FVEC2D(Fpm[k], Ut, ISTAT, step.closure);
      if (embedded) {
        Passive q;
        q.at(Ut);
        Ppm[k][0] = q.H;
        Ppm[k][1] = q.M;
      }
    }
    // Fp = (0, -H, M)
    Kp[0 + 3 * j] = 0.0;
    Kp[1 + 3 * j] = -(Ppm[0][0] - Ppm[1][0]) / (2.0 * hs[j]);
    Kp[2 + 3 * j] = (Ppm[0][1] - Ppm[1][1]) / (2.0 * hs[j]);
    for (int i = 0; i < 3; ++i) K[i + 3 * j] = (Fpm[0][i] - Fpm[1][i]) / (2.0 * hs[j]) - Kp[i + 3 * j];
  }
}

StepOutcome PlaneCap::newtonState(double T, const double* U, double* F, double* R, double* K, std::int32_t b) {
  factorsAt(U);
  if (embedded) Passive::setMovement(U);
  sumWithWarnings(FVEC2D, F, U, ISTAT, step.closure);
  if (ISTAT != 0) return StepOutcome::Ended;
  // A row that did not close laterally or converge axially fails the step.
  if (outcomeFailed(RUNCTL.KPILST)) return StepOutcome::Failed;
  loadAt(T);
  if (traits.pod) pointAt(T);
  setSoilMovement(T);
  if (embedded) {
    pas.at(U);
    F[1] += pas.H;
    F[2] -= pas.M;
  }
  for (int i = 0; i < 3; ++i) R[i] = P[i] - F[i];
  dumpIteration(b);
  tangent(U, h, K);
  if (ISTAT != 0) return StepOutcome::Ended;
  if (outcomeFailed(RUNCTL.KPILST)) return StepOutcome::Failed;
  return StepOutcome::Done;
}

// With the capacity warnings where the state is accepted: its passive
// resistance is kept.
StepOutcome PlaneCap::residual(double T, const double* Ut, double* Ft, double* Rt, ResidualUse use) {
  const bool warnings = use == ResidualUse::Accepted;
  factorsAt(Ut);
  if (embedded) Passive::setMovement(Ut);
  if (warnings) sumWithWarnings(FVEC2D, Ft, Ut, ISTAT, step.closure);
  else FVEC2D(Ft, Ut, ISTAT, step.closure);
  if (ISTAT != 0 || outcomeFailed(RUNCTL.KPILST)) return evaluated(false, ISTAT);
  loadAt(T);
  setSoilMovement(T);
  if (embedded) {
    Passive q;
    q.at(Ut);
    Ft[1] += q.H;
    Ft[2] -= q.M;
    if (warnings) pas = q;
  }
  for (int i = 0; i < 3; ++i) Rt[i] = P[i] - Ft[i];
  return evaluated(true, ISTAT);
}

// Differences over a fraction of the displacement itself where it is much
// smaller than the usual step.
StepOutcome PlaneCap::searchTangent(const double* U, double* K, std::int32_t b) {
  dumpIteration(b);
  double hs[3];
  for (int j = 0; j < 3; ++j) hs[j] = scaledStep(h[j], U[j]);
  tangent(U, hs, K);
  if (ISTAT != 0) return StepOutcome::Ended;
  if (outcomeFailed(RUNCTL.KPILST)) return StepOutcome::Failed;
  return StepOutcome::Done;
}

// With the row factors of the last iteration, which the report keeps too;
// solved again from a state found with held factors, with the factors of
// the state itself. A row that fails there leaves no outcome: the step is
// judged on the cap. The passive movement of the last iteration stays for
// the report.
StepOutcome PlaneCap::balancedAt(const double* Ut) {
  const std::int32_t outcome = RUNCTL.KPILST;
  const double movement = CAPCTL.CAPUHM;
  double Ft[3], Rt[3];
  if (step.factors == FactorRule::SolvedAgain) factorsAt(Ut);
  if (embedded) Passive::setMovement(Ut);
  FVEC2D(Ft, Ut, ISTAT, step.closure);
  const bool ok = ISTAT == 0 && !outcomeFailed(RUNCTL.KPILST);
  if (ok && embedded) {
    Passive q;
    q.at(Ut);
    Ft[1] += q.H;
    Ft[2] -= q.M;
  }
  RUNCTL.KPILST = outcome;
  CAPCTL.CAPUHM = movement;
  for (int i = 0; i < 3; ++i) Rt[i] = P[i] - Ft[i];
  return evaluated(ok && traits.convergence.balanced(Rt, P), ISTAT);
}

// Singular as the space cap's tangent (SpaceCap::solve), and where the
// cofactors' determinant is nil.
bool PlaneCap::solve(const double* K, const double* R, double* d) const {
  double Ki[9];
  if (!invert3(K, Ki)) return false;
  if (traits.mirror.holds()) return traits.mirror.solveFree(K, R, d);
  if (singularBeyondRoundoff(K, 3)) return false;
  matvec3(d, Ki, R);
  return true;
}

bool PlaneCap::pointIncrement(std::int32_t b, double* K, const double* R, const double* F, const double* U,
                              PointSystem<3>& sys, double* dU) {
  const auto system = [&](double* a, const double* k) { PODSYS2D(a, k, XPOD, KPOD); };
  const auto rightSide = [&](double* r, double* x) { PODRHS2D(r, x, R, F, UPOD, U, XPOD, KPOD); };
  return podIncrement<3>(b, K, dumpLine2D, system, rightSide, traits.mirror, loadsGiven(KPOD, 3), sys, dU);
}

// The log lines take six components: the rotation goes last.
void PlaneCap::logIteration(std::int32_t b, const double* du, const double* Us) const {
  const double du6[6] = {du[0], du[1], 0.0, 0.0, 0.0, du[2]};
  const double Us6[6] = {Us[0], Us[1], 0.0, 0.0, 0.0, Us[2]};
  drelm::logIteration(b, du6, Us6, CURCTL.IALTOL);
}

void PlaneCap::fromBest(const BestState<3>& best, const double* Ua, double* U, double* Us) const {
  for (int i = 0; i < 3; ++i) {
    Us[i] = best.Us[i];
    U[i] = Ua[i] + Us[i];
  }
}

// The plane cap adds the step's total to the accepted displacement, a sum
// the space cap never forms.
void PlaneCap::acceptState(double* U, const double* Us, double* Ua) const {
  for (int i = 0; i < 3; ++i) Ua[i] += Us[i];
  for (int i = 0; i < 3; ++i) U[i] = Ua[i];
}

}  // namespace drelm
