#include "cap/capeq.h"

#include <algorithm>
#include <cmath>

#include "results/envewr.h"
#include "pile/envpil.h"
#include "cap/passfile.h"
#include "cap/capiter.h"
#include "cap/capsolver.h"
#include "cap/capspace.h"
#include "cap/capsum.h"
#include "cap/cappas.h"
#include "cap/cappil.h"
#include "cap/caprec.h"
#include "cap/captabl.h"
#include "numeric/loadstep.h"
#include "cap/pod.h"
#include "numeric/matrix.h"
#include "model/model.h"
#include "model/pilework.h"

namespace drelm {

namespace {

// Records of a unit-load point whose first step never converged.
void unitLoadFailure() {
  if (CASECUR.IPRDOF == 2) failedPointRecords(6, true);
}

// PCAP: the load of the reported fraction; P0: the full load, whose size
// decides between the ratios and the raw displacements.
void unitLoadResult(const double* PCAP, const double* P0, const double* U) {
  const int d = CASECUR.IPOINT;
  const double pd = d >= 1 && d <= 6 ? PCAP[d - 1] : 0.0;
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

// The capacity warnings of the pass: those of the last force sum with
// warnings, or of the last accepted step where the pass reports that step.
void passWarnings(const CapPass<6>& p) {
  if (reportsAcceptedStep(p.ls)) p.acc.warnings.restore();
  const bool warned = RUNCTL.NWBRG > 0 || RUNCTL.NWPULL > 0 || RUNCTL.NWTORS > 0;
  capacityWarnings();
  if (warned && SESTIM.SEMODE == 1) SESTIM.SESTAT = -1;
}

// A pass that stopped early reports its last accepted step: U is that of
// the step; so is everything reported with it, and the factors that state
// balanced with (not those recomputed at U: plain Newton balanced it with
// the factors of its iterate before the last increment).
void backToAcceptedStep(SpaceCap& m, CapPass<6>& p) {
  const double Tp = p.ls.Tp;
  p.acc.restore(m.Fp, p.Kraw, p.aux, p.b);
  for (int i = 0; i < 6; ++i) m.PCAP[i] = Tp * m.P0[i];
  m.acceptedFactors();
  setSoilMovement(Tp);
}

// The point of definition of the ordinary report. The load at the origin
// is the reaction the piles carry.
PointResult pointResult(SpaceCap& m, CapPass<6>& p) {
  PointResult pt;
  const double Tp = p.ls.Tp;
  for (int i = 0; i < 6; ++i) {
    m.UPOD[i] = Tp * m.UPOD0[i];
    m.PPODT[i] = Tp * m.PPOD[i];
  }
  VNEG6(p.aux, m.PCAP);
  std::int32_t flag = 0;
  TOPOINT(p.U, m.PCAP, m.XPOD, pt.UP, pt.PP, m.PPODT, m.KPOD, flag);
  PODMARK(m.KPOD, pt.ROW1, pt.ROW2, 6);
  pt.shown = flag == 1;
  pt.XPOD = m.XPOD;
  return pt;
}

// Table L, the cap envelope, the status and the pile tables of the pass at
// the fraction Tp.
void ordinaryReport(SpaceCap& m, CapPass<6>& p) {
  const double Tp = p.ls.Tp;
  if (CAPCTL.IRFOPT > 0) capReductionFactors(true);
  setSoilMovement(Tp);
  for (int i = 0; i < 6; ++i) m.PCAP[i] = Tp * m.P0[i];
  PointResult pt;
  if (m.pod) pt = pointResult(m, p);
  capTableL(m.PCAP, p.U, p.b, pt);
  CAPENV(m.PCAP, p.U);
  if (Tp < 1.0 - RUNCONST.EPSLIM) {
    partialLoadWarning(Tp);
    statusPartial(Tp);
  } else {
    statusCompleted();
  }
  RUNCTL.IOUTPS = 1;
  if (m.capResistance && !m.capAsPile) passiveReport(m.Fp);
  if (CURCTL.IPRLEV > 0) tableMHeading(true);
  finalEvaluation(p.U, m.ISTAT, m.closure);
  ENVEWR(0, 0);
  ENVPIL.ENVFST += 1;
  RUNTTL.ENDWRD = "END ";
}

// The records and reports of the pass once the stepping has ended.
void reportPass(SpaceCap& m, CapPass<6>& p, double* FLDOUT, double* UCPOUT) {
  passWarnings(p);
  if (passFailed(p.ls, unitLoadFailure)) return;
  if (p.ls.stoppedEarly()) backToAcceptedStep(m, p);
  if (CASECUR.IPRDOF == 2) {
    // The records pair the displacement of the last accepted step with the
    // load that step carries, not with the load of a later step that failed.
    for (int i = 0; i < 6; ++i) m.PCAP[i] = p.ls.Tp * m.P0[i];
    unitLoadResult(m.PCAP, m.P0, p.U);
    return;
  }
  if (SESTIM.SEMODE == 1) {
    for (int i = 0; i < 6; ++i) {
      FLDOUT[i] = m.PCAP[i];
      UCPOUT[i] = p.U[i];
    }
    if (targetDeflectionPass(FVEC, EQSTIFWR, p.Kraw, p.U, 6, m.ISTAT, m.closure)) return;
  }
  ordinaryReport(m, p);
}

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
  reportPass(model, pass, FLDOUT, UCPOUT);
  RUNCTL.IOUTPS = 0;
}

}  // namespace drelm
