// The directory a run works in. A run takes every relative name of its
// files in the directory it locked at its start, held by a descriptor: a
// change of the process's current directory meanwhile (another thread of
// the calling program) moves none of its files. Absolute names are taken as
// given. Outside a run, names are taken in the current directory.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace drelm::io {

// From now on relative names are taken in the directory FD (not owned);
// -1: in the current directory again.
void setRunDirectory(int fd);
// The descriptor relative names are taken in (AT_FDCWD outside a run).
int runDirectory();

// The system's calls on a name, taken in the run's directory: the result
// and errno as those of open, stat, lstat, unlink and rename.
int openInRun(const std::string& name, int flags, mode_t mode = 0);
int statInRun(const std::string& name, struct stat& st);
int lstatInRun(const std::string& name, struct stat& st);
int unlinkInRun(const std::string& name);
int renameInRun(const std::string& from, const std::string& to);
// The directory NAME (empty: the run's directory itself) opened for
// reading its entries; null when it cannot be.
DIR* opendirInRun(const std::string& name);
// NAME as a path that leads to the same file from any current directory,
// for the calls that take a path only (resolving a name to compare it with
// another): absolute as given, relative through the run's directory
// descriptor.
std::string pathInRun(const std::string& name);

}  // namespace drelm::io
