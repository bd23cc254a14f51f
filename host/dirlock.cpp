#include "dirlock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "reach.h"

namespace drelm::host {

int lockDirectory(const std::filesystem::path& dir) {
  // Never closed: closing it would release the lock, which the engine
  // relies on while it runs in this process. The lock is on the directory,
  // not on a file in it whose name could be removed while the run lasts.
  const int fd = ::open(reachable(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  if (fd >= 0 && errno == EWOULDBLOCK)
    std::fprintf(stderr, "drelm: another run is using %s; wait for it to end or give another --out\n",
                 dir.c_str());
  else
    std::fprintf(stderr, "drelm: cannot lock %s: %s\n", dir.c_str(), std::strerror(errno));
  if (fd >= 0) ::close(fd);
  return -1;
}

}  // namespace drelm::host
