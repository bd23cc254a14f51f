#include "cap/capeq2d.h"

#include <cmath>

#include "cap/capeq.h"
#include "cap/caplog.h"
#include "cap/capplane.h"
#include "cap/capplanemath.h"
#include "cap/caprec.h"
#include "cap/caprec2d.h"
#include "cap/capreport.h"
#include "cap/capstepping.h"
#include "cap/capsolver.h"
#include "cap/capstatus.h"
#include "cap/capsum.h"
#include "cap/capsum2d.h"
#include "cap/captabl.h"
#include "cap/estimfile.h"
#include "cap/pod.h"
#include "model/casecur.h"
#include "model/model.h"
#include "pile/envpil.h"
#include "results/envewr2d.h"

namespace drelm {

namespace {

// Coded records of a point of the cap stiffness estimation. The ratios give
// way to the raw values when the full load of the point's degree of freedom
// is about 0, or when the divisor itself is 0.
// A point of a stiffness (IPRDOF 1: forces over the displacement) or of a
// flexibility estimation (2: displacements over the load).
void unitPointRecords(const double* PCAP, const double* F, const double* U, const double* P) {
  const CASECUR_T& C = CASECUR;
  const int d = C.IPOINT >= 1 && C.IPOINT <= 3 ? C.IPOINT - 1 : 0;
  const bool raw = std::fabs(PCAP[d]) < F1E14;
  if (C.IPRDOF == 1)
    pointRecords(U[d], raw, F, 3, false);
  else
    pointRecords(P[d], raw, U, 3, true);
}

void failureRecords() {
  if (CASECUR.IPRDOF == 1 || CASECUR.IPRDOF == 2) failedPointRecords(3, CASECUR.IPRDOF == 2);
}

// The parts of the report of a pass that are the plane model's own.
struct PlaneReport {
  static constexpr bool SPACE = false;
  static constexpr ForceSum SUM = FVEC2D;
  static constexpr void (*WRITER)() = EQKWR2D;
  PlaneCap& m;

  static void failureRecords() { drelm::failureRecords(); }

  // A failure already in the outcome word stays.
  static bool capacityWarnings() {
    capacityWarnings2D();
    return RUNCTL.KPILST == KPIL_WARNED;
  }

  // The passive resistance and the row factors that state balanced with.
  void toAcceptedStep(double Tp) const {
    m.pas = m.accPas;
    m.acceptedFactors();
    m.loadAt(Tp);
  }

  static bool unitLoadPoint() { return CASECUR.IPRDOF == 1 || CASECUR.IPRDOF == 2; }

  // A unit load is recorded at the fraction of the last accepted step,
  // whose displacement the records carry.
  void unitLoadRecords(const CapPass<3>& p) const {
    if (CASECUR.IPRDOF == 2) m.loadAt(p.ls.Tp);
    unitPointRecords(m.PCAP, p.iterate.F, p.iterate.U, m.P);
    statusCompleted();
  }

  void atFraction(double Tp) const {
    m.loadAt(Tp);
    setSoilMovement(Tp);
  }

  // The point of definition of the ordinary report. The load at the origin
  // is the force the rows carry.
  PointResult2D pointResult(const CapPass<3>& p) const {
    PointResult2D pt;
    m.pointAt(p.ls.Tp);
    for (int i = 0; i < 3; ++i) m.P[i] = p.point.aux[i];
    std::int32_t flag = 0;
    TOPOINT2D(p.iterate.U, m.P, m.XPOD, pt.UP, pt.PP, m.PPODT, m.KPOD, flag);
    PODMARK(m.KPOD, pt.ROW1, pt.ROW2, 3);
    pt.shown = flag == 1;
    pt.XPOD[0] = m.XPOD[0];
    pt.XPOD[1] = m.XPOD[1];
    return pt;
  }

  void tableL(const CapPass<3>& p) const {
    PointResult2D pt;
    if (m.traits.pod) pt = pointResult(p);
    const double* U = p.iterate.U;
    capTableL2D(m.P, U, p.iterate.b, pt);
    CENV2D({m.P[0], m.P[1], m.P[2]}, {U[0], U[1], U[2]});
  }

  // Not the space test Tp < 1 - EPSLIM: the two differ at Tp = fl(1 - EPSLIM).
  static bool partial(double Tp) { return Tp - 1.0 < -RUNCONST.EPSLIM; }

  void passiveReport() const {
    if (m.embedded) passiveReport2D(m.pas.H, m.pas.POS);
  }

  void results(const CapPass<3>& p) const {
    reportingSum(FVEC2D, p.iterate.U, m.ISTAT, m.step.closure);
    if (m.ISTAT != 0) return;
    storePrintLevel();
    if (!ENVEWR2D(0, 0)) {
      m.ISTAT = STAT_STOPPED;
      return;
    }
    if (CASECUR.IPRDOF == 0) ENVPIL.ENVFST += 1;
  }
};

}  // namespace

void CAPEQ2D(const std::int32_t& ISCOMB, std::int32_t& KPYOUT, std::int32_t& ISTAT, double* FLDOUT,
             double* UCPOUT, const double* PCAP, const double* PPOD, const double* UPOD, const double* XPOD,
             const std::int32_t* KPOD) {
  RUNTTL.ENDWRD = "END ";
  KPYOUT = CURCTL.KPYLST;
  CURCTL.KPYLST = 0;
  RUNCTL.IOUTPS = 0;
  startCapPass();
  RUNCTL.KPILST = KPIL_SOUND;
  logGlobalHeading();
  const bool pod = ISCOMB == 0 && CASECUR.ICASE >= 1 && CASECUR.ICASE <= MAXLC &&
                   CASEIN.LCKIND(CASECUR.ICASE) > 0;
  PlaneCap model(ISCOMB, ISTAT, pod, PCAP, PPOD, UPOD, XPOD, KPOD);
  // Factors computed for the cap's movement are held in the last attempt.
  CapPass<3> pass(CAPCTL.IRFOPT == 1);
  if (!solveCapPass(model, pass, ISTAT)) return;
  PlaneReport report{model};
  reportCapPass(report, pass, FLDOUT, UCPOUT);
}

}  // namespace drelm
