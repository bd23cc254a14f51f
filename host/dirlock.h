// The host's lock of its output directory: one run per directory.
#pragma once

#include <filesystem>

namespace drelm::host {

// Takes the exclusive lock of the directory itself, the one the engine
// takes at the start of a run, and holds it to the end of the process.
// False, with the reason on standard error, when another run holds it or the
// directory cannot be opened or locked.
bool lockDirectory(const std::filesystem::path& dir);

}  // namespace drelm::host
