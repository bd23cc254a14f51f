// Paths longer than the system takes in one call (PATH_MAX). A user may
// work in a directory that deep and name the input relative to it; the host
// then reaches the paths below that directory through a descriptor of it,
// held open from the start, which also survives the host's own change of
// directory into the run's.
#pragma once

#include <filesystem>

namespace drelm::host {

// Holds the directory the host starts in; call before it changes directory.
void holdStartDirectory();

// A path to P (absolute, lexically normal) that the system takes in one
// call: P itself while it is short enough, else its part below the start
// directory through that directory's descriptor; P when neither serves.
std::filesystem::path reachable(const std::filesystem::path& p);

}  // namespace drelm::host
