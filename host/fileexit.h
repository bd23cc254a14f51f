// The end of the host on a file it cannot use: the engine's own status for
// that, the file named on standard error and in the final message.
#pragma once

#include <filesystem>
#include <string>

#include "model/model_run.h"

namespace drelm::host {

// Exit statuses of the host's own: a call it cannot take, a file of the
// run that cannot be opened or written, and memory the host cannot have (the
// engine's own codes for those).
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FILE = STAT_OPEN_FAILED;
constexpr int EXIT_MEMORY = STAT_CAPACITY;

// A file the host itself cannot open (WRITTEN false) or write, for WHY:
// prints its end and gives EXIT_FILE.
int fileFailure(const std::filesystem::path& p, bool written, const char* why);

// A file of the run the host cannot read, NAME at names-file line LINE of
// DIR: prints its end and gives EXIT_FILE.
int unreadableFile(const std::filesystem::path& dir, const std::string& name, int line);

}  // namespace drelm::host
