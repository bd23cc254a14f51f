// The minimal space input with the plate cap option, for whole runs of the
// plate model.
#pragma once

#include <string>
#include <vector>

#include "support/testdir.h"

namespace drelm::test {

// OPTION 2 writes the decks, 1 solves the plate from them; a mesh of NX x NY
// elements over the concrete cap.
inline std::string plateInput(int option, int nx = 2, int ny = 1) {
  std::vector<std::string> L = readLines(dataFile("space_min.inp"));
  L[3] = "1 3 0 " + std::to_string(option) + L[3].substr(7);
  L.insert(L.begin() + 6, "0.0 0.0 " + std::to_string(nx) + " " + std::to_string(ny) + " 3600000.0 0.2");
  std::string s;
  for (const std::string& l : L) s += l + "\n";
  return s;
}

}  // namespace drelm::test
