#include "ownstreams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platedecks.h"
#include "reach.h"

namespace drelm::host {

namespace {

namespace fs = std::filesystem;

// The files of the run by their names in its directory; true for a file
// the run reads as it finds it (the input, the moment-curvature text), whose
// link is followed, false for one made anew under its name.
std::vector<std::pair<std::string, bool>> runFiles(const RunNames& names) {
  std::vector<std::pair<std::string, bool>> files = {{"Names.dat", false}, {"gslab.dat", false}};
  for (int line = 5; line <= LAST_NAMES_LINE; ++line) files.emplace_back(names.of(line), line == 5 || line == 27);
  for (const std::string& plate : plateFiles(names)) files.emplace_back(plate, false);
  return files;
}

}  // namespace

bool standardStreamIsRunFile(const RunNames& names) {
  const std::vector<std::pair<std::string, bool>> files = runFiles(names);
  for (const auto& [fd, stream] : {std::pair{STDOUT_FILENO, "standard output"}, {STDERR_FILENO, "standard error"}}) {
    struct stat out {};
    // A terminal, a pipe or a device holds no file a run could replace.
    if (::fstat(fd, &out) != 0 || !S_ISREG(out.st_mode)) continue;
    for (const auto& [name, follow] : files) {
      const fs::path p = names.dir / name;
      const fs::path at = reachable(p);
      struct stat st {};
      if ((follow ? ::stat(at.c_str(), &st) : ::lstat(at.c_str(), &st)) != 0) continue;
      if (st.st_dev != out.st_dev || st.st_ino != out.st_ino) continue;
      std::fprintf(stderr, "drelm: %s is %s, a file of this run; send it to another file\n", stream, p.c_str());
      return true;
    }
  }
  return false;
}

}  // namespace drelm::host
