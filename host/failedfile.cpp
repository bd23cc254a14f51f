#include "failedfile.h"

#include <cstdio>

#include "model/statusmsg.h"
#include "textread.h"

namespace drelm::host {

std::vector<std::string> finalMessage(std::int32_t status, const RunDir& dir, const std::string& log) {
  if (status != 41) return statusLines(status);
  // The last file line of the log is the run's final message; the line after
  // it gives its names-file line when there is one.
  // Only a regular file: a log that is a device may never end.
  std::string file, why;
  bool written = false, found = false;
  int namesLine = 0;
  bool named = false;
  forEachLine(dir.file(log), [&](std::string_view v) {
    const std::string line(v);
    std::string f;
    bool w = false;
    if (fileOfFailedLine(line, f, w)) {
      file = f;
      written = w;
      found = true;
      named = true;
      namesLine = 0;
      why.clear();
      return true;
    }
    int n = 0;
    std::string r;
    if (named && std::sscanf(line.c_str(), " NAMED ON LINE %d OF THE NAMES FILE", &n) == 1) {
      namesLine = n;
      return true;
    }
    if (named && reasonOfLine(line, r)) why = r;
    named = false;
    return true;
  });
  if (!found) {
    std::fprintf(stderr,
                 "drelm: the runtime log %s names no failed file: the log itself could not be "
                 "written or read\n",
                 dir.shown(log).c_str());
    return statusLines(status);
  }
  const std::filesystem::path path = dir.now() / file;
  std::fprintf(stderr, "drelm: %s %s\n", written ? "cannot write" : "cannot open",
               path.c_str());
  return statusLines(status, file, namesLine, written, why);
}

}  // namespace drelm::host
