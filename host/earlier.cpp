#include "earlier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drelm::host {

namespace {

bool ownRegular(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

}  // namespace

void emptyEarlierOutputs(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& p : files) {
    // Looked at before it is opened: the open of a device or of a pipe that
    // has a reader is not harmless.
    struct stat seen {};
    if (::lstat(p.c_str(), &seen) != 0 || !ownRegular(seen) || seen.st_size == 0) continue;
    const int fd = ::open(p.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && ownRegular(st) && st.st_ino == seen.st_ino && st.st_dev == seen.st_dev &&
        ::ftruncate(fd, 0) != 0) {
      // Left as it is: the start is refused all the same.
    }
    ::close(fd);
  }
}

}  // namespace drelm::host
