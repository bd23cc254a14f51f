#include "caselines.h"

#include <cctype>

#include "textread.h"

namespace drelm::host {

namespace {

std::string trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// The code of a coded line ("    1 ANALYSIS COMPLETED"), or -1.
int codeOf(const std::string& t) {
  std::size_t k = 0;
  int code = 0;
  while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k])) && k < 4)
    code = code * 10 + (t[k++] - '0');
  return k > 0 && k < t.size() && t[k] == ' ' ? code : -1;
}

// The number after a heading's colon ("LOAD CASE :     1").
int numberAfter(const std::string& t, std::size_t at) {
  try {
    return std::stoi(t.substr(at));
  } catch (...) {
    return 0;
  }
}

std::string showLine(const CaseOutcome& c, bool rows) {
  return std::string("drelm: load ") + (c.comb ? "combination " : "case ") + std::to_string(c.number) +
         ": " + c.line + (c.completedWarned() ? " with capacity warnings: " + c.warnings.text(rows) : "");
}

constexpr int COMPLETED = 1, NOT_PERFORMED = 9;

// Reads the regular file P from OFFSET on, a piece at a time, to its end
// now, each piece to FEED: false when P cannot be read as a regular file.
template <class Feed>
bool readOn(const std::filesystem::path& p, std::uintmax_t& offset, std::size_t chunk, Feed feed) {
  std::string text;
  do {
    text.clear();
    if (!readRegular(p, offset, chunk, text)) return false;
    offset += text.size();
    feed(text);
  } while (text.size() == chunk);
  return true;
}

}  // namespace

bool CaseOutcome::completedWarned() const { return code == COMPLETED && warnings.any(); }

void CaseLines::take(const std::string& raw, std::vector<std::string>& shown) {
  std::string line = raw;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string t = trimmed(line);
  const bool column1 = !line.empty() && line[0] != ' ';
  if (column1) {
    // A heading: of a case, of a combination, or of anything else
    // (the series banners, the envelopes) that ends the case before it.
    open_ = false;
    totalLoad_ = false;
    const bool cs = t.rfind("LOAD CASE :", 0) == 0, cb = t.rfind("LOAD COMB. :", 0) == 0;
    if (cs || cb) {
      cases_.push_back({cb, numberAfter(t, cs ? 11 : 12), -1, {}});
      open_ = true;
    }
    return;
  }
  if (!open_) return;
  if (t == "ANALYSIS DUE TO TOTAL LOAD") {
    totalLoad_ = true;
    return;
  }
  const int code = codeOf(t);
  if (code < 0 || (!totalLoad_ && code != NOT_PERFORMED)) return;
  CaseOutcome& c = cases_.back();
  c.code = code;
  c.line = t;
  if (code == COMPLETED && warnings_) c.warnings = warnings_->of(c.comb, c.number);
  open_ = false;
  shown.push_back(showLine(c, rows_));
}

std::vector<std::string> CaseLines::feed(std::string_view text) {
  std::vector<std::string> shown;
  partial_.append(text);
  std::size_t start = 0;
  for (std::size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1)
    take(partial_.substr(start, nl - start), shown);
  partial_.erase(0, start);
  // A status line is short: of one without a line end only its start counts.
  if (partial_.size() > MAX_LINE) partial_.resize(MAX_LINE);
  return shown;
}

std::vector<std::string> CaseLines::finish() {
  std::vector<std::string> shown;
  if (!partial_.empty()) take(partial_, shown);
  partial_.clear();
  return shown;
}

void CaseFollower::readLog() {
  if (logUnreadable_ || !files_.written(log_.filename().string())) return;
  logUnreadable_ = !readOn(log_, logOffset_, CHUNK, [&](const std::string& t) { warnings_.feed(t); });
}

void CaseFollower::readAnalysisType() {
  if (typeKnown_ || !files_.written(echo_.filename().string())) return;
  // Written before any case is analysed, near the echo's start.
  forEachLine(echo_, [&](std::string_view l) {
    const std::string_view label = "     ANALYSIS TYPE = ";
    if (l.substr(0, label.size()) != label) return true;
    typeKnown_ = true;
    lines_.rowsOfPiles(l.substr(label.size(), 2) == "2D");
    return false;
  });
}

void CaseFollower::poll(std::FILE* out) {
  // Only once the run has emptied the file: what is there before is an
  // earlier run's.
  if (!started_) started_ = files_.written(file_.filename().string());
  if (!started_ || unreadable_) return;
  // A piece at a time: the file may be large, and only a regular file is
  // read (a device in its place may never end).
  std::vector<std::string> pieces;
  unreadable_ = !readOn(file_, offset_, CHUNK, [&](const std::string& t) { pieces.push_back(t); });
  if (unreadable_) return;
  // The run writes a case's lines to the log before its status line: the
  // log read after the status file holds the warnings of every case that
  // finished there.
  readLog();
  readAnalysisType();
  for (const std::string& t : pieces)
    for (const std::string& l : lines_.feed(t))
      if (out) std::fprintf(out, "%s\n", l.c_str());
  if (out) std::fflush(out);
}

void CaseFollower::finish(std::FILE* out) {
  poll(out);
  if (!started_ || unreadable_) return;
  for (const std::string& l : lines_.finish())
    if (out) std::fprintf(out, "%s\n", l.c_str());
  if (out) std::fflush(out);
}

}  // namespace drelm::host
