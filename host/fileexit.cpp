/*
 * Ends the host on a file it cannot use. Each function names the file and the reason on standard
 * error, prints the final status lines on standard output, flushes them so none stay buffered at
 * exit, and returns EXIT_FILE.
 */
#include "fileexit.h"

#include <cstdio>

#include "model/statusmsg.h"

namespace drelm::host {

int fileFailure(const std::filesystem::path& p, bool written, const char* why) {
  std::fprintf(stderr, "drelm: cannot %s %s: %s\n", written ? "write" : "open", p.c_str(), why);
  for (const std::string& l : drelm::statusLines(EXIT_FILE, p.string(), 0, written))
    std::printf("%s\n", l.c_str());
  std::fflush(stdout);
  return EXIT_FILE;
}

int unreadableFile(const std::filesystem::path& dir, const std::string& name, int line) {
  std::fprintf(stderr, "drelm: cannot open %s\n", (dir / name).c_str());
  for (const std::string& l : drelm::statusLines(EXIT_FILE, name, line)) std::printf("%s\n", l.c_str());
  std::fflush(stdout);
  return EXIT_FILE;
}

}  // namespace drelm::host
