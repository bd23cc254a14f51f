// Lateral solution of one space pile in its two lateral directions. Both
// directions share the secant soil moduli, taken from the resultant of the
// two deflections; the iteration repeats the two solutions until no node
// moves by more than the pile tolerance.
#include "pile/llp.h"
#include "pile/llpwarn.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "input/stopreq.h"
#include "pile/beamfd.h"
#include "pile/eqstiff.h"
#include "pile/llpres.h"
#include "pile/nodesvc.h"
#include "model/fileio.h"
#include "model/model.h"
#include "model/pilework.h"
#include "soil/lookup.h"
#include "soil/pysoil.h"
#include "soil/soilmove.h"

namespace drelm {

namespace {

// The imaginary slots above the head and below the tip take the rigidity of
// the end nodes, also after a moment-curvature update of the nodes: the end
// conditions and the tip row assume a uniform rigidity across the end.
void mirrorEnds(int n, NodeArray& R) {
  for (int i = 1; i <= 3; ++i) R(i) = R(4);
  for (int i = n + 1; i <= MAXNOD; ++i) R(i) = R(n);
}

// Bending stiffness of both directions from the moment-curvature sets.
void updateEI(const std::int32_t& IPILE, const double& PX, int n, NodeArray (&R)[2],
              const NodeArray (&y)[2]) {
  EINOD1(IPILE, PX, R[0], y[0]);
  EINOD2(IPILE, PX, R[1], y[1]);
  mirrorEnds(n, R[0]);
  mirrorEnds(n, R[1]);
}

// No node of either direction moved by more than REL times the largest
// deflection of the pile relative to the soil movement YS (ClosureFold).
bool closedRelative(int n, const NodeArray (&y)[2], const NodeArray (&yold)[2], const NodeArray (&ys)[2],
                    double REL) {
  ClosureFold f;
  for (int d = 0; d < 2; ++d) f.fold(4, n, y[d], yold[d], ys[d]);
  return f.closed(REL);
}

}  // namespace

double HEADSHR(int n, double h, const NodeArray& K, const NodeArray& Y, const NodeArray& F) {
  // The soil reaction less the load, integrated over the pile by the
  // trapezoidal rule: the load takes the same end weights as the reaction,
  // or a load at the head or tip would count half an increment too much.
  double sum = 0.0;
  for (int i = 4; i <= n; ++i) {
    const double w = (i == 4 || i == n) ? 0.5 : 1.0;
    sum += w * (K(i) * Y(i) - F(i));
  }
  return h * sum;
}

namespace {

// One lateral solution of a space pile: the solver arrays (node k in slot
// k + 3, direction d in index d - 1) and the steps that set them up, iterate
// them and hand the results on.
class SpaceLateral {
 public:
  SpaceLateral(std::int32_t pile, std::int32_t prop, int ninc, PileClosure closure)
      : pile_(pile), t_(prop), nn_(ninc + 1), n_(ninc + 4), h_(PILEPROP.DXINC(prop)),
        byDepth_(PYBYDEP(pile)), smov_(SMOV.NSMOV > 0), mcurv_(RUNCTL.ICTL09 > 0), closure_(closure) {}

  void soilMovement();
  void distributedLoads();
  void initialModuli();
  void axialForce(double PX, const NodeArray& AXLOAD);
  void rigidity(double PX);
  void headConditions(double YT1, double ST1, double YT2, double ST2);
  bool iterate(double PX, std::int32_t& ISTAT, PySprings& springs);
  void headForces(double& VT1, double& VT2, double& MT1, double& MT2) const;
  void results(LLPRES& out, const NodeArray& AXMOV, const NodeArray& AXLOAD) const;
  double h() const { return h_; }

 private:
  double relative(int i) const;
  void followCurvature(double PX);
  bool solveBeams();
  bool closed() const;
  bool updateSprings(std::int32_t& ISTAT, PySprings& springs);

  const std::int32_t pile_, t_;
  const int nn_;  // nodes of the pile
  const int n_;   // tip slot
  const double h_;
  const bool byDepth_, smov_, mcurv_;
  const PileClosure closure_;
  int it_ = 1;  // solutions made
  // Solver arrays.
  NodeArray y[2], yold[2], R[2], Q[2], F[2], QD[2], A[2], B[2], C[2], YSS[2];
  NodeArray EK, PSMS, PSS;
  // Plain node arrays of the p-y evaluation (node k in slot k). The soil
  // reactions it returns (PSMS, PSS, PSM, PS) are left unread: the report
  // takes the force of the springs the solution used.
  NodeArray YD, ES, YS1, YS2, PSM, PS;
  // The beam-column terms of the rigidity and the axial force, set up again
  // only when the rigidity follows the curvature.
  BeamRows rows[2];
  // The springs act on the length of the deflection vector relative to the
  // soil movement vector, which the p-y evaluation takes with no movement
  // arrays of its own.
  const NodeArray NONE{};
};

// Soil movement at the nodes, once per solution.
void SpaceLateral::soilMovement() {
  if (!smov_) return;
  SMVPLOC(pile_);
  CLRNOD1(pile_, YS1);
  CLRNOD2(pile_, YS2);
  SMVNOD1(pile_, YS1);
  SMVNOD2(pile_, YS2);
  for (int k = 1; k <= nn_; ++k) {
    YSS[0](k + 3) = YS1(k);
    YSS[1](k + 3) = YS2(k);
  }
}

void SpaceLateral::distributedLoads() {
  if (DLNODE.NDLNOD(pile_) <= 0) return;
  NodeArray q;
  DLQNOD1(pile_, pile_, q);
  for (int k = 1; k <= nn_; ++k) QD[0](k + 3) = q(k);
  DLQNOD2(pile_, pile_, q);
  for (int k = 1; k <= nn_; ++k) QD[1](k + 3) = q(k);
  F[0] = QD[0];
  F[1] = QD[1];
}

double SpaceLateral::relative(int i) const {
  return smov_ ? std::hypot(y[0](i) - YSS[0](i), y[1](i) - YSS[1](i))
               : std::sqrt(y[0](i) * y[0](i) + y[1](i) * y[1](i));
}

// Initial soil moduli: the p-y curves by depth at zero deflection, or k_s
// times the depth below the ground surface.
void SpaceLateral::initialModuli() {
  if (byDepth_) {
    NodeArray yr;
    for (int i = 4; i <= n_; ++i) yr(i) = relative(i);
    PYTABES(pile_, yr, EK, NONE, NONE, PSMS, PSS);
  } else {
    groundModuli(pile_, nn_, EK);
  }
}

// Axial force of the bending equations.
void SpaceLateral::axialForce(double PX, const NodeArray& AXLOAD) {
  for (int d = 0; d < 2; ++d) Q[d].fill(PX);
  if (CURCTL.IAXVAR == 1 && PILEAR.ILSCRV(pile_) < 1) {
    for (int d = 0; d < 2; ++d) {
      for (int k = 1; k <= nn_; ++k) Q[d](k + 3) = AXLOAD(k + 3);
      Q[d](3) = AXLOAD(4);
    }
  }
}

// Flexural rigidity; the imaginary slots take the end values.
void SpaceLateral::rigidity(double PX) {
  for (int k = 1; k <= nn_; ++k) {
    const double x = PILENODE.XPILE(pile_, k);
    R[0](k + 3) = SECEIZ(pile_, t_, x);
    R[1](k + 3) = SECEIY(pile_, t_, x);
  }
  for (int d = 0; d < 2; ++d) mirrorEnds(n_, R[d]);
  if (mcurv_) updateEI(pile_, PX, n_, R, y);
  for (int d = 0; d < 2; ++d) BEAMROWS(n_, h_, R[d], Q[d], rows[d]);
}

void SpaceLateral::headConditions(double YT1, double ST1, double YT2, double ST2) {
  const int p = pile_;
  BEAMHD(PCONN.CONNECTY(p), R[0](4), PILEAR.HSPR1(p), h_, YT1, ST1, A[0], B[0], C[0]);
  BEAMHD(PCONN.CONNECTZ(p), R[1](4), PILEAR.HSPR2(p), h_, YT2, ST2, A[1], B[1], C[1]);
}

// The rigidity from the moment-curvature sets at the present deflections.
void SpaceLateral::followCurvature(double PX) {
  updateEI(pile_, PX, n_, R, y);
  for (int d = 0; d < 2; ++d) BEAMROWS(n_, h_, R[d], Q[d], rows[d]);
}

// The deflections of both directions for the present springs. No unique
// solution fails as a solution that does not close, so that the cap
// solution retries with a smaller step.
bool SpaceLateral::solveBeams() {
  bool eliminated[2];
  BEAMFW2(n_, h_, rows, EK, F, A, B, C, eliminated);
  for (int d = 0; d < 2; ++d) {
    yold[d] = y[d];
    if (!eliminated[d] || !BEAMBK(n_, h_, Q[d](n_), R[d](n_), A[d], B[d], C[d], y[d])) {
      llpSingular(pile_);
      raiseOutcome(KPIL_LATERAL);
      return false;
    }
  }
  return true;
}

// No node of either direction moved by the pile tolerance or more since the
// last solution (never after the first).
bool SpaceLateral::closed() const {
  const double tol = CURCTL.TOLPIL;
  bool closed = it_ > 1;
  for (int i = 4; closed && i <= n_; ++i)
    closed = std::fabs(y[0](i) - yold[0](i)) < tol && std::fabs(y[1](i) - yold[1](i)) < tol;
  // Deflections not far above the tolerance close after a change of their
  // own size: the head force then jumps where the count of iterations
  // changes. Asked for, the change must also be small beside them.
  if (closed && closure_.tight()) closed = closedRelative(n_, y, yold, YSS, closure_.relative);
  return closed;
}

// Soil springs for the resultant relative deflection. False when the p-y
// evaluation set the status word.
bool SpaceLateral::updateSprings(std::int32_t& ISTAT, PySprings& springs) {
  if (byDepth_) {
    NodeArray yr;
    for (int i = 4; i <= n_; ++i) yr(i) = relative(i);
    PYTABES(pile_, yr, EK, NONE, NONE, PSMS, PSS);
    if (smov_)
      for (int i = 4; i <= n_; ++i)
        for (int d = 0; d < 2; ++d) F[d](i) = EK(i) * YSS[d](i) + QD[d](i);
    return true;
  }
  for (int k = 1; k <= nn_; ++k) YD(k) = relative(k + 3);
  PYSOIL(t_, ISTAT, pile_, pile_, YD, ES, NONE, NONE, PSM, PS, &springs);
  if (std::atomic_ref<std::int32_t>(ISTAT).load(std::memory_order_relaxed) != 0) return false;
  for (int k = 1; k <= nn_; ++k) {
    const int i = k + 3;
    EK(i) = ES(k);
    if (smov_) {
      F[0](i) = ES(k) * YS1(k) + QD[0](i);
      F[1](i) = ES(k) * YS2(k) + QD[1](i);
    }
  }
  return true;
}

// Solve and update the springs until the deflections close. False when the
// solution failed: no unique solution, no closure within the case's limit
// (warned), a failed soil look-up (in ISTAT), or a stop request (in ISTAT).
bool SpaceLateral::iterate(double PX, std::int32_t& ISTAT, PySprings& springs) {
  const std::int32_t ieiprv = CURCTL.IEIPRV;
  const std::int32_t maxit = SOILCOM.MAXITL;
  it_ = 1;
  for (;;) {
    if (stopsWork(ISTAT)) return false;
    countLateralIteration(pile_);
    if (ieiprv == 1 && mcurv_) followCurvature(PX);
    if (!solveBeams()) return false;
    if (ieiprv == 0 && mcurv_) followCurvature(PX);
    if (closed()) return true;
    if (++it_ > maxit) {
      llpNoClosure(maxit, pile_);
      raiseOutcome(KPIL_LATERAL);
      return false;
    }
    if (!updateSprings(ISTAT, springs)) return false;
  }
}

void SpaceLateral::headForces(double& VT1, double& VT2, double& MT1, double& MT2) const {
  const double h2 = h_ * h_;
  VT1 = HEADSHR(n_, h_, EK, y[0], F[0]);
  VT2 = HEADSHR(n_, h_, EK, y[1], F[1]);
  MT1 = -R[0](4) * (y[0](3) - 2.0 * y[0](4) + y[0](5)) / h2;
  MT2 = -R[1](4) * (y[1](3) - 2.0 * y[1](4) + y[1](5)) / h2;
}

// The values along the pile of the converged solution.
void SpaceLateral::results(LLPRES& out, const NodeArray& AXMOV, const NodeArray& AXLOAD) const {
  out.NN = nn_;
  out.ITER = it_;
  for (int d = 0; d < 2; ++d) {
    out.Y[d] = y[d];
    out.R[d] = R[d];
    out.Q[d] = Q[d];
    out.QD[d] = QD[d];
    out.YS[d] = YSS[d];
  }
  out.ESOIL = EK;
  for (int i = 4; i <= n_; ++i) out.YREL(i) = relative(i);
  out.AXMOV = AXMOV;
  out.AXLOAD = AXLOAD;
}

}  // namespace

void LLP(const std::int32_t& IPILE, const double& YT1, const double& ST1, const double& YT2,
         const double& ST2, const double& PX, const double& TX, double& VT1, double& VT2,
         double& MT1, double& MT2, std::int32_t& ISTAT, const double* ULOC, const double* RT,
         const NodeArray& AXMOV, const NodeArray& AXLOAD, LLPRES* RES, PileClosure CLOSURE) {
  const std::int32_t t = PILEAR.PROPOFPILE(IPILE);
  const int ninc = PILEPROP.NINC(t);
  // The node set-up has rejected such a property already; never overrun.
  if (ninc < 1 || ninc > MAXINC) {
    std::atomic_ref<std::int32_t>(ISTAT).store(STAT_CAPACITY, std::memory_order_relaxed);
    return;
  }
  SpaceLateral s(IPILE, t, ninc, CLOSURE);
  // What the springs need besides the deflection, for the iterations.
  PySprings& springs = PySprings::local();
  springs.startSolution(t, IPILE);
  s.soilMovement();
  s.distributedLoads();
  s.initialModuli();
  s.axialForce(PX, AXLOAD);
  s.rigidity(PX);
  s.headConditions(YT1, ST1, YT2, ST2);
  if (!s.iterate(PX, ISTAT, springs)) return;

  s.headForces(VT1, VT2, MT1, MT2);
  const bool reporting = RUNCTL.IOUTPS == 1 || RUNCTL.IOUTPS == 2;
  if (!RES && !reporting) return;
  // Values along the pile; a reporting pass keeps them in the stores.
  LLPRES local;
  LLPRES& out = RES ? *RES : local;
  s.results(out, AXMOV, AXLOAD);
  if (RUNCTL.IOUTPS == 2 && !smallDeflectionSprings(IPILE, t, out, &springs, ISTAT)) return;
  LLPFORC(s.h(), out);
  LLPSECT(IPILE, out);
  if (reporting) LLPSTORE(IPILE, PX, TX, VT1, VT2, MT1, MT2, ULOC, RT, out);
}

}  // namespace drelm
