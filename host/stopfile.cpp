/*
 * Writes the stop request into the run's stop file, ending the process when it cannot, and checks
 * that the file still holds exactly that text.
 */
#include "stopfile.h"

#include <sys/stat.h>

#include <cstdlib>

#include "fileexit.h"
#include "ownfile.h"
#include "textread.h"

namespace drelm::host {

namespace {
constexpr const char* STOP_REQUEST = "1\n";
}

void requestStop(const RunDir& dir, const std::string& name) {
  bool opened = false;
  const std::string why = putOwnFile(dir.file(name), STOP_REQUEST, opened, true);
  if (why.empty()) return;
  fileFailure(dir.shown(name), opened, why.c_str());
  std::_Exit(EXIT_FILE);
}

bool stopStillRequested(const std::filesystem::path& p) {
  struct stat st {};
  std::string text;
  // lstat makes a link or pipe in the file's place fail, whatever it leads to.
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && readRegular(p, 0, 16, text) && text == STOP_REQUEST;
}

}  // namespace drelm::host
