// The stop request the host puts into the run's stop file on Ctrl-C, and
// keeps there until the engine ends.
#pragma once

#include <filesystem>
#include <string>

#include "rundir.h"

namespace drelm::host {

// Puts the stop request into the stop file NAME of DIR, replacing whatever
// is there now (a link or a pipe put in its place since the start). When
// even that fails the engine cannot be told: the host ends at once, as at a
// second signal, naming the file.
void requestStop(const RunDir& dir, const std::string& name);

// True while the stop file P holds the request the host put there: a file
// removed, emptied or replaced since has lost it.
bool stopStillRequested(const std::filesystem::path& p);

}  // namespace drelm::host
