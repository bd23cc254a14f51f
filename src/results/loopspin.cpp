/*
 * Turns /proc/loadavg into decisions for the loops over piles. runnableInLoadavg parses the
 * running-task count, and RunnableTasksReader rereads the file through one descriptor with pread
 * at offset 0. loopSpinMs and processorsLeft weigh that count, less this run's own tasks, against
 * the online count from machineProcessors.
 */
#include "results/loopspin.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace drelm {

int loopSpinMs(int runnable, int own, int team, int procs) {
  if (runnable < 1 || procs < 1 || team < 2) return 0;
  const int others = std::max(runnable - own, 0);
  // Runnable 5 and own 1 with a team of 4 on 8 processors: 4 others plus 4 fit, so LOOP_SPIN_MS. A
  // team of 5 gives 0.
  return others + team <= procs ? LOOP_SPIN_MS : 0;
}

int processorsLeft(int runnable, int own, int procs) {
  if (runnable < 1 || procs < 1) return 0;
  const int others = std::max(runnable - own, 0);
  return std::max(procs - others, 1);
}

int runnableInLoadavg(std::string_view text) {
  // Three load averages, then "running/total".
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    at = text.find(' ', at);
    if (at == std::string_view::npos) return -1;
    ++at;
  }
  int n = -1;
  const char* end = text.data() + text.size();
  const auto [next, ec] = std::from_chars(text.data() + at, end, n);
  // from_chars skips no blanks, so the count must start right after the third space and end at the
  // slash.
  if (ec != std::errc() || next == end || *next != '/' || n < 0) return -1;
  return n;
}

RunnableTasksReader::RunnableTasksReader() : fd_(::open("/proc/loadavg", O_RDONLY | O_CLOEXEC)) {}

RunnableTasksReader::~RunnableTasksReader() {
  if (fd_ >= 0) ::close(fd_);
}

int RunnableTasksReader::read() const {
  if (fd_ < 0) return -1;
  char buf[128];
  const ssize_t got = ::pread(fd_, buf, sizeof buf, 0);
  if (got <= 0) return -1;
  return runnableInLoadavg(std::string_view(buf, static_cast<std::size_t>(got)));
}

int machineProcessors() {
  static const int procs = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
  return procs;
}

}  // namespace drelm
