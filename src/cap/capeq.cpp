#include "cap/capeq.h"

#include <cmath>

#include "cap/caplog.h"
#include "cap/caprec.h"
#include "cap/capreport.h"
#include "cap/capstepping.h"
#include "cap/capsolver.h"
#include "cap/capspace.h"
#include "cap/capstatus.h"
#include "cap/capsum.h"
#include "cap/captabl.h"
#include "cap/capwarn.h"
#include "cap/estimfile.h"
#include "cap/pod.h"
#include "model/model.h"
#include "numeric/matrix.h"
#include "pile/envpil.h"
#include "results/envewr.h"

namespace drelm {

namespace {

// Records of a unit-load point whose first step never converged.
void unitLoadFailure() {
  if (CASECUR.IPRDOF == 2) failedPointRecords(6, true);
}

// P: the load of the reported fraction; P0: the full load, whose size
// decides between the ratios and the raw displacements.
void unitLoadResult(const double* P, const double* P0, const double* U) {
  const int d = CASECUR.IPOINT;
  const double pd = d >= 1 && d <= 6 ? P[d - 1] : 0.0;
  const double full = d >= 1 && d <= 6 ? P0[d - 1] : 0.0;
  pointRecords(pd, std::fabs(full) < 1.0E-14, U, 6, true);
  statusCompleted();
}

// Final per-pile evaluation of the reported state for the result tables.
void finalEvaluation(const double* U, std::int32_t& ISTAT, PileClosure closure) {
  reportingSum(FVEC, U, ISTAT, closure);
  storePrintLevel();
}

}  // namespace

void startCapPass() {
  RUNCTL.NWBRG = RUNCTL.NWPULL = RUNCTL.NWTORS = 0;
  RUNCTL.IWRNPS = 0;
  CAPSOL.KCAPPY = 0;
}

namespace {

// The parts of the report of a pass that are the space model's own.
struct SpaceReport {
  static constexpr bool SPACE = true;
  static constexpr ForceSum SUM = FVEC;
  static constexpr void (*WRITER)() = EQSTIFWR;
  SpaceCap& m;

  static void failureRecords() { unitLoadFailure(); }

  bool capacityWarnings() const {
    const bool warned = RUNCTL.NWBRG > 0 || RUNCTL.NWPULL > 0 || RUNCTL.NWTORS > 0;
    drelm::capacityWarnings();
    return warned;
  }

  // The factors that state balanced with, not those recomputed at U: plain
  // Newton balanced it with the factors of its iterate before the last
  // increment.
  void toAcceptedStep(double Tp) const {
    m.loadAt(Tp);
    m.acceptedFactors();
  }

  static bool unitLoadPoint() { return CASECUR.IPRDOF == 2; }

  // The records pair the displacement of the last accepted step with the
  // load that step carries, not with the load of a later step that failed.
  void unitLoadRecords(const CapPass<6>& p) const {
    m.loadAt(p.ls.Tp);
    unitLoadResult(m.P, m.P0, p.iterate.U);
  }

  void atFraction(double Tp) const {
    setSoilMovement(Tp);
    m.loadAt(Tp);
  }

  // The point of definition of the ordinary report. The load at the origin
  // is the reaction the piles carry.
  PointResult pointResult(CapPass<6>& p) const {
    PointResult pt;
    m.pointAt(p.ls.Tp);
    VNEG6(p.point.aux, m.P);
    std::int32_t flag = 0;
    TOPOINT(p.iterate.U, m.P, m.XPOD, pt.UP, pt.PP, m.PPODT, m.KPOD, flag);
    PODMARK(m.KPOD, pt.ROW1, pt.ROW2, 6);
    pt.shown = flag == 1;
    pt.XPOD = m.XPOD;
    return pt;
  }

  void tableL(CapPass<6>& p) const {
    PointResult pt;
    if (m.traits.pod) pt = pointResult(p);
    capTableL(m.P, p.iterate.U, p.iterate.b, pt);
    CAPENV(m.P, p.iterate.U);
  }

  static bool partial(double Tp) { return Tp < 1.0 - RUNCONST.EPSLIM; }

  void passiveReport() const {
    if (m.capResistance && !m.capAsPile) drelm::passiveReport(m.Fp);
  }

  void results(const CapPass<6>& p) const {
    finalEvaluation(p.iterate.U, m.ISTAT, m.step.closure);
    if (m.ISTAT != 0) return;
    if (!ENVEWR(0, 0)) {
      m.ISTAT = STAT_STOPPED;
      return;
    }
    ENVPIL.ENVFST += 1;
    RUNTTL.ENDWRD = "END ";
  }
};

}  // namespace

void CAPEQ(const std::int32_t& ISCOMB, std::int32_t& ISTAT, double* FLDOUT, double* UCPOUT,
           double* PCAP, const double* PPOD, double* UPOD, const double* XPOD,
           const std::int32_t* KPOD) {
  startCapPass();
  const bool pod = ISCOMB == 0 && CASECUR.ICASE >= 1 && CASECUR.ICASE <= MAXLC &&
                   CASEIN.LCKIND(CASECUR.ICASE) > 0;
  SpaceCap model(ISCOMB, ISTAT, pod, PCAP, PPOD, UPOD, XPOD, KPOD);
  RUNCTL.KPILST = KPIL_SOUND;
  CURCTL.KPYOUT = 0;
  logGlobalHeading();
  CapPass<6> pass(CAPCTL.IRFOPT == 1 || CAPCTL.IRFOPT == 2);
  if (!solveCapPass(model, pass, ISTAT)) return;
  SpaceReport report{model};
  reportCapPass(report, pass, FLDOUT, UCPOUT);
  RUNCTL.IOUTPS = 0;
}

}  // namespace drelm
