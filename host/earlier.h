// The outputs of a run that the host refuses to start: none may keep an
// earlier run's results under this run's name.
#pragma once

#include <filesystem>
#include <vector>

namespace drelm::host {

// Empties every file of FILES that is there as a regular file of one name,
// in the order given (the case status file first, so that an interrupted
// emptying leaves no case claimed). Links, devices, pipes and directories
// are left alone: the host writes through no link and opens nothing that
// could wait.
void emptyEarlierOutputs(const std::vector<std::filesystem::path>& files);

}  // namespace drelm::host
