// Where a file name leads, so that two names of one file are told as one
// whatever their spelling: the same path once made absolute and its links
// resolved, or the same file (device and inode) where it is there.
#pragma once

#include <sys/types.h>

#include <string>

namespace drelm::io {

struct Place {
  std::string path;  // absolute, the links of the part that exists resolved
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  bool same(const Place& o) const {
    return path == o.path || (exists && o.exists && dev == o.dev && ino == o.ino);
  }
};

// The place of NAME (relative to the working directory). A symbolic link is
// followed also where it leads to no file yet: a file made under its name
// would be made there.
Place placeOf(const std::string& name);

}  // namespace drelm::io
