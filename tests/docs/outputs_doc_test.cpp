// The document of the reports (docs/outputs.md) against the second results
// report that whole runs write: every record heading it lists is written,
// every heading written is listed, and every record has the data lines and
// the numbers per line that the document gives it (one of its layouts,
// where it gives several).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/wholerun.h"
#include "support/testdir.h"

namespace drelm {
namespace {

const std::string kSource = DRELM_SOURCE_DIR;

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

bool isNumber(const std::string& s) {
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size();
}

bool isData(const std::string& line) {
  const std::vector<std::string> w = words(line);
  if (w.empty()) return false;
  for (const std::string& s : w)
    if (!isNumber(s)) return false;
  return true;
}

// A heading as the document shows it: runs of blanks as one blank, a
// number as "n" (also before a comma), and the name of the loaded degree of
// freedom of a flexibility estimation as "NAME".
std::string shown(const std::string& line) {
  const std::vector<std::string> w = words(line);
  std::string out;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const std::string& s = w[i];
    const bool comma = s.size() > 1 && s.back() == ',' && isNumber(s.substr(0, s.size() - 1));
    if (!out.empty()) out += ' ';
    out += isNumber(s) ? std::string("n") : comma ? std::string("n,") : s;
    if (i == 2 && out == "CAP FLEX., n,") return out + " NAME";
  }
  return out;
}

// The table of records: heading -> its data lines ("none", or segments
// "COUNT × SIZE" separated by commas).
std::map<std::string, std::string> documentedRecords() {
  std::map<std::string, std::string> records;
  bool inside = false;
  for (const std::string& l : test::readLines(kSource + "/docs/outputs.md")) {
    if (l.rfind("<!-- records of the second results report", 0) == 0) {
      inside = true;
    } else if (inside && l.empty()) {
      break;
    } else if (inside && l.rfind("| `", 0) == 0) {
      const std::size_t a = 3, b = l.find('`', a);
      const std::size_t c = l.find('|', b) + 1, d = l.find('|', c);
      std::string layouts = l.substr(c, d - c);
      layouts = layouts.substr(layouts.find_first_not_of(' '));
      layouts = layouts.substr(0, layouts.find_last_not_of(' ') + 1);
      EXPECT_TRUE(records.emplace(l.substr(a, b - a), layouts).second) << "listed twice: " << l;
    }
  }
  EXPECT_FALSE(records.empty()) << "no table of records in docs/outputs.md";
  return records;
}

struct Record {
  std::string heading;
  std::vector<std::vector<std::string>> data;
};

// The records of the second results report after its banner and title.
std::vector<Record> reportRecords(const std::string& file) {
  const std::vector<std::string> lines = test::readLines(file);
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != "** COMPUTATION RESULTS **") ++i;
  EXPECT_LT(i, lines.size()) << "no results in " << file;
  std::vector<Record> out;
  for (i += 2; i < lines.size(); ++i) {
    if (isData(lines[i])) {
      if (out.empty()) ADD_FAILURE() << "numbers before any heading: " << lines[i];
      else out.back().data.push_back(words(lines[i]));
    } else {
      out.push_back({shown(lines[i]), {}});
    }
  }
  return out;
}

// Why the data lines of a record do not follow LAYOUT (segments "COUNT ×
// SIZE", comma-separated), in a run of N cap degrees of freedom and PILES
// piles (plane: rows); empty when they do. A size "K (or M)" lets a line have
// M numbers instead.
std::string layoutError(const Record& r, const std::string& layout, int N, int piles) {
  if (layout == "none") return r.data.empty() ? "" : "data lines where the document gives none";
  std::size_t at = 0;
  int flagsOn = -1;  // F: the 1s of the flag line of an along-pile record
  std::istringstream segments(layout);
  for (std::string seg; std::getline(segments, seg, ',');) {
    const std::vector<std::string> w = words(seg);
    const bool other = w.size() == 5 && w[3] == "(or" && w[4].back() == ')';
    if ((w.size() != 3 && !other) || w[1] != "×") return "unreadable segment \"" + seg + "\"";
    const std::string& count = w[0];
    const std::string& size = w[2];
    const auto numbersOf = [&](const std::string& z) -> std::size_t {
      if (z == "N") return static_cast<std::size_t>(N);
      if (z == "N+1") return static_cast<std::size_t>(N + 1);
      if (z == "N+3") return static_cast<std::size_t>(N + 3);
      if (z == "2N+1") return static_cast<std::size_t>(2 * N + 1);
      if (z == "1+F") return static_cast<std::size_t>(1 + flagsOn);
      return static_cast<std::size_t>(std::stoi(z));
    };
    std::size_t lines = 1;
    if (count == "piles") {
      lines = static_cast<std::size_t>(piles);
    } else if (count == "N") {
      lines = static_cast<std::size_t>(N);
    } else if (count == "nodes" || count == "levels") {
      // The rest of the record: two nodes at least, one level at least.
      lines = r.data.size() > at ? r.data.size() - at : 0;
      if (lines < (count == "nodes" ? 2u : 1u)) return "too few " + count;
    } else if (count != "1") {
      return "unreadable segment \"" + seg + "\"";
    }
    if (at + lines > r.data.size()) return "fewer data lines than \"" + seg + "\"";
    for (std::size_t k = at; k < at + lines; ++k) {
      if (size == "26") {
        if (r.data[k].size() != 26 || r.data[k][0] != "25") return "no flag line";
        flagsOn = 0;
        for (std::size_t q = 1; q < 26; ++q) flagsOn += r.data[k][q] == "1";
      }
      const std::size_t n = r.data[k].size();
      if (n != numbersOf(size) && !(other && n == numbersOf(w[4].substr(0, w[4].size() - 1))))
        return "data line " + std::to_string(k + 1) + " has " + std::to_string(n) + " numbers, not " + size;
    }
    at += lines;
  }
  return at == r.data.size() ? "" : "data lines beyond those documented";
}

// Whether the record follows one of the LAYOUTS ("A or B").
void expectLayout(const Record& r, const std::string& layouts, int N, int piles) {
  std::string errors;
  for (std::size_t from = 0;;) {
    const std::size_t to = layouts.find(" or ", from);
    const std::string e = layoutError(r, layouts.substr(from, to - from), N, piles);
    if (e.empty()) return;
    errors += (errors.empty() ? "" : "; ") + e;
    if (to == std::string::npos) break;
    from = to + 4;
  }
  ADD_FAILURE() << r.heading << ": " << errors;
}

// The example (space: two cases, a combination and both envelopes of each
// series), a small plane model (rows, three cap degrees of freedom), both
// kinds of stiffness estimation in both models (one point failed), and an
// embedded cap with passive resistance in both.
TEST(OutputsDocument, TheRecordsOfTheSecondReportAreTheDocumentedOnes) {
  const std::map<std::string, std::string> documented = documentedRecords();
  const struct {
    std::string input;
    int N, piles;
  } runs[] = {
      {kSource + "/examples/group3x3.inp", 6, 9},
      {test::dataFile("plane_min.inp"), 3, 2},
      {test::dataFile("est_space.inp"), 6, 4},
      {test::dataFile("est_plane.inp"), 3, 2},
      {test::dataFile("space_linear_group.inp"), 6, 6},
      {test::dataFile("plane_linear_rows.inp"), 3, 2},
      {test::dataFile("space_cap_passive.inp"), 6, 4},
      {test::dataFile("plane_cap_passive.inp"), 3, 2},
  };
  std::set<std::string> seen;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.input);
    test::ScratchDir dir;
    ASSERT_EQ(test::wholerun::runInput(test::readFile(run.input)), 0);
    const std::vector<Record> records = reportRecords("run.rp2");
    EXPECT_FALSE(records.empty());
    for (const Record& r : records) {
      seen.insert(r.heading);
      const auto it = documented.find(r.heading);
      if (it == documented.end()) {
        ADD_FAILURE() << "not in docs/outputs.md: " << r.heading;
        continue;
      }
      expectLayout(r, it->second, run.N, run.piles);
    }
  }
  for (const auto& [heading, layouts] : documented) EXPECT_TRUE(seen.count(heading)) << "never written: " << heading;
}

// A line without its trailing blanks, which an editor may strip from the
// document although the report's fields end in them.
std::string trimmed(const std::string& l) { return l.substr(0, l.find_last_not_of(' ') + 1); }

// The lines of every plain ``` block of the document: records of the
// example quoted as the worked example.
std::vector<std::string> quotedRecords() {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& l : test::readLines(kSource + "/docs/outputs.md")) {
    if (l.rfind("```", 0) == 0) inside = !inside;
    else if (inside && !trimmed(l).empty()) out.push_back(trimmed(l));
  }
  EXPECT_FALSE(inside) << "a block is not closed";
  return out;
}

TEST(OutputsDocument, TheQuotedRecordsAreTheExamplesOwn) {
  const std::vector<std::string> quoted = quotedRecords();
  ASSERT_FALSE(quoted.empty());
  test::ScratchDir dir;
  ASSERT_EQ(test::wholerun::runInput(test::readFile(kSource + "/examples/group3x3.inp")), 0);
  const std::vector<std::string> report = test::readLines("run.rp2");
  std::set<std::string> lines;
  for (const std::string& l : report) lines.insert(trimmed(l));
  for (const std::string& q : quoted) EXPECT_TRUE(lines.count(q)) << "not in the example's report: " << q;
}

}  // namespace
}  // namespace drelm
