#include "fecap/platefiles.h"

#include "model/fileio.h"
#include "model/fileplace.h"
#include "model/model.h"

namespace drelm {

void plateFatal(const std::string& why) {
  io::endRecord(U_LOG);
  io::put(U_LOG, "    **** FATAL ERROR **** PLATE MODEL OF THE CAP: " + why);
  io::endRecord(U_LOG);
}

bool plateFilesApart(const std::vector<std::string>& files, std::int32_t& ISTAT) {
  std::vector<std::pair<int, io::Place>> named;
  for (int u = FNAMES.FNU.lo; u <= FNAMES.FNU.hi; ++u) {
    const std::string f = FNAMES.FNU(u).trimmed();
    if (!f.empty()) named.emplace_back(u, io::placeOf(f));
  }
  for (const std::string& file : files) {
    const io::Place here = io::placeOf(file);
    for (const auto& [unit, there] : named) {
      if (!here.same(there)) continue;
      // A file the run only reads is named for what it is too.
      const std::string role = readFileRole(unit);
      plateFatal("PLATE FILE " + file + " WOULD REPLACE THE RUN FILE " + FNAMES.FNU(unit).trimmed() +
                 (role.empty() ? "" : ", " + role));
      ISTAT = STAT_PLATE;
      return false;
    }
  }
  return true;
}

bool openOwnPlateFile(int unit, const std::string& name, const char* role, bool unformatted, bool whole) {
  // Made anew by the open (a link put there meanwhile is taken away); one
  // found there now is the user's, and stays.
  if (io::linkInPlace(name)) {
    plateFatal(std::string("CANNOT OPEN THE PLATE ") + role + " " + name + ": A LINK IS IN ITS PLACE");
    return false;
  }
  if (whole ? io::openPending(unit, name, io::Access::Work, unformatted)
            : io::OPEN(unit, name, io::Access::Work, unformatted))
    return true;
  plateFatal(std::string("CANNOT OPEN THE PLATE ") + role + " " + name);
  return false;
}

}  // namespace drelm
