// The report of a pass of the cap solution once the load stepping has ended,
// one for the space and the plane model: the capacity warnings, a failed
// pass, the step a pass that stopped early reports, the records of a
// unit-load point, the pass of a target deflection and the ordinary report.
#pragma once

#include "cap/capstepping.h"
#include "cap/estimfile.h"
#include "cap/capstate.h"
#include "cap/capstatus.h"
#include "cap/captabl.h"
#include "model/model.h"

namespace drelm {

// What differs between the models comes from the parts R of the report:
//   SPACE                      the space model (the tables' variants)
//   m                          the model (keptForce, load, ISTAT,
//                              step.closure)
//   SUM, WRITER                the reporting force sum and the block of the
//                              target-deflection pass
//   failureRecords()           the records of a unit-load point that failed
//   capacityWarnings()         writes the warnings; true when any was given
//   toAcceptedStep(Tp)         the loads, passive resistance and factors of
//                              the last accepted step (fraction Tp)
//   unitLoadPoint()            the pass is a point of a stiffness estimation
//   unitLoadRecords(p)         then its records
//   atFraction(Tp)             the loads and soil movement of the fraction
//   tableL(p)                  Table L (with the point of definition) and
//                              the cap envelope
//   partial(Tp)                the pass carried only part of the load
//   passiveReport()            the cap's passive resistance block
//   results(p)                 the reporting sum and the result tables
template <int N, class R>
void ordinaryPassReport(R& r, CapPass<N>& p) {
  const double Tp = p.ls.Tp;
  if (CAPCTL.IRFOPT > 0) capReductionFactors(R::SPACE);
  r.atFraction(Tp);
  r.tableL(p);
  const bool partial = r.partial(Tp);
  if (partial) partialLoadWarning(Tp);
  RUNCTL.IOUTPS = 1;
  r.passiveReport();
  if (CURCTL.IPRLEV > 0) tableMHeading(R::SPACE);
  r.results(p);
  // The status line vouches for the pile results too: a stop during their
  // solutions leaves the case without one.
  if (r.m.ISTAT != 0) return;
  if (partial)
    statusPartial(Tp);
  else
    statusCompleted();
}

// The records and reports of the pass; FLDOUT and UCPOUT take the load and
// displacement of a pass of the stiffness estimation.
template <int N, class R>
void reportCapPass(R& r, CapPass<N>& p, double* FLDOUT, double* UCPOUT) {
  // The warnings of the last force sum, or of the last accepted step where
  // the pass reports that step.
  if (reportsAcceptedStep(p.ls)) p.acc.warnings.restore();
  if (r.capacityWarnings() && SESTIM.SEMODE == 1) SESTIM.SESTAT = -1;
  if (passFailed(p.ls, R::failureRecords)) return;
  if (p.ls.stoppedEarly()) {
    // A pass that stopped early reports its last accepted step: U is that
    // of the step, and so is everything reported with it.
    p.acc.restore(r.m.keptForce(p.iterate.F), p.iterate.Kraw, p.point.aux, p.iterate.b);
    r.toAcceptedStep(p.ls.Tp);
    setSoilMovement(p.ls.Tp);
  }
  if (r.unitLoadPoint()) {
    r.unitLoadRecords(p);
    return;
  }
  if (SESTIM.SEMODE == 1) {
    const double* load = r.m.load();
    for (int i = 0; i < N; ++i) {
      FLDOUT[i] = load[i];
      UCPOUT[i] = p.iterate.U[i];
    }
    if (targetDeflectionPass(R::SUM, R::WRITER, p.iterate.Kraw, p.iterate.U, N, r.m.ISTAT,
                             r.m.step.closure))
      return;
  }
  ordinaryPassReport(r, p);
}

}  // namespace drelm
