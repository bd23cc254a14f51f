#include "runfiles.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace drelm::host {

namespace fs = std::filesystem;

RunFiles::RunFiles(const fs::path& dir, const std::vector<std::string>& names)
    : dir_(dir), names_(names.begin(), names.end()) {
  for (const std::string& n : names_)
    if (struct stat st {}; ::stat((dir / n).c_str(), &st) == 0) start_[n] = st;
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  // The run makes every file anew, created or renamed into its name: the
  // directory's events tell each one it makes, and a file already there
  // stays the earlier run's until then.
  if (fd_ >= 0) dirWatch_ = inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
  blind_ = dirWatch_ < 0;
}

RunFiles::~RunFiles() {
  if (fd_ >= 0) close(fd_);
}

void RunFiles::drain() {
  if (blind_) return;
  alignas(inotify_event) char buf[4096];
  for (;;) {
    const ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) return;
    for (ssize_t at = 0; at < n;) {
      inotify_event e;
      std::memcpy(&e, buf + at, sizeof e);
      const char* name = buf + at + sizeof e;
      at += static_cast<ssize_t>(sizeof e + e.len);
      if (e.mask & IN_Q_OVERFLOW) {
        blind_ = true;
        return;
      }
      if (e.wd == dirWatch_ && e.len > 0 && names_.count(name)) seen_.insert(name);
    }
  }
}

bool RunFiles::changedSinceStart(const std::string& name) const {
  const auto was = start_.find(name);
  if (was == start_.end()) return true;
  struct stat st {};
  if (::stat((dir_ / name).c_str(), &st) != 0) return true;
  const struct stat& a = was->second;
  return st.st_dev != a.st_dev || st.st_ino != a.st_ino || st.st_size != a.st_size ||
         st.st_mtim.tv_sec != a.st_mtim.tv_sec || st.st_mtim.tv_nsec != a.st_mtim.tv_nsec;
}

bool RunFiles::written(const std::string& name) {
  drain();
  std::error_code ec;
  if (!fs::exists(dir_ / name, ec)) return false;
  // An earlier run's file, unchanged, is never taken for this run's: its
  // reader would start in the middle of this run's file once it is written.
  return seen_.count(name) > 0 || (blind_ && changedSinceStart(name));
}

}  // namespace drelm::host
