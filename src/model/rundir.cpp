/*
 * Each name call here is the system's *at call on the descriptor kept by setRunDirectory, so
 * relative names resolve in the run's directory; AT_FDCWD makes them act like the plain calls.
 */
#include "model/rundir.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace drelm::io {

namespace {

// Read from every thread of a run (the loops over piles write reports and
// scratch files too); set only between runs.
std::atomic<int> runDir{AT_FDCWD};

}  // namespace

// Any negative descriptor goes back to AT_FDCWD.
void setRunDirectory(int fd) { runDir.store(fd >= 0 ? fd : AT_FDCWD); }

int runDirectory() { return runDir.load(); }

int openInRun(const std::string& name, int flags, mode_t mode) {
  return ::openat(runDirectory(), name.c_str(), flags, mode);
}

int statInRun(const std::string& name, struct stat& st) { return ::fstatat(runDirectory(), name.c_str(), &st, 0); }

int lstatInRun(const std::string& name, struct stat& st) {
  return ::fstatat(runDirectory(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
}

int unlinkInRun(const std::string& name) { return ::unlinkat(runDirectory(), name.c_str(), 0); }

int renameInRun(const std::string& from, const std::string& to) {
  return ::renameat(runDirectory(), from.c_str(), runDirectory(), to.c_str());
}

DIR* opendirInRun(const std::string& name) {
  // An empty name opens the run's directory itself as ".".
  const int fd = openInRun(name.empty() ? "." : name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  DIR* d = ::fdopendir(fd);
  // fdopendir takes the descriptor only when it succeeds, so a failure closes it here.
  if (!d) ::close(fd);
  return d;
}

std::string pathInRun(const std::string& name) {
  const int at = runDirectory();
  if (at == AT_FDCWD || (!name.empty() && name[0] == '/')) return name;
  // With descriptor 5, "out.txt" becomes "/proc/self/fd/5/out.txt".
  return "/proc/self/fd/" + std::to_string(at) + "/" + name;
}

}  // namespace drelm::io
