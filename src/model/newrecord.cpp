#include "model/newrecord.h"
#include "model/rundir.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace drelm::io {

namespace {

// The process that made the record's new file NAME, when NAME is one
// (".drelm-new-PID-SERIAL", both written as the run writes them: digits
// only, without a sign, a blank or a leading zero), else 0.
pid_t makerOf(const char* name) {
  const std::size_t prefix = sizeof NEW_RECORD_PREFIX - 1;
  if (std::strncmp(name, NEW_RECORD_PREFIX, prefix) != 0 || name[prefix] < '1' || name[prefix] > '9') return 0;
  char* end = nullptr;
  errno = 0;
  const long pid = std::strtol(name + prefix, &end, 10);
  if (errno != 0 || end == name + prefix || *end != '-' || pid <= 0 || pid != static_cast<pid_t>(pid)) return 0;
  const char* serial = end + 1;
  const std::size_t digits = std::strspn(serial, "0123456789");
  if (digits == 0 || serial[digits] != '\0' || (serial[0] == '0' && digits > 1)) return 0;
  return static_cast<pid_t>(pid);
}

bool named(const struct stat& st, const std::vector<Place>& keep) {
  for (const Place& k : keep)
    if (k.exists && k.dev == st.st_dev && k.ino == st.st_ino) return true;
  return false;
}

}  // namespace

int createNewBeside(const std::string& dir, std::string& temp) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = dir + NEW_RECORD_PREFIX + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    const int fd = openInRun(temp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int createNewFor(const std::string& path, std::string& temp) {
  struct stat st {};
  if (lstatInRun(path, st) == 0 && !S_ISLNK(st.st_mode) && !S_ISREG(st.st_mode)) {
    errno = EEXIST;
    return -1;
  }
  const std::size_t slash = path.rfind('/');
  return createNewBeside(slash == std::string::npos ? std::string() : path.substr(0, slash + 1), temp);
}

bool putInPlace(const std::string& temp, const std::string& path) {
  // A rename replaces the name itself: a link there is not followed. A
  // directory put there meanwhile fails it.
  if (renameInRun(temp, path) == 0) return true;
  const int err = errno;
  unlinkInRun(temp);
  errno = err;
  return false;
}

bool NewFile::make(const std::string& path) {
  drop();
  const int fd = createNewFor(path, temp_);
  if (fd < 0) {
    temp_.clear();
    return false;
  }
  path_ = path;
  if (::close(fd) == 0) return true;
  drop();
  return false;
}

bool NewFile::place() {
  if (temp_.empty()) return false;
  const bool ok = putInPlace(temp_, path_);
  temp_.clear();
  return ok;
}

void NewFile::drop() {
  if (!temp_.empty()) unlinkInRun(temp_);
  temp_.clear();
}

void removeLeftRecords(const std::string& dir, const std::vector<Place>& keep) {
  DIR* d = opendirInRun(dir);
  if (!d) return;
  const int at = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const pid_t maker = makerOf(e->d_name);
    struct stat st {};
    // Only a regular file whose maker no longer runs: a live run, of this
    // directory or another, may be about to rename it into place.
    if (maker > 0 && ::kill(maker, 0) != 0 && errno == ESRCH &&
        ::fstatat(at, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && !named(st, keep))
      ::unlinkat(at, e->d_name, 0);
  }
  ::closedir(d);
}

}  // namespace drelm::io
