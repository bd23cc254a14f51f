// The host's own files of a run (the names file, the stop-request file),
// written without ever going through a link or opening a pipe or a device.
#pragma once

#include <filesystem>
#include <string>

#include "rundir.h"

namespace drelm::host {

// Writes TEXT as the whole of the host's own file P: a new regular file
// renamed into place, so that a link there is replaced and never written
// through, a reader sees the old text or the new one whole, and no pipe or
// device is ever opened. Unless REPLACE, anything but a regular file of one
// name in P's place is refused: a link (symbolic, or a second name of
// another file, which would lose its content), a pipe, a device or a
// directory. Empty when written, else why not; OPENED tells whether the
// failure came after the open.
std::string putOwnFile(const std::filesystem::path& p, const std::string& text, bool& opened,
                       bool replace = false);

// Whether the host may write its file NAME of the run's directory: when
// something stands in its place that putOwnFile refuses, ends the host as
// fileFailure does and gives its exit status, else 0. Asked of every file
// before the host writes any, so that a refusal changes none.
int hostFileRefused(const RunDir& dir, const std::string& name);

// Writes TEXT as the whole of the host's file NAME of the run's directory;
// on failure ends the host as fileFailure does and gives its exit status,
// else 0.
int writeHostFile(const RunDir& dir, const std::string& name, const std::string& text);

}  // namespace drelm::host
