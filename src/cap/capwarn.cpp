/*
 * Writes the warnings of a cap solution to the results report and the runtime log, and keeps the
 * run's outcome state in RUNCTL. Capacity warnings pair a heading per kind with the three-line
 * pile entries copied from the warning scratch file, so the counts in NWBRG, NWPULL and NWTORS
 * decide how many lines are read back. StepWarnings and RunOutcome copy those counters (and, for a
 * step, the scratch lines), so a later evaluation can overwrite them and restore() can put them
 * back.
 */
#include "cap/capwarn.h"

#include <string>

#include "cap/caplines.h"
#include "report/writers.h"
#include "model/model.h"
#include "model/pilework.h"

namespace drelm {

using namespace cap;

// EMPTY empty lines come before the log warning; zero or a negative value gives none.
void warnSingular(int EMPTY, bool REPORTED) {
  for (int k = 0; k < EMPTY; ++k) emptyLine(U_LOG);
  text(U_LOG, "     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO");
  io::FLUSH(U_LOG);
  if (REPORTED) text(U_RESULTS, "     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO");
  raiseOutcome(KPIL_SINGULAR);
}

// On both units: two empty lines, then the warning with the count in a five-wide field.
void warnNoConvergence(std::int32_t MAXITC) {
  for (int u : {U_RESULTS, U_LOG}) {
    emptyLine(u);
    emptyLine(u);
    text(u, "     ** WARNING **  PILE CAP DISPL DOES NOT CONVERGE AFTER," + intField(5, MAXITC) +
                "  ITERATIONS");
  }
  io::FLUSH(U_LOG);
}

// Lateral and axial pile failures share one reason. Any outcome other than those and singular
// reads as no convergence of the cap.
void warnSteppingStopped(double TP, std::int32_t OUTCOME) {
  const char* reason = OUTCOME == KPIL_LATERAL || OUTCOME == KPIL_AXIAL ? "NO CONVERGENCE ON PILES"
                       : OUTCOME == KPIL_SINGULAR                     ? "SINGULAR STIFFNESS MATRIX"
                                                                      : "NO CONVERGENCE ON PILE CAP";
  for (int u : {U_RESULTS, U_LOG}) {
    emptyLine(u);
    emptyLine(u);
    text(u, std::string("     ** WARNING **  LOAD STEPPING STOPPED AT ") + fixedField(8, 2, 100.0 * TP) +
                " % OF THE TOTAL LOAD: " + reason);
  }
  io::FLUSH(U_LOG);
}

// Kinds with a count of zero or less write nothing. total adds the counts of the others, and
// copyPileWarnings reads three scratch lines per counted warning: counts 2, 0 and 1 give a total
// of 3 and nine lines.
void writeCapacityWarnings(const CapacityWarning* kinds, int N) {
  const std::string warn = "     ** WARNING **  ";
  const std::string indent(20, ' ');
  std::int32_t total = 0;
  for (int i = 0; i < N; ++i) {
    const CapacityWarning& k = kinds[i];
    if (k.count <= 0) continue;
    total += k.count;
    emptyLine(U_RESULTS);
    text(U_RESULTS, warn + k.title);
    text(U_RESULTS, indent + k.line2);
    text(U_RESULTS, indent + k.line3);
    emptyLine(U_LOG);
    text(U_LOG, warn + k.log);
    raiseOutcome(KPIL_WARNED);
  }
  copyPileWarnings(total);  // in the order the piles wrote them
}

// ICRVMX 1 selects the reached-maximum wording: bearing then logs "SOME PILES REACHED MAXIMUM IN
// BEARING!", and otherwise "SOME PILES MAY FAIL IN BEARING!".
void capacityWarnings() {
  // The log names the kind as reached its curve's end, or as may fail.
  const bool reached = RUNCTL.ICRVMX == 1;
  const auto log = [&](const char* end, const char* fail) {
    return reached ? std::string("SOME PILES REACHED MAXIMUM") + end : std::string("SOME PILES MAY FAIL IN ") + fail;
  };
  const CapacityWarning kinds[3] = {
      {RUNCTL.NWBRG, "SOME PILES MAY FAIL IN BEARING!", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
       "MAXIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE", log(" IN BEARING!", "BEARING!")},
      {RUNCTL.NWPULL, "SOME PILES MAY FAIL IN PULL OUT!", "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
       "MINIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE", log(" IN PULL OUT!", "PULL OUT!")},
      {RUNCTL.NWTORS, "SOME PILES MAY FAIL IN TORSION!", "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
       "THAN MAXIMUM/MINIMUM ROTATION DEFINED IN TORQUE-ROTATION CURVE", log(" IN TORSION!", "TORSION!")}};
  writeCapacityWarnings(kinds, 3);
}

// Each line goes to both the results report and the log, until total*3 lines are copied or the
// file ends.
void copyPileWarnings(std::int32_t total) {
  if (total <= 0) return;
  if (!io::openChecked(U_WARN, fileName(U_WARN), io::Access::ReadBack)) return;
  std::string line;
  std::int32_t i = 0;
  for (; i < total * 3 && io::readLine(U_WARN, line); ++i) {
    text(U_RESULTS, line);
    text(U_LOG, line);
  }
  // Warnings counted but not there: the file did not keep them.
  if (i < total * 3) io::fail(U_WARN, fileName(U_WARN), false);
  io::CLOSE(U_WARN);
}

// The counters are taken before the early return, so a step with no warnings keeps zero counters
// and an empty line list.
void StepWarnings::save() {
  bearing = RUNCTL.NWBRG;
  pullout = RUNCTL.NWPULL;
  torsion = RUNCTL.NWTORS;
  lines.clear();
  // Only warned piles write the file.
  if (bearing <= 0 && pullout <= 0 && torsion <= 0) return;
  if (!io::openChecked(U_WARN, fileName(U_WARN), io::Access::ReadBack)) return;
  std::string line;
  while (io::readLine(U_WARN, line)) lines.push_back(line);
  io::CLOSE(U_WARN);
}

// The counters are put back even when the file cannot be opened; only the lines depend on the
// open.
void StepWarnings::restore() const {
  RUNCTL.NWBRG = bearing;
  RUNCTL.NWPULL = pullout;
  RUNCTL.NWTORS = torsion;
  if (!io::openChecked(U_WARN, fileName(U_WARN), io::Access::Work)) return;
  for (const std::string& l : lines) text(U_WARN, l);
  io::CLOSE(U_WARN);
}

// NWTORS is cleared only when this outcome tracks torsion; the plane solution leaves it as it is.
void RunOutcome::clear() const {
  RUNCTL.KPILST = KPIL_SOUND;
  RUNCTL.NWBRG = RUNCTL.NWPULL = 0;
  if (torsion) RUNCTL.NWTORS = 0;
}

// All four values are taken whatever torsion says; restore() puts back twisted only when torsion
// is set.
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
