// Which files of the output directory the run itself wrote. A report left by
// an earlier run under the same name must not pass for this run's: the host
// watches the files from before the engine starts.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace drelm::host {

class RunFiles {
 public:
  // Starts watching the files NAMES of DIR; call before the engine starts.
  RunFiles(const std::filesystem::path& dir, const std::vector<std::string>& names);
  ~RunFiles();
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;

  // True when the file was made (created, or renamed into its name) since
  // the watch began and is there now. Without a watch (no notifications
  // left to this process, or too many of them) a file counts once it is
  // another file or has another size or time of change than at the start.
  bool written(const std::string& name);
  // Takes the notifications so far; called now and then while the run goes
  // on, so that the many files it makes and renames cannot overflow them.
  void follow() { drain(); }

 private:
  void drain();
  // True when the file NAME is not the one the watch began with, as it was.
  bool changedSinceStart(const std::string& name) const;

  std::filesystem::path dir_;
  int fd_ = -1;
  int dirWatch_ = -1;
  std::set<std::string> names_, seen_;
  std::map<std::string, struct stat> start_;  // the files there at the start
  bool blind_ = false;
};

}  // namespace drelm::host
