// One run at a time in a working directory. A run holds an exclusive lock
// (flock) on the working directory itself from before it reads the names
// file to its end. The lock is on the directory, not on a file in it: no
// name that a cleaner could remove stands for it, so it cannot be lost while
// the run lasts. A host that prepares the directory takes the same lock, on
// a descriptor of the directory of its own, before it writes the names file
// and holds it until the engine has returned.
#pragma once

namespace drelm {

// The lock of the working directory for one run of the engine. The lock is
// held when no other process and no other run of this process holds it, or
// when this process's own caller already holds it (a host that locked the
// directory before calling). While held, every relative name of the run
// is taken in that directory (model/rundir.h). Released at the end of the
// object's life.
class RunLock {
 public:
  RunLock();
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;
  // False when another run holds the directory, or it cannot be opened or
  // locked: the run must then touch nothing.
  bool held() const { return held_; }

 private:
  bool held_ = false;
  bool busy_ = false;  // this object marked the process's engine as running
  int fd_ = -1;        // the directory the run works in, while held
};

}  // namespace drelm
