// The stop request: a file whose first value asks the run to stop.
#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

namespace drelm {

// True when the stop-request text holds the integer 1 as its first value.
bool stopRequested(std::string_view text);

// A stop file longer than this is no request: it is read at every iteration.
constexpr std::size_t STOP_FILE_LIMIT = 4096;

// True when the stop-request file of the names file asks for a stop; a file
// that is missing, not a regular file, too long or unreadable asks nothing.
// Once the run has dropped a record for a stop, the stop holds.
bool stopFileRequests();

// The longest stretch of work between two readings of the stop file inside a
// long computation: well within the second a stop must take.
constexpr std::chrono::milliseconds STOP_POLL_PERIOD{100};

// The stop check of a long computation that has no iteration of its own to
// check at (the elimination of the plate equations, a pass over the input
// file): asked at every unit of work, it looks at the clock, and reads the
// stop file once STOP_POLL_PERIOD has passed since its start or its last
// reading, so that a short computation reads no file at all.
class StopPoll {
 public:
  StopPoll();
  // True once the stop file has asked for a stop.
  bool requested();

 private:
  std::chrono::steady_clock::time_point next_;
  bool stop_ = false;
};

}  // namespace drelm
