#include "reach.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace drelm::host {

namespace fs = std::filesystem;

namespace {

// The start directory by its name and as a path through its descriptor;
// the latter empty where /proc cannot give one.
fs::path startName, startThrough;

bool longerThanTheSystemTakes(const fs::path& p) { return p.native().size() >= PATH_MAX; }

}  // namespace

void holdStartDirectory() {
  // Never closed: a path through it is used to the end of the process.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::error_code ec;
  startName = fs::current_path(ec);
  if (fd < 0 || ec) return;
  const fs::path proc = "/proc/self/fd/" + std::to_string(fd);
  struct stat held {}, there {};
  if (::fstat(fd, &held) == 0 && ::stat(proc.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
      held.st_ino == there.st_ino)
    startThrough = proc;
}

fs::path reachable(const fs::path& p) {
  if (!longerThanTheSystemTakes(p) || startThrough.empty()) return p;
  const fs::path below = p.lexically_relative(startName);
  if (below.empty() || *below.begin() == "..") return p;
  const fs::path through = (startThrough / below).lexically_normal();
  return longerThanTheSystemTakes(through) ? p : through;
}

}  // namespace drelm::host
