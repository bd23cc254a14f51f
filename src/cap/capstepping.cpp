#include "cap/capstepping.h"

#include "cap/caplog.h"
#include "cap/capwarn.h"
#include "model/model.h"
#include "model/pilework.h"

namespace drelm {

void setSoilMovement(double t) {
  SMOV.SMVFAC = t;
  for (int k = 1; k <= SMOV.NSMOV && k <= MAXSMV; ++k) {
    SMOV.SMVY(k) = t * SMOV.SMVYIN(k);
    SMOV.SMVZ(k) = t * SMOV.SMVZIN(k);
  }
}

void failStep(LoadStep& ls, std::int32_t ENDING) {
  // Where the cap alone did not converge, the halving ends with one step to
  // the full load: a pile solution closes on an absolute tolerance, so the
  // piles' forces are rougher the smaller the load, and a small load that
  // no fraction of it converges at may converge whole.
  const bool capOnly = !outcomeFailed(RUNCTL.KPILST);
  if (ls.fail(capOnly) && ENDING != KPIL_SINGULAR) warnNoConvergence(CURCTL.MAXITC);
}

void endStepping(LoadStep& ls, std::int32_t ENDING) {
  ls.giveUp();
  if (ENDING != KPIL_SINGULAR) warnNoConvergence(CURCTL.MAXITC);
}

namespace {

// A step failed (the pass is back at its last accepted state): the last
// attempt begins where it is due, the stepping ends where the attempt spent
// its work, the attempt makes the step again where it had handed the
// stepping back its own settings, else the step is halved.
void stepFailed(LoadStep& ls, const SteppedPass& pass, LastAttempt& last) {
  if (!last.active() && pass.lastAttemptDue(ls)) {
    last.begin(!ls.halved);
    ls.resume(CURCTL.DTCUR0);
  } else if (last.spent()) {
    endStepping(ls, last.ending(RUNCTL.KPILST));
  } else if (last.handedBack()) {
    last.takeBack();
    ls.retry();
  } else {
    failStep(ls, last.ending(RUNCTL.KPILST));
  }
}

}  // namespace

bool stepLoad(LoadStep& ls, SteppedPass& pass, LastAttempt& last) {
  while (ls.more()) {
    ls.begin();
    // The movement of the step is in place before its first sum.
    setSoilMovement(ls.TCUR);
    logStep(ls.n, ls.TCUR, ls.DTCUR);
    const StepOutcome o = pass.solveStep(ls);
    if (o == StepOutcome::Ended) return false;
    if (o == StepOutcome::Failed) {
      pass.reject();
      stepFailed(ls, pass, last);
    } else {
      pass.accept();
      last.stepAccepted();
      ls.accept();
    }
    pass.stepEnds(ls);
  }
  return true;
}

}  // namespace drelm
