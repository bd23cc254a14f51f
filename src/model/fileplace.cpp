#include "model/fileplace.h"
#include "model/rundir.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace drelm::io {

Place placeOf(const std::string& name) {
  namespace fs = std::filesystem;
  Place p;
  std::error_code ec;
  // Taken in the run's directory, whatever the current one is now; a link
  // is followed also where it leads to no file yet.
  fs::path abs = fs::absolute(pathInRun(name), ec);
  for (int hop = 0; hop < 40 && fs::is_symlink(abs, ec); ++hop) {
    const fs::path to = fs::read_symlink(abs, ec);
    if (ec) break;
    abs = to.is_absolute() ? to : abs.parent_path() / to;
  }
  const fs::path real = fs::weakly_canonical(abs, ec);
  p.path = (ec ? abs.lexically_normal() : real).string();
  struct stat st {};
  if (statInRun(name, st) == 0) {
    p.exists = true;
    p.dev = st.st_dev;
    p.ino = st.st_ino;
  }
  return p;
}

}  // namespace drelm::io
