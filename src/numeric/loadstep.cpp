/*
 * Increment rules and the step state of load stepping: start sets up a pass, then each step is
 * begun and accepted or failed. TCUR = 1.1 is the signal that ends more().
 */
#include "numeric/loadstep.h"

#include <algorithm>

#include "model/model_run.h"

namespace drelm {

double stepFloor(double DTCMIN) { return DTCMIN > DTCFLR ? DTCMIN : DTCFLR; }

double raisedFirstStep(double DTCUR0, double SMALLEST) {
  // Example: DTCUR0 0.00005 with SMALLEST 0.0001 gives 0.0001.
  return DTCUR0 > 0.0 && DTCUR0 < SMALLEST ? std::min(SMALLEST, 1.0) : DTCUR0;
}

double firstStep(double DTCUR0, double DTCMIN) {
  return DTCUR0 > 0.0 ? raisedFirstStep(DTCUR0, stepFloor(DTCMIN)) : 1.0;
}

bool LoadStep::start(double DTCUR0, double DTCMIN) {
  dtmin = stepFloor(DTCMIN);
  n = 0;
  Tp = 0.0;
  lastFailed = false;
  anyAccepted = false;
  wholeTried = false;
  halved = false;
  if (DTCUR0 > 1.0) {
    TCUR = 1.1;  // no step
    DTCUR = DTCUR0;
    return false;
  }
  TCUR = DTCUR = firstStep(DTCUR0, dtmin);
  return true;
}

void LoadStep::accept() {
  lastFailed = false;
  anyAccepted = true;
  Tp = TCUR;
  TCUR += DTCUR;
  // An overshoot is clamped to exactly 1 only while Tp is below 1 by more than EPSLIM, so full
  // load is reached once.
  if (TCUR > 1.0 && Tp - 1.0 < -RUNCONST.EPSLIM) TCUR = 1.0;
}

void LoadStep::resume(double DTCUR0) {
  --n;
  wholeTried = false;
  // At most the rest of the load: halving it never comes back to Tp.
  DTCUR = std::min(firstStep(DTCUR0, dtmin), 1.0 - Tp);
  TCUR = Tp + DTCUR;
}

bool LoadStep::fail(bool whole) {
  lastFailed = true;
  if (wholeTried) {
    TCUR = 1.1;
    return true;
  }
  DTCUR /= 2.0;
  if (DTCUR < dtmin) {
    if (whole && Tp < 1.0) {
      wholeTried = true;
      --n;
      DTCUR = 1.0 - Tp;
      TCUR = 1.0;
      return false;
    }
    TCUR = 1.1;
    return true;
  }
  --n;
  TCUR -= DTCUR;
  halved = true;
  return false;
}

}  // namespace drelm
