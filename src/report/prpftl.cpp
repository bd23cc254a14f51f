/*
 * Writes the fatal-error blocks of preprocessing and of pile node set-up to the runtime log and
 * the results report through the io record writer. PRPFTL writes the log first, then the results
 * report, and stores the status code only once both are written. The node blocks write the results
 * report first and use a private helper that takes a pointer range, so both an initializer list
 * and a built vector can feed it.
 */
#include "report/prpftl.h"

#include <vector>

#include "model/fileio.h"
#include "model/model_run.h"
#include "model/model_units.h"
#include "report/writers.h"


namespace drelm {

// Copies the list into a vector and forwards it, so both overloads write the same block.
void PRPFTL(std::int32_t& ISTAT, std::int32_t code, std::initializer_list<std::string> text) {
  PRPFTL(ISTAT, code, std::vector<std::string>(text));
}

void PRPFTL(std::int32_t& ISTAT, std::int32_t code, const std::vector<std::string>& text) {
  for (int unit : {static_cast<int>(U_LOG), static_cast<int>(U_RESULTS)}) {
    // Each endRecord closes the record being built, so this first one gives the empty line ahead
    // of the heading.
    io::endRecord(unit);
    io::put(unit, std::string(29, ' ') + "**** FATAL ERROR ****");
    io::endRecord(unit);
    for (const std::string& s : text) {
      io::put(unit, "     " + s);
      io::endRecord(unit);
    }
  }
  // The caller's status changes only after the text is on both units.
  ISTAT = code;
}

namespace {

// Writes the range [first, last) to each unit; an empty range still writes the blank lines and the
// heading.
void writeNodeBlock(const std::string* first, const std::string* last) {
  for (int unit : {static_cast<int>(U_RESULTS), static_cast<int>(U_LOG)}) {
    for (int k = 0; k < 3; ++k) io::endRecord(unit);
    io::put(unit, "     **** FATAL ERROR ****");
    io::endRecord(unit);
    for (const std::string* l = first; l != last; ++l) {
      io::put(unit, "     " + *l);
      io::endRecord(unit);
    }
  }
}

}  // namespace

void nodeFatalBlock(std::initializer_list<std::string> lines) { writeNodeBlock(lines.begin(), lines.end()); }

void belowProfileBlock(double PLEN, std::initializer_list<std::string> more) {
  // For PLEN 20.0 the field is "  0.20E+02": two significant digits, and the leading zero fits
  // because 2 + 2 + 4 ≤ 10.
  std::vector<std::string> lines{"THE PILE LENGTH, " + EFIELD(10, 2, PLEN) + "(" + UNITLB.ULLEN3.str() +
                                     "), EXTENDS BELOW THE",
                                 "BOTTOM OF THE DEEPEST LAYER."};
  // The caller's extra lines follow the two fixed lines in the block.
  lines.insert(lines.end(), more.begin(), more.end());
  writeNodeBlock(lines.data(), lines.data() + lines.size());
}

}  // namespace drelm
