// The capacity warnings of the piles in each load case and combination, from
// the runtime log: every pass of a case opens with its "GLOBAL ITERATIONS"
// line, and a pass that ends with a result copies there the warning of every
// pile past an end of its load-settlement or torque-rotation curve. The
// total-load pass is the last of its case, so the warnings a case holds are
// those of its last pass.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace drelm::host {

// Piles past an end of their curves, by kind: the curves end in failure
// (the pile gives no force there), or keep their end value ("reached
// maximum").
struct CapacityWarnings {
  enum Kind { BEARING, PULL_OUT, TORSION, KINDS };
  int failing[KINDS] = {}, reached[KINDS] = {};
  bool any() const;
  // "2 piles may fail in bearing, 1 pile reached maximum in pull-out"; in
  // plane analysis, where the warnings are of rows that each stand for
  // their piles, "2 pile rows may fail in bearing".
  std::string text(bool rows = false) const;
};

// The heading of a load case or combination in the runtime log
// ("     LOAD CASE :     2"): false for any other line.
bool logHeading(std::string_view line, bool& comb, int& number);

// Reads the runtime log's lines in order.
class WarningLog {
 public:
  // The next piece of the log.
  void feed(std::string_view text);
  // The warnings of the last pass of a case or combination so far.
  CapacityWarnings of(bool comb, int number) const;

 private:
  void take(std::string_view line);

  std::string partial_;
  std::map<std::pair<bool, int>, CapacityWarnings> cases_;
  CapacityWarnings* current_ = nullptr;  // of the case the log is in
};

}  // namespace drelm::host
