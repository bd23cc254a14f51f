// The stop request: a file whose first value asks the run to stop.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace drelm {

// True when the stop-request text holds the integer 1 as its first value.
bool stopRequested(std::string_view text);

// A stop file longer than this is no request: it is read at every iteration.
constexpr std::size_t STOP_FILE_LIMIT = 4096;

// True when the stop-request file of the names file asks for a stop; a file
// that is missing, not a regular file, too long or unreadable asks nothing.
// Once the run has taken a stop (a record dropped for it, a computation that
// gave up for it), the stop holds. The file is read without the unit table,
// so that any thread may ask.
bool stopFileRequests();

// The longest stretch of work between two readings of the stop file inside a
// long computation: well within the second a stop must take.
constexpr std::chrono::milliseconds STOP_POLL_PERIOD{100};

// The stop check of the computations that an input can make long (a pile
// solution, a pass over piles, curves, the plate or the input file), asked
// at every unit of their work from any thread: it looks at the clock, and
// reads the stop file only once STOP_POLL_PERIOD has passed since its last
// reading (by a check or by the cap solution), one thread at a time: a few
// readings a second at most, whatever the number of threads and checks. A
// stop it finds is taken (it holds for the run): the work it cut short is
// no result.
bool stopPolled();

// stopPolled() for the work of a loop whose items share the status word
// ISTAT: on a stop, ISTAT is set to the stopped status unless a failure set
// it first, and the work gives up at once, leaving no result.
bool stopsWork(std::int32_t& ISTAT);

// The stop check of a serial computation (the plate model, a pass over the
// input file): stopPolled(), kept once found.
class StopPoll {
 public:
  // True once a stop was requested.
  bool requested() { return stop_ = stop_ || stopPolled(); }

 private:
  bool stop_ = false;
};

}  // namespace drelm
