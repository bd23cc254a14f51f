#include "ownfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "fileexit.h"
#include "model/newrecord.h"

namespace drelm::host {

namespace {

// Why a file already in P's place is not one the host may replace, or
// null when it may.
const char* notOwnFile(const std::filesystem::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return nullptr;
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link, which the host does not write through";
  if (S_ISDIR(st.st_mode)) return "it is a directory";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (st.st_nlink != 1) return "it is a hard link, another name of a file, which the host does not write through";
  return nullptr;
}

// A new file of a name of its own beside P, with the permissions of any new
// file: its descriptor, and its name in TEMP; -1 when none can be made. Named
// as the engine names its new files, so that one a killed host left is
// removed by the next run as theirs are.
int openBeside(const std::filesystem::path& p, std::string& temp) {
  int fd = -1;
  for (int k = 0; k < 100 && fd < 0; ++k) {
    temp = (p.parent_path() / (io::NEW_RECORD_PREFIX + std::to_string(getpid()) + "-" + std::to_string(k))).string();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

}  // namespace

std::string putOwnFile(const std::filesystem::path& p, const std::string& text, bool& opened, bool replace) {
  opened = false;
  if (!replace)
    if (const char* why = notOwnFile(p)) return why;
  std::string temp;
  const int fd = openBeside(p, temp);
  if (fd < 0) return std::strerror(errno);
  opened = true;
  const bool ok = io::writeAll(fd, text);
  std::string why = ok ? "" : std::strerror(errno);
  if (::close(fd) != 0 && ok) why = std::strerror(errno);
  if (why.empty() && ::rename(temp.c_str(), p.c_str()) != 0) {
    why = std::strerror(errno);
    opened = false;
  }
  if (!why.empty()) ::unlink(temp.c_str());
  return why;
}

int hostFileRefused(const RunDir& dir, const std::string& name) {
  const char* why = notOwnFile(dir.file(name));
  return why ? fileFailure(dir.shown(name), false, why) : 0;
}

int writeHostFile(const RunDir& dir, const std::string& name, const std::string& text) {
  bool opened = false;
  const std::string why = putOwnFile(dir.file(name), text, opened);
  return why.empty() ? 0 : fileFailure(dir.shown(name), opened, why.c_str());
}

}  // namespace drelm::host
