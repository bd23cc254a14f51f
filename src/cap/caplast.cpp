#include "cap/caplast.h"

#include <algorithm>

#include "cap/caplines.h"
#include "model/fileio.h"
#include "model/model.h"
#include "model/pilework.h"

namespace drelm {

using cap::text;

void logLastAttempt(bool HELD, bool PATIENT) {
  text(U_LOG, "     LAST ATTEMPT FROM THE LAST CONVERGED STEP: PILES CLOSE ON THEIR OWN DEFLECTIONS");
  if (HELD) text(U_LOG, "     REDUCTION FACTORS HELD IN THE DIRECTION OF THE LOAD");
  if (PATIENT) text(U_LOG, "     LINE SEARCH RUNS ON WHILE IT MAKES PROGRESS, UP TO THE ITERATION LIMIT");
  io::FLUSH(U_LOG);
}

void logFollowingFactors() {
  text(U_LOG, "     SOLVED AGAIN WITH REDUCTION FACTORS THAT FOLLOW THE CAP");
  io::FLUSH(U_LOG);
}

void LastWork::begin(std::int64_t pass) {
  start = lateralWork();
  budget = std::max(LAST_WORK * (start - pass), LAST_WORK_FLOOR);
}

bool LastWork::spent() {
  if (lateralWork() - start <= budget) return false;
  if (!logged) text(U_LOG, "     LAST ATTEMPT ENDS: ITS PILE SOLUTIONS SPENT THE WORK IT IS GIVEN");
  logged = true;
  return true;
}

LastAttempt::~LastAttempt() { CURCTL.LLPREL = 0.0; }

void LastAttempt::passBegins() { passWork = lateralWork(); }

FactorRule LastAttempt::factors() const {
  if (holding) return FactorRule::Held;
  return following ? FactorRule::SolvedAgain : FactorRule::Follow;
}

void LastAttempt::begin() {
  on = true;
  gaveUp = RUNCTL.KPILST;
  gaveUpWarnings.save();
  holding = holds;
  CURCTL.LLPREL = LAST_CLOSURE;
  logLastAttempt(holding, true);
  work.begin(passWork);
}

bool LastAttempt::budgetSpent() {
  if (!on || !work.spent()) return false;
  exhausted = true;
  return true;
}

std::int32_t LastAttempt::ending(std::int32_t outcome) const { return on && !acceptedLast ? gaveUp : outcome; }

void LastAttempt::stepAccepted() { acceptedLast = on; }

void LastAttempt::steppingEnds() {
  if (on && !acceptedLast) {
    RUNCTL.KPILST = gaveUp;
    gaveUpWarnings.restore();
  }
  if (!acceptedLast) CURCTL.LLPREL = 0.0;
}

}  // namespace drelm
