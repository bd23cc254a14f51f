/*
 * Drives and logs the last attempt of a pass. LastWork counts lateral pile iterations against a
 * budget, and LastAttempt switches each step's settings between the ordinary ones and its own. The
 * stepping calls passBegins when the pass starts, begin when it gives up, settings for each step,
 * stepAccepted after each accepted step, takeBack when a handed-back step fails, and steppingEnds
 * at the end. The give-up outcome and its warnings are saved in begin and restored only if the
 * attempt never stepped.
 */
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

void logHandedBack() {
  text(U_LOG, "     LAST ATTEMPT TOOK A STEP: THE STEPPING GOES ON WITH THE USUAL CLOSURE");
  io::FLUSH(U_LOG);
}

void LastWork::begin(std::int64_t pass) {
  start = lateralWork();
  // Example: a pass that began at 100,000 iterations and gave up at 400,000 gets max(2 * 300,000,
  // 400,000) = 600,000; one that gave up after 50,000 gets the floor of 400,000.
  budget = std::max(LAST_WORK * (start - pass), LAST_WORK_FLOOR);
}

bool LastWork::spent() {
  if (over) return true;
  // While paused, the ordinary settings carry the steps and nothing is charged. Otherwise the
  // charge is the work banked before the last hand-back plus the work since start.
  if (paused || used + (lateralWork() - start) <= budget) return false;
  text(U_LOG, "     LAST ATTEMPT ENDS: ITS PILE SOLUTIONS SPENT THE WORK IT IS GIVEN");
  over = true;
  return true;
}

void LastWork::pause() {
  // Bank the work since start, so resume can reset start without losing it.
  used += lateralWork() - start;
  paused = true;
}

void LastWork::resume() {
  start = lateralWork();
  paused = false;
}

void LastAttempt::passBegins() { passWork = lateralWork(); }

StepSettings LastAttempt::settings() {
  StepSettings s;
  s.newtonLimit = CURCTL.MAXITC;
  s.searchLimit = std::min(CURCTL.MAXITC, SEARCH_ITERATIONS);
  if (!active()) return s;
  s.work = &work;
  // Handed back: the ordinary limits and factors, but still under the work bound.
  if (ordinary) return s;
  s.factors = holds ? FactorRule::Held : FactorRule::Follow;
  s.newtonLimit = std::min(CURCTL.MAXITC, LAST_NEWTON);
  s.searchLimit = CURCTL.MAXITC;  // a patient fallback
  s.searchSpan = PATIENT_SPAN;
  s.searchBalance = true;
  s.roundoffSettles = true;
  s.singularWarned = false;
  s.closure = PileClosure{LAST_CLOSURE};
  return s;
}

void LastAttempt::begin(bool handsBack) {
  phase = Phase::Trying;
  keeps = !handsBack;
  gaveUp = RUNCTL.KPILST;
  gaveUpWarnings.save();
  logLastAttempt(holds, true);
  work.begin(passWork);
}

// Trying means the attempt accepted no step, so the give-up outcome stands.
std::int32_t LastAttempt::ending(std::int32_t outcome) const { return phase == Phase::Trying ? gaveUp : outcome; }

void LastAttempt::stepAccepted() {
  if (phase == Phase::Idle) return;
  lastByAttempt = !ordinary;
  if (ordinary) {
    carried = true;
    return;
  }
  phase = Phase::Stepped;
  if (keeps) return;
  ordinary = true;
  carried = false;
  work.pause();
  logHandedBack();
}

void LastAttempt::takeBack() {
  ordinary = false;
  // Where the ordinary settings carried no step since the hand-back, the attempt keeps its own
  // settings to the end. Otherwise it hands them back again after its next step.
  keeps = !carried;
  work.resume();
  logLastAttempt(holds, true);
}

void LastAttempt::steppingEnds() {
  if (phase == Phase::Trying) {
    RUNCTL.KPILST = gaveUp;
    gaveUpWarnings.restore();
  }
}

PileClosure LastAttempt::reportClosure() const { return lastByAttempt ? PileClosure{LAST_CLOSURE} : PileClosure{}; }

}  // namespace drelm
