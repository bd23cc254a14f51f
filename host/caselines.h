// The case status file as the run writes it: a heading per load case and
// combination, the coded lines of its passes, and the coded line of its
// total-load pass (or of a case the input skips) as its outcome.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pilewarnings.h"
#include "runfiles.h"

namespace drelm::host {

struct CaseOutcome {
  bool comb = false;
  int number = 0;
  int code = -1;      // of the outcome line; -1 while the case is not finished
  std::string line;   // the outcome line without its leading blanks
  // Of a case that completed: the piles past their capacity.
  CapacityWarnings warnings{};
  bool completedWarned() const;
};

// Reads the status file's lines in order and tells which cases they finish.
class CaseLines {
 public:
  // WARNINGS: the runtime log read so far, which gives the capacity
  // warnings of a case that completed (none when null).
  explicit CaseLines(const WarningLog* warnings = nullptr) : warnings_(warnings) {}
  // The next piece of the file; returns the cases it finished, one line each.
  std::vector<std::string> feed(std::string_view text);
  // The end of the file: a last line without its line end counts.
  std::vector<std::string> finish();
  const std::vector<CaseOutcome>& cases() const { return cases_; }
  // The piles of the run are rows of a plane analysis.
  void rowsOfPiles(bool rows) { rows_ = rows; }

 private:
  void take(const std::string& line, std::vector<std::string>& shown);

  const WarningLog* warnings_;
  bool rows_ = false;
  std::string partial_;
  std::vector<CaseOutcome> cases_;
  bool open_ = false;         // the last case is not finished yet
  bool totalLoad_ = false;    // its total-load pass has begun
};

// Follows the case status file of the run while it grows and writes a line
// for every finished case to OUT (none when OUT is null), with the capacity
// warnings of a completed case from the runtime log LOG.
class CaseFollower {
 public:
  // ECHO: the input echo, which tells a plane analysis.
  CaseFollower(std::filesystem::path file, std::filesystem::path log, std::filesystem::path echo, RunFiles& files)
      : file_(std::move(file)), log_(std::move(log)), echo_(std::move(echo)), files_(files) {}
  void poll(std::FILE* out);
  // After the run: the rest of the file.
  void finish(std::FILE* out);
  // False when the run did not write the file.
  bool ran() const { return started_; }
  // True when the file the run wrote could not be read as a regular file.
  bool unreadable() const { return unreadable_; }
  const std::filesystem::path& file() const { return file_; }
  const std::vector<CaseOutcome>& cases() const { return lines_.cases(); }

 private:
  // The runtime log up to its end now.
  void readLog();
  // The kind of analysis, once the input echo gives it.
  void readAnalysisType();

  std::filesystem::path file_, log_, echo_;
  RunFiles& files_;
  WarningLog warnings_;
  CaseLines lines_{&warnings_};
  static constexpr std::size_t CHUNK = std::size_t{1} << 20;
  std::uintmax_t offset_ = 0, logOffset_ = 0;
  bool started_ = false;
  bool unreadable_ = false;
  bool logUnreadable_ = false;
  bool typeKnown_ = false;
};

}  // namespace drelm::host
