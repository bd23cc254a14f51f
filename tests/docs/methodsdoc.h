// Reading docs/methods.md for its tests: its lines, the cells of a table row
// and the numbers of a cell.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "support/testdir.h"

namespace drelm::test {

inline std::vector<std::string> methodsLines() {
  return readLines(std::string(DRELM_SOURCE_DIR) + "/docs/methods.md");
}

inline std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The cells of a table row "| a | b |", trimmed, an empty one kept.
inline std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::size_t at = line.find('|') + 1;
  for (std::size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1)
    out.push_back(trim(line.substr(at, bar - at)));
  return out;
}

// The numbers in a cell, in order ("1000 to 4000" gives 1000 and 4000).
inline std::vector<double> numbersIn(const std::string& cell) {
  std::vector<double> out;
  const std::regex number(R"([0-9]+(\.[0-9]+)?)");
  for (std::sregex_iterator m(cell.begin(), cell.end(), number), end; m != end; ++m) out.push_back(std::stod(m->str()));
  return out;
}

}  // namespace drelm::test
