// The host's lock of its output directory: one run per directory.
#pragma once

#include <filesystem>

namespace drelm::host {

// Takes the exclusive lock of the directory itself, the one the engine
// takes at the start of a run, and holds it to the end of the process.
// Returns the descriptor that holds it (never to be closed); -1, with the
// reason on standard error, when another run holds it or the directory
// cannot be opened or locked.
int lockDirectory(const std::filesystem::path& dir);

}  // namespace drelm::host
