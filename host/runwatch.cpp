#include "runwatch.h"

#include <unistd.h>

#include <new>

#include "stopfile.h"
#include "stopsignals.h"
#include "textread.h"

namespace fs = std::filesystem;

namespace drelm::host {

namespace {

// The last line that is not blank of the progress file, from its last few
// kilobytes: the run rewrites it with one line at a time.
std::string lastLine(const fs::path& p) {
  std::string text;
  if (!readTail(p, 4096, text)) return {};
  std::string last;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t nl = text.find('\n', from);
    if (nl == std::string::npos) nl = text.size();
    std::string l = text.substr(from, nl - from);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.find_first_not_of(' ') != std::string::npos) last = l;
    from = nl + 1;
  }
  return last;
}

}  // namespace

RunWatch::RunWatch(const RunDir& dir, std::string stopName, fs::path progress, RunFiles& written,
                   CaseFollower& cases)
    : dir_(dir),
      stopName_(std::move(stopName)),
      stopFile_(dir.file(stopName_)),
      progress_(std::move(progress)),
      written_(written),
      cases_(cases),
      tty_(isatty(STDOUT_FILENO)),
      // A log or a pipe gets a line per finished case on standard error.
      caseLines_(isatty(STDERR_FILENO) ? nullptr : stderr) {}

// On a terminal the progress line is looked at ten times a second, the case
// status file otherwise four times; after a stop request the stop file five
// times, so that a request taken away is put back.
void RunWatch::until(const std::atomic<bool>& done) {
  while (!done) {
    waitForWake(tty_ ? 100 : stopSent_ ? 200 : 250);
    // The engine runs on whatever happens here: the host waits for it to
    // end before it may end itself.
    try {
      passStop(!done);
      if (starved_) continue;
      // The watch of the run's files keeps up with the run.
      written_.follow();
      if (caseLines_) cases_.poll(caseLines_);
      if (tty_) showProgress();
    } catch (const std::bad_alloc&) {
      starved_ = true;
    }
  }
}

void RunWatch::passStop(bool running) {
  if (stopSignalled() && !stopSent_) {
    requestStop(dir_, stopName_);
    stopSent_ = true;
    if (tty_) std::printf("\r\033[K");
    std::printf("drelm: stop requested, waiting for the engine\n");
    std::fflush(stdout);
    shown_.clear();
  } else if (stopSent_ && running && !stopStillRequested(stopFile_)) {
    requestStop(dir_, stopName_);
  }
}

void RunWatch::showProgress() {
  // An earlier run's progress line, there until this run writes its first,
  // is not this run's.
  if (!written_.written(progress_.filename().string())) return;
  std::string l = lastLine(progress_);
  if (l.size() > 100) l.resize(100);
  if (l == shown_) return;
  std::printf("\r\033[K%s", l.c_str());
  std::fflush(stdout);
  shown_ = l;
}

void RunWatch::clearProgress() const {
  if (tty_ && !shown_.empty()) std::printf("\r\033[K");
}

}  // namespace drelm::host
