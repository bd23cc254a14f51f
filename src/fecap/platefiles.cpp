#include "fecap/platefiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fecap/fecap.h"
#include "fecap/slabsol.h"
#include "model/fileio.h"
#include "model/newrecord.h"
#include "model/rundir.h"
#include "model/fileplace.h"
#include "model/model.h"

namespace drelm {

void plateFatal(const std::string& why) {
  io::endRecord(U_LOG);
  io::put(U_LOG, "    **** FATAL ERROR **** PLATE MODEL OF THE CAP: " + why);
  io::endRecord(U_LOG);
}

namespace {

// The first of FILES that is a file named for the run, said as the log
// says it; empty when none is.
std::string namedForTheRun(const std::vector<std::string>& files) {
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
      return "PLATE FILE " + file + " WOULD REPLACE THE RUN FILE " + FNAMES.FNU(unit).trimmed() +
             (role.empty() ? "" : ", " + role);
    }
  }
  return {};
}

// Why the run cannot make its plate file NAME (ROLE as the log names it):
// a link in its place, or anything but a regular file there, or a
// directory that takes no new file; empty when it can.
std::string cannotMake(const std::string& name, const char* role) {
  // The solver's own scratch is named so where it cannot be opened.
  const std::string what = role ? std::string("CANNOT OPEN THE PLATE ") + role + " " + name
                                : "THE EQUATION SCRATCH FILE CANNOT BE OPENED: " + name;
  if (io::linkInPlace(name)) return what + ": A LINK IS IN ITS PLACE";
  struct stat st {};
  if (io::lstatInRun(name, st) == 0 && !S_ISREG(st.st_mode)) return what;
  io::NewFile probe;
  return probe.make(name) ? std::string() : what;
}

// Whether the numeric deck NAME is a regular file the run can read (a link
// to one is followed), without waiting at the open.
bool readable(const std::string& name) {
  const int fd = io::openInRun(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  const bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (fd >= 0) ::close(fd);
  return ok;
}

}  // namespace

std::vector<std::string> allPlateFiles() {
  const PlateFileNames n = plateFileNames();
  // The solver's scratch is named after the listing.
  return {GSLAB_NAME, n.deck, n.keyDeck, n.listing, n.post, n.conv,
          plateFileName(n.listing, ".fe2"), plateFileName(n.listing, ".fe3")};
}

bool plateFilesApart(const std::vector<std::string>& files, std::int32_t& ISTAT) {
  const std::string why = namedForTheRun(files);
  if (why.empty()) return true;
  plateFatal(why);
  ISTAT = STAT_PLATE;
  return false;
}

std::string plateFilesInTheWay() {
  if (std::string why = namedForTheRun(allPlateFiles()); !why.empty()) return why;
  const PlateFileNames n = plateFileNames();
  const std::string equations = plateFileName(n.listing, ".fe2"), elements = plateFileName(n.listing, ".fe3");
  // In the order a pass opens them.
  const std::vector<std::pair<std::string, const char*>> made =
      FECOPT.IFECAP == 2 ? std::vector<std::pair<std::string, const char*>>{{GSLAB_NAME, "FILE LIST"},
                                                                          {n.deck, "DECK"},
                                                                          {n.keyDeck, "KEYWORD DECK"}}
                         : std::vector<std::pair<std::string, const char*>>{{GSLAB_NAME, "FILE LIST"},
                                                                          {n.listing, "LISTING"},
                                                                          {n.post, "POST-PROCESSING FILE"},
                                                                          {n.conv, "CONVERGENCE LOG"},
                                                                          {elements, "ELEMENT RECORD FILE"},
                                                                          {equations, nullptr}};
  for (const auto& [name, role] : made)
    if (std::string why = cannotMake(name, role); !why.empty()) return why;
  if (FECOPT.IFECAP != 2 && !readable(n.deck)) return "CANNOT OPEN THE PLATE DECK " + n.deck;
  return {};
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
