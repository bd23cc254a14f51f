/*
 * Counts the pile-capacity warnings of an engine runtime log per load case or combination.
 * WarningLog::feed takes the log in chunks of any size and hands each whole line to take. take
 * follows the latest case heading, and counts each pile-group warning by its title into that
 * case's CapacityWarnings. of gives a case's counts, any and text judge and word them.
 */
#include "pilewarnings.h"

#include <cctype>

#include "textread.h"

namespace drelm::host {

namespace {

// A warning line starts with exactly this text, and its title follows at once.
constexpr std::string_view WARNING = "     ** WARNING **  ";
constexpr std::string_view PILE = "  PILE GROUP";

// The title of a pile's warning and what it tells: the kind, and whether
// the curve keeps its end value. The space and the plane piles word some of
// them differently.
const struct {
  std::string_view title;
  CapacityWarnings::Kind kind;
  bool reached;
} TITLES[] = {{"APPARENT FAILURE IN BEARING", CapacityWarnings::BEARING, false},
              {"APPARENT FAILURE IN PULL OUT", CapacityWarnings::PULL_OUT, false},
              {"APPARENT FAILURE IN TORSION", CapacityWarnings::TORSION, false},
              {"REACHED MAXIMUM LOAD IN BEARING", CapacityWarnings::BEARING, true},
              {"MAXIMUM LOAD REACHED IN BEARING", CapacityWarnings::BEARING, true},
              {"REACHED MAXIMUM LOAD IN PULLOUT", CapacityWarnings::PULL_OUT, true},
              {"MAXIMUM LOAD REACHED IN PULLOUT", CapacityWarnings::PULL_OUT, true},
              {"MAXIMUM MOMENT REACHED IN TORSION", CapacityWarnings::TORSION, true}};

// Indexed by kind k, in the order of the Kind values that TITLES uses.
const char* const KIND_NAMES[] = {"bearing", "pull-out", "torsion"};

// For example, piles(1, false) gives "1 pile" and piles(3, true) gives "3 pile rows".
std::string piles(int n, bool rows) {
  return std::to_string(n) + (rows ? (n == 1 ? " pile row" : " pile rows") : (n == 1 ? " pile" : " piles"));
}

}  // namespace

bool CapacityWarnings::any() const {
  for (int k = 0; k < KINDS; ++k)
    if (failing[k] > 0 || reached[k] > 0) return true;
  return false;
}

std::string CapacityWarnings::text(bool rows) const {
  std::string s;
  const auto put = [&](const std::string& part) { s += (s.empty() ? "" : ", ") + part; };
  for (int k = 0; k < KINDS; ++k) {
    if (failing[k] > 0) put(piles(failing[k], rows) + " may fail in " + KIND_NAMES[k]);
    if (reached[k] > 0) put(piles(reached[k], rows) + " reached maximum in " + KIND_NAMES[k]);
  }
  return s;
}

bool logHeading(std::string_view line, bool& comb, int& number) {
  // Tries the load-case label, then the combination label. At most 9 digits are read, so n stays
  // within int; "     LOAD CASE :   12" gives comb false and number 12, while no digits or 0 give
  // false.
  for (const bool cb : {false, true}) {
    const std::string_view label = cb ? "     LOAD COMB. :" : "     LOAD CASE :";
    if (line.substr(0, label.size()) != label) continue;
    std::size_t k = label.size();
    while (k < line.size() && line[k] == ' ') ++k;
    int n = 0, digits = 0;
    for (; k < line.size() && std::isdigit(static_cast<unsigned char>(line[k])) && digits < 9; ++k, ++digits)
      n = n * 10 + (line[k] - '0');
    if (digits == 0 || n <= 0) return false;
    comb = cb;
    number = n;
    return true;
  }
  return false;
}

void WarningLog::take(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  bool comb = false;
  int number = 0;
  if (logHeading(line, comb, number)) {
    // A heading seen again for the same case starts its counts again rather than adding to them.
    current_ = &cases_[{comb, number}];
    *current_ = {};
    return;
  }
  if (!current_) return;
  // Each new round of global iterations clears the case, so only warnings after its last round
  // count.
  if (line == "     GLOBAL ITERATIONS") {
    *current_ = {};
    return;
  }
  if (line.substr(0, WARNING.size()) != WARNING || line.find(PILE) == std::string_view::npos) return;
  const std::string_view title = line.substr(WARNING.size());
  for (const auto& t : TITLES) {
    if (title.substr(0, t.title.size()) != t.title) continue;
    // Takes the first title the line starts with.
    ++(t.reached ? current_->reached : current_->failing)[t.kind];
    return;
  }
}

void WarningLog::feed(std::string_view text) {
  partial_.append(text);
  std::size_t start = 0;
  for (std::size_t nl; (nl = partial_.find('\n', start)) != std::string::npos; start = nl + 1)
    take(std::string_view(partial_).substr(start, nl - start));
  // An unfinished last line waits for the next chunk.
  partial_.erase(0, start);
  // Only the start of a long line can matter.
  if (partial_.size() > MAX_LINE) partial_.resize(MAX_LINE);
}

CapacityWarnings WarningLog::of(bool comb, int number) const {
  const auto it = cases_.find({comb, number});
  return it == cases_.end() ? CapacityWarnings{} : it->second;
}

}  // namespace drelm::host
