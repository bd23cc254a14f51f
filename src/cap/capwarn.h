// The warnings of the cap solutions: a singular cap matrix, a load stepping
// that gave up or stopped, and the capacity warnings of the piles.
#pragma once

#include <cstdint>
#include <string>

namespace drelm {

// Singular cap matrix: the warning, after EMPTY empty lines on the log (two
// in the space solution, one in the plane one), and the outcome word raised
// to "singular"; with REPORTED false not in the results report. The
// given-up load stepping warning.
void warnSingular(int EMPTY, bool REPORTED = true);
void warnNoConvergence(std::int32_t MAXITC);
// The load stepping stopped after accepted steps: the fraction TP of the
// results and the reason, the outcome word OUTCOME (a failure of the piles,
// a singular matrix, or else no convergence of the cap), to the results
// report and the runtime log.
void warnSteppingStopped(double TP, std::int32_t OUTCOME);

// A kind of capacity warning of the last force evaluation: how many the
// piles gave, the heading on the results report (the title, then two lines
// after 20 blanks) and the line on the runtime log.
struct CapacityWarning {
  std::int32_t count;
  std::string title, line2, line3, log;
};
// The headings of the N kinds that were given, then the warning scratch
// lines copied to the results report and the runtime log. Raises the
// outcome word to "warned" when any was given.
void writeCapacityWarnings(const CapacityWarning* kinds, int N);
// Those of the space solution: bearing, pull-out and torsion.
void capacityWarnings();
// The three lines of each of the total warnings the piles wrote to the
// warning scratch file, in the order they wrote them, to the results and log.
void copyPileWarnings(std::int32_t total);

}  // namespace drelm
