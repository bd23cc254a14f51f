/*
 * Copies the pile outcome word and warning counters between RUNCTL and a saved set; save always
 * reads the torsion counter, clear and restore touch it only with torsion.
 */
#include "cap/runoutcome.h"

#include "model/model.h"
#include "model/pilework.h"

namespace drelm {

void RunOutcome::clear() const {
  RUNCTL.KPILST = KPIL_SOUND;
  RUNCTL.NWBRG = RUNCTL.NWPULL = 0;
  if (torsion) RUNCTL.NWTORS = 0;
}

void RunOutcome::save() {
  word = RUNCTL.KPILST;
  bearing = RUNCTL.NWBRG;
  pullout = RUNCTL.NWPULL;
  twisted = RUNCTL.NWTORS;
}

void RunOutcome::restore() const {
  RUNCTL.KPILST = word;
  RUNCTL.NWBRG = bearing;
  RUNCTL.NWPULL = pullout;
  if (torsion) RUNCTL.NWTORS = twisted;
}

}  // namespace drelm
