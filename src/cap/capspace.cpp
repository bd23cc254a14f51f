#include "cap/capspace.h"

#include <algorithm>
#include <cmath>

#include "cap/capfactors.h"
#include "cap/capsymmetry.h"
#include "cap/cappassive.h"
#include "cap/cappil.h"
#include "cap/capprogress.h"
#include "cap/caplog.h"
#include "cap/capstepping.h"
#include "cap/capsum.h"
#include "cap/pod.h"
#include "model/model.h"
#include "model/pilework.h"
#include "numeric/matrix.h"

namespace drelm {

SpaceCap::SpaceCap(std::int32_t iscomb, std::int32_t& istat, bool point, double* pcap, const double* ppod,
                   double* upod, const double* xpod, const std::int32_t* kpod)
    : CapModel<6>({.SIGN = -1.0,
                   .pod = point,
                   .line = dumpVector,
                   .singularLines = 2,
                   .torsion = true,
                   .convergence = CapConvergence(6, CAPNRM, CAPMAX),
                   .mirror = CapMirror(passMirrors(pcap, 6, {point, xpod, kpod, upod}), 6)}),
      ISCOMB(iscomb),
      ISTAT(istat),
      P(pcap),
      PPOD(ppod),
      UPOD(upod),
      XPOD(xpod),
      KPOD(kpod),
      capResistance(CAPCTL.ICAPOP >= 1),
      capAsPile(CAPCTL.ICAPOP >= 1 && CAPSOL.ICAPSP == 1) {
  std::copy(pcap, pcap + 6, P0);
  std::copy(upod, upod + 6, UPOD0);
  std::copy(pcap, pcap + 6, Pf);
  traits.mirror.zeroHeld(Pf);
}

// Held factors are those of a cap moving along the load.
void SpaceCap::stepBegins() {
  if (step.factors != FactorRule::Held) return;
  const double along[6] = {0.0, Pf[1], Pf[2], 0.0, 0.0, 0.0};
  capFactorsAt(along, Pf);
}

void SpaceCap::factorsAt(const double* Ut) const {
  if (CAPCTL.IRFOPT > 0 && step.factors != FactorRule::Held) capFactorsAt(Ut, Pf);
}

void SpaceCap::factorsOf(const double* U) { capFactorsAt(U, Pf); }

// The factors along Y and Z are taken for the senses of the translation.
// A sense counts only where the iterations resolve the sway beside the
// cap's movement: the sign of round-off swings nothing.
bool SpaceCap::factorsSwing(const double* A, const double* B) const {
  if (CAPCTL.IRFOPT != 1 || step.factors == FactorRule::Held) return false;
  const double movedA = capMovement(A, 6), movedB = capMovement(B, 6);
  for (int k = 1; k <= 2; ++k)
    if (A[k] * B[k] < 0.0 && !swayUnresolved(std::fabs(A[k]), movedA) && !swayUnresolved(std::fabs(B[k]), movedB))
      return true;
  return false;
}

void SpaceCap::keepAccepted() {
  if (CAPCTL.IRFOPT <= 0) return;
  accFactors.take();
}

void SpaceCap::acceptedFactors() const {
  if (CAPCTL.IRFOPT > 0 && accFactors.taken()) accFactors.putBack();
}

void SpaceCap::progress(std::int32_t n, double T, std::int32_t b) {
  PRGREC(ProgressForm::Iteration, ISCOMB, n, T, b);
}

void SpaceCap::stepEnds(const LoadStep& ls, std::int32_t b) { PRGREC(ProgressForm::Step, ISCOMB, ls.n, ls.Tp, b); }

void SpaceCap::steppingEnds(const LoadStep& ls, std::int32_t b) {
  PRGREC(ProgressForm::End, ISCOMB, ls.n, ls.Tp, b);
}

void SpaceCap::loadAt(double T) {
  for (int i = 0; i < 6; ++i) P[i] = T * P0[i];
}

void SpaceCap::pointAt(double T) {
  for (int i = 0; i < 6; ++i) {
    UPOD[i] = T * UPOD0[i];
    PPODT[i] = T * PPOD[i];
  }
}

// The cap's own resistance Fpt at Ut added to the piles' force Ft: false
// when it failed or set ISTAT.
bool SpaceCap::addCapResistance(const double* Ut, double* Ft, double* Fpt) {
  if (!capResistance) return true;
  capForce(Ut, Fpt);
  CAPSOL.KCAPPY = 0;
  if (ISTAT != 0 || outcomeFailed(RUNCTL.KPILST)) return false;
  for (int i = 0; i < 6; ++i) Ft[i] += Fpt[i];
  return true;
}

void SpaceCap::capForce(const double* Ut, double* Fpt) {
  if (capAsPile) CAPPILF(Ut, Fpt, ISTAT);
  else CAPPAS(Fpt, Ut, ISTAT, step.closure);
}

void SpaceCap::addCapTangent(const double* U, double* K) {
  if (!capResistance) return;
  if (capAsPile) CAPPILK(U, Kp, ISTAT);
  else CAPPASK(Kp, U, ISTAT, step.closure);
  for (int i = 0; i < 36; ++i) K[i] += Kp[i];
}

StepOutcome SpaceCap::newtonState(double T, const double* U, double* F, double* R, double* K, std::int32_t b) {
  factorsAt(U);
  // Pile forces, with the capacity warnings of this evaluation.
  sumWithWarnings(FVEC, F, U, ISTAT, step.closure);
  if (ISTAT != 0) return StepOutcome::Ended;
  if (outcomeFailed(RUNCTL.KPILST)) return StepOutcome::Failed;
  loadAt(T);
  if (traits.pod) pointAt(T);
  setSoilMovement(T);
  STIFF(K, U, ISTAT, step.closure);
  if (capResistance) {
    capForce(U, Fp);
    addCapTangent(U, K);
    for (int i = 0; i < 6; ++i) F[i] += Fp[i];
  }
  CAPSOL.KCAPPY = 0;
  if (ISTAT != 0) return StepOutcome::Ended;
  if (outcomeFailed(RUNCTL.KPILST)) return StepOutcome::Failed;
  for (int i = 0; i < 6; ++i) R[i] = -(P[i] + F[i]);
  dumpIteration(b);
  return StepOutcome::Done;
}

// With the capacity warnings where the state is accepted; the cap's
// resistance of a trial point is not kept.
StepOutcome SpaceCap::residual(double T, const double* Ut, double* Ft, double* Rt, ResidualUse use) {
  factorsAt(Ut);
  if (use == ResidualUse::Accepted) sumWithWarnings(FVEC, Ft, Ut, ISTAT, step.closure);
  else FVEC(Ft, Ut, ISTAT, step.closure);
  if (ISTAT != 0 || outcomeFailed(RUNCTL.KPILST)) return evaluated(false, ISTAT);
  loadAt(T);
  setSoilMovement(T);
  double trial[6];
  if (!addCapResistance(Ut, Ft, use == ResidualUse::Trial ? trial : Fp)) return evaluated(false, ISTAT);
  for (int i = 0; i < 6; ++i) Rt[i] = -(P[i] + Ft[i]);
  return evaluated(true, ISTAT);
}

// Differences over a fraction of the displacement where it is much smaller
// than the usual step.
StepOutcome SpaceCap::searchTangent(const double* U, double* K, std::int32_t b) {
  STIFF(K, U, ISTAT, step.closure, true);
  addCapTangent(U, K);
  CAPSOL.KCAPPY = 0;
  if (ISTAT != 0) return StepOutcome::Ended;
  if (outcomeFailed(RUNCTL.KPILST)) return StepOutcome::Failed;
  dumpIteration(b);
  return StepOutcome::Done;
}

// With the group factors of the last iteration, which the report keeps
// too; solved again from a state found with held factors, with the factors
// of the state itself. A pile that fails there leaves no outcome: the step
// is judged on the cap.
StepOutcome SpaceCap::balancedAt(const double* Ut) {
  const std::int32_t outcome = RUNCTL.KPILST;
  const double movement = CAPCTL.CAPUHM;
  double Ft[6], Fpt[6], Rt[6];
  if (step.factors == FactorRule::SolvedAgain) factorsAt(Ut);
  FVEC(Ft, Ut, ISTAT, step.closure);
  const bool ok = ISTAT == 0 && !outcomeFailed(RUNCTL.KPILST) && addCapResistance(Ut, Ft, Fpt);
  RUNCTL.KPILST = outcome;
  CAPCTL.CAPUHM = movement;
  for (int i = 0; i < 6; ++i) Rt[i] = -(P[i] + Ft[i]);
  return evaluated(ok && traits.convergence.balanced(Rt, P), ISTAT);
}

// A tangent whose pivot is round-off of its largest terms (a cap degree of
// freedom the piles leave without stiffness) is singular: its Newton step
// would run off by the inverse of the round-off. Where the mirror holds
// components, the free block alone is judged so.
bool SpaceCap::solve(const double* K, const double* R, double* d) const {
  double Kinv[36];
  std::copy(K, K + 36, Kinv);
  std::int32_t singular = 0;
  if (traits.mirror.holds()) MATINV(Kinv, 6, 6, singular);
  else invertBeyondRoundoff(Kinv, 6, 6, singular);
  if (singular != 0) return false;
  if (traits.mirror.holds()) return traits.mirror.solveFree(K, R, d);
  MATVEC6(d, Kinv, R, 1);
  return true;
}

bool SpaceCap::pointIncrement(std::int32_t b, double* K, const double* R, const double* F, const double* U,
                              PointSystem<6>& sys, double* dU) {
  const auto system = [&](double* a, const double* k) { PODSYS(a, k, XPOD, KPOD); };
  const auto rightSide = [&](double* r, double* x) { PODRHS(r, x, R, F, UPOD, U, XPOD, KPOD); };
  return podIncrement<6>(b, K, dumpVector, system, rightSide, traits.mirror, loadsGiven(KPOD, 6), sys, dU);
}

void SpaceCap::logIteration(std::int32_t b, const double* dU, const double* Us) const {
  drelm::logIteration(b, dU, Us, CURCTL.IALTOL);
}

}  // namespace drelm
