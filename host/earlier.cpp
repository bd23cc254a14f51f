#include "earlier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drelm::host {

void emptyEarlierOutputs(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& p : files) {
    const int fd = ::open(p.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    const bool own = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
    if (own && st.st_size > 0 && ::ftruncate(fd, 0) != 0) {
      // Left as it is: the refusal already names the file at fault.
    }
    ::close(fd);
  }
}

}  // namespace drelm::host
