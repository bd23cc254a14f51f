// The plate model's decks of a run: a run with the plate option 2 writes
// them and analyses no case. Each load case and combination it reaches
// rewrites them, so they hold the model of the last. A run that solves the
// plate only reads the numeric deck: a numeric deck the run wrote tells a
// run that writes the decks only.
#pragma once

#include <string>
#include <vector>

#include "namesfile.h"

namespace drelm::host {

struct PlateDecks {
  std::string numeric, keyword;
};

// The decks of the run of NAMES, named as the engine names them: after the
// run's plot file.
PlateDecks plateDecks(const RunNames& names);

// Every file of the plate model the run of NAMES may make: the decks, the
// listing, the post-processing file, the convergence log and the scratch.
std::vector<std::string> plateFiles(const RunNames& names);

}  // namespace drelm::host
