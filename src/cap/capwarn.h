// The warnings of the cap solutions: a singular cap matrix, a load stepping
// that gave up or stopped, the capacity warnings of the piles (and those of
// a step, kept for its report), and the run's outcome of an evaluation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The capacity warnings of a step: the counters of the piles warned in
// bearing, pull-out and torsion, and the lines of the warning scratch file,
// as the last force sum of the step left them.
struct StepWarnings {
  std::int32_t bearing = 0, pullout = 0, torsion = 0;
  std::vector<std::string> lines;
  // From the counters and the file; a file that cannot be read back keeps
  // the lines it gave (the failed open is remembered for the run's status).
  void save();
  // Back into the counters and the file, for the report of the step.
  void restore() const;
};

// The run's outcome of an evaluation: the outcome word of the piles and the
// counters of the piles warned in bearing, pull-out and torsion. Every
// iteration starts them afresh; a fallback that fails puts back those of the
// iterations before it.
struct RunOutcome {
  // TORSION: the torsion counter takes part (the space solution; the plane
  // one leaves it alone).
  explicit RunOutcome(bool TORSION) : torsion(TORSION) {}
  // A sound outcome and no warned pile.
  void clear() const;
  // The outcome as it stands, kept for restore().
  void save();
  void restore() const;

 private:
  bool torsion;
  std::int32_t word = 0, bearing = 0, pullout = 0, twisted = 0;
};

}  // namespace drelm
