#include "input/stopreq.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>
#include <string>

#include "input/freeread.h"
#include "model/fileio.h"
#include "model/model.h"
#include "model/rundir.h"

namespace drelm {

namespace {

// When the stop file is next read by a poll (steady clock, ns); the largest
// value while a thread reads it.
std::atomic<std::int64_t> nextReading{0};

std::int64_t now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Reads the stop file into BUF (of STOP_FILE_LIMIT + 1 bytes), setting N:
// false unless it is a regular file of at most STOP_FILE_LIMIT bytes that
// can be read. Plain system calls on the caller's buffer: the threads of a
// loop may read it, never at once with the files of the units, and a pile
// solution that reads it touches no heap.
bool readStopFile(char* buf, std::size_t& n) {
  const std::string_view given = FNAMES.FNU(U_STOP).view();
  std::size_t len = given.size();
  while (len > 0 && (given[len - 1] == ' ' || given[len - 1] == '\0')) --len;
  if (len == 0) return false;
  char name[sizeof FNAMES.FNU(U_STOP) + 1];
  given.copy(name, len);
  name[len] = '\0';
  // A pipe in its place must not hold the open.
  const int fd = ::openat(io::runDirectory(), name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  n = 0;
  while (ok) {
    const ssize_t got = ::read(fd, buf + n, STOP_FILE_LIMIT + 1 - n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    n += static_cast<std::size_t>(got);
    ok = n <= STOP_FILE_LIMIT;
  }
  ::close(fd);
  return ok;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The answer for the texts the host writes (blanks, or one unsigned integer
// of at most nine digits between blanks) without the free-form reader, which
// takes memory: 0 no request, 1 a request, -1 another text.
int plainAnswer(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  const std::size_t first = i;
  std::int32_t word = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < 9) word = 10 * word + (text[i++] - '0');
  for (std::size_t k = i; k < text.size(); ++k)
    if (!blank(text[k])) return -1;
  return i > first && word == 1 ? 1 : 0;
}

}  // namespace

bool stopRequested(std::string_view text) {
  if (const int plain = plainAnswer(text); plain >= 0) return plain == 1;
  // One integer in free form, as the input data file writes it (a repeat
  // count, a null value or a slash included); anything unreadable leaves the
  // stop word cleared.
  std::int32_t word = 0;
  FreeReader reader{std::string(text)};
  reader.record({fInt(word)}, "stop request");
  return word == 1;
}

bool stopFileRequests() {
  // A stop already taken: the run ends stopped.
  if (io::stopTaken()) return true;
  char buf[STOP_FILE_LIMIT + 1];
  std::size_t n = 0;
  const bool stop = readStopFile(buf, n) && stopRequested(std::string_view(buf, n));
  // The period counts from the end of the reading: a slow file system
  // must not turn the polls into most of the work.
  nextReading.store(now() + std::chrono::nanoseconds(STOP_POLL_PERIOD).count(), std::memory_order_relaxed);
  return stop;
}

bool stopPolled() {
  if (io::stopTaken()) return true;
  std::int64_t due = nextReading.load(std::memory_order_relaxed);
  if (now() < due) return false;
  // One thread reads; the others go on with their work meanwhile.
  if (!nextReading.compare_exchange_strong(due, std::numeric_limits<std::int64_t>::max(),
                                           std::memory_order_relaxed))
    return false;
  if (!stopFileRequests()) return false;
  io::takeStop();
  return true;
}

bool stopsWork(std::int32_t& ISTAT) {
  if (!stopPolled()) return false;
  std::int32_t sound = 0;
  std::atomic_ref<std::int32_t>(ISTAT).compare_exchange_strong(sound, STAT_STOPPED, std::memory_order_relaxed);
  return true;
}

}  // namespace drelm
