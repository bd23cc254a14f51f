// The output directory of a run as the host holds it: by the descriptor it
// locked. The host reaches its run's files through that descriptor, so that
// it reads and writes its own run's files also when the directory is moved
// during the run and another run starts under its old name; the paths it
// prints are those of the files where they are now.
#pragma once

#include <filesystem>
#include <string>

namespace drelm::host {

class RunDir {
 public:
  // DIR as the user gave it (absolute) and FD, a descriptor of it, kept
  // open by the caller to the end of the process.
  RunDir(std::filesystem::path dir, int fd);

  // The directory held, as a path that leads to it whatever has become of
  // its name (through the descriptor); where the system gives no such
  // path, the directory's name.
  const std::filesystem::path& path() const { return through_; }
  // The file NAME of the directory held.
  std::filesystem::path file(const std::string& name) const { return through_ / name; }

  // True when the name the directory was given no longer leads to it.
  bool moved() const;
  // Where the directory is now: its given name while that still leads to
  // it, else its path as the system has it (the given name when the system
  // knows none: the directory was removed).
  std::filesystem::path now() const;
  // Where the file NAME of the directory is now, for the user.
  std::filesystem::path shown(const std::string& name) const { return now() / name; }

 private:
  std::filesystem::path given_;
  std::filesystem::path givenAt_;  // a path to the given name the system takes
  std::filesystem::path through_;
  int fd_;
};

}  // namespace drelm::host
