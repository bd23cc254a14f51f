/*
 * Holds a run directory by descriptor, matching names to it by device and inode: path() goes
 * through the descriptor's /proc link when that leads to the same directory, and now() reads the
 * link's target once the given name no longer does.
 */
#include "rundir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "reach.h"

namespace drelm::host {

namespace fs = std::filesystem;

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

RunDir::RunDir(fs::path dir, int fd) : given_(std::move(dir)), givenAt_(reachable(given_)), through_(given_), fd_(fd) {
  // The kernel's own path of the descriptor, where /proc is there to give it.
  const fs::path proc = "/proc/self/fd/" + std::to_string(fd);
  struct stat held {}, there {};
  if (::fstat(fd, &held) == 0 && ::stat(proc.c_str(), &there) == 0 && sameFile(held, there)) through_ = proc;
}

bool RunDir::moved() const {
  struct stat held {}, named {};
  return ::fstat(fd_, &held) != 0 || ::stat(givenAt_.c_str(), &named) != 0 || !sameFile(held, named);
}

fs::path RunDir::now() const {
  if (!moved()) return given_;
  std::error_code ec;
  const fs::path at = fs::read_symlink("/proc/self/fd/" + std::to_string(fd_), ec);
  constexpr std::string_view removed = " (deleted)";
  const std::string s = at.string();
  // A failed read, a relative target or the kernel's " (deleted)" suffix of a removed directory
  // all fall back to the given name.
  if (ec || !at.is_absolute() || (s.size() >= removed.size() && s.compare(s.size() - removed.size(), removed.size(), removed) == 0))
    return given_;
  return at;
}

}  // namespace drelm::host
