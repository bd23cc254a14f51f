// The new files of Replace records: each record is written to a file of its
// own beside the record's file, then renamed over it. The name tells the
// process that made it, so that one a killed run left can be told from one a
// live run is about to rename.
#pragma once

#include <string>
#include <vector>

#include "model/fileplace.h"

namespace drelm::io {

// A new regular file in the directory DIR (empty, or ending in a slash),
// under a name no other file has, with the permissions of any file the run
// makes; TEMP gets its path. -1 when it cannot be made.
int createNewBeside(const std::string& dir, std::string& temp);
// Removes from the directory DIR (empty, or ending in a slash) the new files
// of records that a run killed before it renamed them left there: those of
// processes that no longer run. A file of KEEP (the files named for the
// run) is never one of them, whatever its name.
void removeLeftRecords(const std::string& dir, const std::vector<Place>& keep = {});

}  // namespace drelm::io
