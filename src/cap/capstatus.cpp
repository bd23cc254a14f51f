#include "cap/capstatus.h"

#include "cap/caplines.h"
#include "cap/capwarn.h"
#include "report/writers.h"
#include "model/model.h"
#include "model/pilework.h"

namespace drelm {

using namespace cap;

void statusCompleted() { text(U_STATUS, "    1 ANALYSIS COMPLETED"); }
void statusPartial(double Tp) {
  text(U_STATUS, "    2 SOLUTION AT " + fixedField(8, 2, 100.0 * Tp) + " % OF THE TOTAL LOAD");
}
void statusNoCapConvergence() { text(U_STATUS, "    3 NO CONVERGENCE ON PILE CAP"); }
void statusNoPileConvergence() { text(U_STATUS, "    6 NO CONVERGENCE ON PILES   "); }
void statusSingular() { text(U_STATUS, "    7 SINGULAR STIFFNESS MATRIX "); }
void statusTargetOff() { text(U_STATUS, "    10 ANALYSIS COMPLETED"); }

bool reportsAcceptedStep(const LoadStep& ls) {
  // A pass of the target-deflection search that failed still fails its
  // point: a part of its load is no estimate.
  return ls.stoppedEarly() && !(outcomeFailed(RUNCTL.KPILST) && SESTIM.SEMODE == 1);
}

bool passFailed(const LoadStep& ls, void (*failureRecords)()) {
  // A failure is never hidden by the warnings: the outcome word keeps the
  // highest-ranking code of the last evaluation.
  const std::int32_t outcome = RUNCTL.KPILST;
  // Whatever stopped the stepping, the accepted steps stand: the pass reports
  // the last of them and says why it went no further.
  if (reportsAcceptedStep(ls)) {
    warnSteppingStopped(ls.Tp, outcome);
    return false;
  }
  const bool firstFailed = ls.firstStepFailed();
  if (outcome != KPIL_LATERAL && outcome != KPIL_AXIAL && outcome != KPIL_SINGULAR && !firstFailed) return false;
  if (outcome == KPIL_LATERAL || outcome == KPIL_AXIAL) {
    statusNoPileConvergence();
    if (firstFailed) failureRecords();
  } else if (outcome == KPIL_SINGULAR) {
    statusSingular();
    if (firstFailed) failureRecords();
  } else {
    failureRecords();
    statusNoCapConvergence();
  }
  if (SESTIM.SEMODE == 1) SESTIM.SESTAT = -1;
  return true;
}

}  // namespace drelm
