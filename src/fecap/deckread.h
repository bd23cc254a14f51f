// Free-format reading of the numeric plate deck: every read starts at a new
// record, goes on to the next records until it has its values, and ignores
// what is left of its last record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/stopreq.h"

namespace drelm {

class DeckReader {
 public:
  explicit DeckReader(int unit) : unit_(unit) {}
  // The next record as text (false at the end of the deck). A deck of the
  // largest meshes takes seconds to read: throws PlateStopped when a stop
  // is asked for meanwhile.
  bool record(std::string& text);
  // N values of a read; halts the plate model (PlateHalt, diagnosis in the
  // plate listing) when the deck ends first or a value has the wrong form.
  // KINDS: 'i' integer, 'r' real, one letter per value.
  std::vector<double> read(const std::string& kinds, const char* what);
  std::int64_t recordNumber() const { return rec_; }

 private:
  int unit_;
  std::int64_t rec_ = 0;  // a deck may hold more records than 32 bits count
  StopPoll stop_;
};

}  // namespace drelm
