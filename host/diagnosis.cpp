#include "diagnosis.h"

#include <cstddef>
#include <sstream>

#include "textread.h"

namespace drelm::host {

namespace {

// How much of the log's end is read: the fatal block and the closing lines
// that follow it fit many times over.
constexpr std::size_t TAIL = 64 * 1024;
// How much of the log's start is read for the reader's warnings: the banner,
// a heading line per record group and a warning for each fit many times over.
constexpr std::size_t HEAD = 64 * 1024;

std::string trimmed(const std::string& l) {
  const std::size_t a = l.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const std::size_t b = l.find_last_not_of(" \r");
  return l.substr(a, b + 1 - a);
}

}  // namespace

std::vector<std::string> fatalDiagnosis(const std::filesystem::path& log) {
  // Only a regular file, never waited for at its open: a log that is a
  // device or a pipe may never end.
  std::string tail;
  if (!readTail(log, TAIL, tail)) return {};

  std::istringstream lines(tail);
  std::vector<std::string> block;
  bool inBlock = false;
  for (std::string l; std::getline(lines, l);) {
    const std::string t = trimmed(l);
    if (t == "**** FATAL ERROR ****") {
      block.clear();
      inBlock = true;
    } else if (inBlock && t == "* ERROR IN ANALYSIS *") {
      inBlock = false;
    } else if (inBlock && t.empty()) {
      // The fatal block of the node set-up opens with empty lines of its own.
      if (!block.empty()) inBlock = false;
    } else if (inBlock) {
      block.push_back(t);
    }
  }
  return block;
}

std::vector<std::string> inputWarnings(const std::filesystem::path& log) {
  std::string head;
  if (!readRegular(log, 0, HEAD, head)) return {};
  std::istringstream lines(head);
  std::vector<std::string> out;
  bool warning = false;  // after a warning's heading
  bool inBlock = false;  // in the text of a reader's warning
  for (std::string l; std::getline(lines, l);) {
    const std::string t = trimmed(l);
    if (t.empty()) {
      warning = inBlock = false;
    } else if (t == "**** WARNING ****") {
      warning = true;
      inBlock = false;
    } else if (warning && !inBlock) {
      warning = false;
      inBlock = t.rfind("INPUT DATA FILE, LINE ", 0) == 0;
      if (inBlock) out.push_back("warning: " + t);
    } else if (inBlock) {
      out.push_back(t);
    }
  }
  return out;
}

}  // namespace drelm::host
