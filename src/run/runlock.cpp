#include "run/runlock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "model/rundir.h"

namespace drelm {
namespace {

// The engine's tables are global: one run at a time in a process, whatever
// its directory.
std::atomic<bool> engineBusy{false};

// Whether a line of a descriptor's fdinfo is the one of an exclusive flock.
bool exclusiveFlockLine(std::string_view line) {
  return line.substr(0, 5) == "lock:" && line.find(" FLOCK ") != std::string_view::npos &&
         line.find(" WRITE ") != std::string_view::npos;
}

// Whether the descriptor FD of this process holds an exclusive flock: the
// kernel lists the locks of a descriptor's open file in its fdinfo. Read
// without the heap, so that the lock is told, and the object made, also
// when no memory is left: a failure here would leave the engine marked busy.
bool holdsExclusiveFlock(int fd) {
  char path[48];
  std::snprintf(path, sizeof path, "/proc/self/fdinfo/%d", fd);
  const int in = ::open(path, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // Each line as far as a lock's line goes; the rest of a longer one is cut.
  char line[256], piece[512];
  std::size_t length = 0;
  bool found = false;
  while (!found) {
    const ssize_t got = ::read(in, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    // The last line ends at the end of the file too.
    if (got <= 0) {
      found = exclusiveFlockLine({line, length});
      break;
    }
    for (ssize_t k = 0; k < got && !found; ++k) {
      if (piece[k] != '\n') {
        if (length < sizeof line) line[length++] = piece[k];
        continue;
      }
      found = exclusiveFlockLine({line, length});
      length = 0;
    }
  }
  ::close(in);
  return found;
}

// Whether a descriptor of this process holds the exclusive lock of the
// directory DIR (its identity).
bool directoryLockedHere(const struct stat& dir) {
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return false;
  const int own = ::dirfd(fds);
  bool found = false;
  while (const dirent* e = ::readdir(fds)) {
    char* end = nullptr;
    const long fd = std::strtol(e->d_name, &end, 10);
    if (end == e->d_name || *end != '\0' || fd == own) continue;
    struct stat st {};
    if (::fstat(static_cast<int>(fd), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == dir.st_dev &&
        st.st_ino == dir.st_ino && holdsExclusiveFlock(static_cast<int>(fd))) {
      found = true;
      break;
    }
  }
  ::closedir(fds);
  return found;
}

}  // namespace

RunLock::RunLock() {
  if (engineBusy.exchange(true)) return;
  busy_ = true;
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // A lock of its own open description: it conflicts with every other
  // description's, also with one of this very process. Held elsewhere: by
  // this process's own caller, or by another run.
  struct stat st {};
  held_ = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ||
          (errno == EWOULDBLOCK && ::fstat(fd, &st) == 0 && directoryLockedHere(st));
  if (!held_) {
    ::close(fd);
    return;
  }
  // The run works in this directory to its end, whatever the process does
  // with its current directory meanwhile.
  fd_ = fd;
  io::setRunDirectory(fd_);
}

RunLock::~RunLock() {
  // Only the run that set the directory clears it: a call refused while
  // another run goes on leaves that run's directory alone.
  if (fd_ >= 0) {
    io::setRunDirectory(-1);
    // Closing the description releases its lock, when it holds it.
    ::close(fd_);
  }
  if (busy_) engineBusy.store(false);
}

}  // namespace drelm
