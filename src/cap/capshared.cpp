#include "cap/capshared.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cap/caplines.h"
#include "cap/capwarn.h"
#include "cap/capstatus.h"
#include "report/siconv.h"
#include "report/writers.h"
#include "model/fileio.h"
#include "model/model.h"
#include "model/pilework.h"
#include "numeric/linesearch.h"

namespace drelm {

using cap::text;

void setSoilMovement(double t) {
  SMOV.SMVFAC = t;
  for (int k = 1; k <= SMOV.NSMOV && k <= MAXSMV; ++k) {
    SMOV.SMVY(k) = t * SMOV.SMVYIN(k);
    SMOV.SMVZ(k) = t * SMOV.SMVZIN(k);
  }
}

// A work file that cannot be opened ends the pass: its records would be
// missing from the reports.
void sumWithWarnings(ForceSum sum, double* F, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE) {
  if (!io::openChecked(U_WARN, FNAMES.FNU(U_WARN).trimmed(), io::Access::Work)) {
    ISTAT = STAT_OPEN_FAILED;
    return;
  }
  RUNCTL.IWRNPS = 1;
  sum(F, U, ISTAT, CLOSURE);
  io::CLOSE(U_WARN);
  RUNCTL.IWRNPS = 0;
}

void reportingSum(ForceSum sum, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE) {
  double F[6];
  if (!io::openChecked(U_PILSCR, FNAMES.FNU(U_PILSCR).trimmed(), io::Access::Work)) {
    ISTAT = STAT_OPEN_FAILED;
    return;
  }
  sum(F, U, ISTAT, CLOSURE);
  io::CLOSE(U_PILSCR);
}

void storePrintLevel() {
  ENVOPT.IPRLVS = CURCTL.IPRLEV;
  ENVOPT.NPRNDS = CURCTL.NPRNOD;
}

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

bool targetDeflectionMet(const double* U, int N) {
  SESTIM_T& S = SESTIM;
  S.SEDCMP = S.SEIDOF >= 1 && S.SEIDOF <= N ? U[S.SEIDOF - 1] : 0.0;
  const double e = S.SEDTGT != 0.0 ? std::fabs((S.SEDCMP - S.SEDTGT) / S.SEDTGT) : 0.0;
  const std::string values = " COMPUTED DEF.: " + fixedField(11, 4, S.SEDCMP) + " TARGET DEF.: " +
                             fixedField(11, 4, S.SEDTGT) + " ERROR(%): " + fixedField(11, 4, 100.0 * e);
  if (S.SESTAT == 1) {
    io::endRecord(U_LOG);
    text(U_LOG, "     STIFFNESS ESTIMATION,  MAX. ITER. REACHED, " + values);
  } else if (S.SESTAT == 2) {
    io::endRecord(U_LOG);
    text(U_LOG, "     STIFFNESS ESTIMATION, " + values);
    if (e > S.SETOL / 100.0) {
      statusTargetOff();
      return false;
    }
    S.SESTAT = 0;
  } else if (S.SESTAT == 3) {
    S.SESTAT = 0;
  }
  return true;
}

bool targetDeflectionPass(ForceSum SUM, void (*WRITER)(), const double* K, const double* U, int N,
                          std::int32_t& ISTAT, PileClosure CLOSURE) {
  if (SESTIM.SESTAT <= 0) return false;
  if (!targetDeflectionMet(U, N)) return true;
  writeEquivalentStiffness(K, N);
  RUNCTL.IOUTPS = 2;
  reportingSum(SUM, U, ISTAT, CLOSURE);
  if (ISTAT == 0) {
    storePrintLevel();
    WRITER();
  }
  RUNCTL.IOUTPS = 0;
  if (ISTAT == 0) statusCompleted();
  return true;
}

void writeEquivalentStiffness(const double* K, int N) {
  text(U_PASS, "     * EQV. STIFFNESS MATRIX AT ORIGIN *");
  for (int i = 0; i < N; ++i) {
    WRBLNK(U_PASS, 5);
    for (int j = 0; j < N; ++j) WRREAL(U_PASS, 19, 5, K[i + N * j]);
    WREOL(U_PASS);
  }
}

}  // namespace drelm

