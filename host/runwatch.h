// What the host does while the engine runs: passes a stop signal on to the
// engine and keeps the request there, shows the progress line on a
// terminal, and a line per finished case on a log or a pipe.
#pragma once

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

#include "caselines.h"
#include "rundir.h"
#include "runfiles.h"

namespace drelm::host {

class RunWatch {
 public:
  // STOP_NAME and PROGRESS: the run's stop file and progress file in DIR.
  RunWatch(const RunDir& dir, std::string stopName, std::filesystem::path progress, RunFiles& written,
           CaseFollower& cases);

  // Watches the run until DONE. Where the host's memory runs out, it goes on
  // passing stop requests only, and starved() tells that it lost the run.
  void until(const std::atomic<bool>& done);
  bool starved() const { return starved_; }
  // Takes the progress line off the terminal once the engine has ended.
  void clearProgress() const;
  // Where a line per finished case goes (null: nowhere).
  std::FILE* caseLines() const { return caseLines_; }

 private:
  // Puts the stop request into the stop file on a stop signal, and back
  // when it is taken away while RUNNING (the engine has not ended).
  void passStop(bool running);
  void showProgress();

  const RunDir& dir_;
  const std::string stopName_;
  const std::filesystem::path stopFile_, progress_;
  RunFiles& written_;
  CaseFollower& cases_;
  const bool tty_;
  std::FILE* const caseLines_;
  bool stopSent_ = false;
  bool starved_ = false;
  std::string shown_;
};

}  // namespace drelm::host
