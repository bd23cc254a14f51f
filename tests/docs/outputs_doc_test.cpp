// The document of the reports (docs/outputs.md) against the second results
// report that whole runs write: every record heading it lists is written,
// every heading written is listed, and every record has the data lines and
// the numbers per line that the document gives it (one of its layouts,
// where it gives several).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// The document's account of the example's count of global iterations: the
// plain Newton iterations and those of the line search in case 1's last
// step, and their sum, are the example's own (the results report's count
// and the runtime log's lines).
TEST(OutputsDocument, TheExamplesIterationCountIsItsOwn) {
  std::string doc;
  for (const std::string& l : test::readLines(kSource + "/docs/outputs.md")) doc += l + ' ';
  const std::string lead = "The example's case 1 takes ";
  const std::size_t at = doc.find(lead);
  ASSERT_NE(at, std::string::npos);
  int plain = 0, search = 0, total = 0;
  ASSERT_EQ(std::sscanf(doc.c_str() + at + lead.size(),
                        "%d iterations of plain Newton and %d of the line search in its last step: %d", &plain,
                        &search, &total),
            3);
  EXPECT_EQ(plain + search, total);
  test::ScratchDir dir;
  ASSERT_EQ(test::wholerun::runInput(test::readFile(kSource + "/examples/group3x3.inp")), 0);
  // Case 1's part of the log: its last step, the line search's heading and
  // the count.
  int searchFrom = 0, last = 0, count = -1;
  for (const std::string& l : test::readLines("run.log")) {
    const std::vector<std::string> w = words(l);
    if (w.size() >= 3 && w[0] == "LOAD" && w[1] == "CASE" && count >= 0) break;
    if (l.find("NEWTON ITERATION WITH LINE SEARCH") != std::string::npos) searchFrom = last + 1;
    if (w.size() >= 2 && w[0] == "STEP") searchFrom = 0;
    if (w.size() == 2 && w[0] == "ITERATION") last = std::atoi(w[1].c_str());
    if (l.find("NUMBER OF GLOBAL ITERATIONS") != std::string::npos) count = std::atoi(w.back().c_str());
  }
  EXPECT_EQ(count, total);
  EXPECT_EQ(last, total);
  // Where plain Newton settled, no search begins.
  EXPECT_EQ(searchFrom, search > 0 ? plain + 1 : 0);
}

// --- A post-processor that has only the files ---

// What the input echo tells a reader of the second report: the factor from
// the echo's lengths to the engine's (12 for feet to inches, 1 for metres),
// and per pile (plane: per row) its head, the piles it stands for and the
// increments of its pile property.
struct EchoPiles {
  double toEngine = 0.0;
  std::vector<std::vector<double>> head;  // X, Y (, Z), engine units
  std::vector<double> piles;
  std::vector<int> increments;
};

// The rows of the table under the first line at or after FROM that holds
// HEADING, up to the first empty line; FROM is left after that line.
std::vector<std::vector<std::string>> tableAfter(const std::vector<std::string>& lines, const std::string& heading,
                                                 std::size_t& from) {
  while (from < lines.size() && lines[from].find(heading) == std::string::npos) ++from;
  std::vector<std::vector<std::string>> rows;
  for (++from; from < lines.size() && !words(lines[from]).empty(); ++from) rows.push_back(words(lines[from]));
  return rows;
}

EchoPiles echoPiles(const std::string& file, bool plane) {
  const std::vector<std::string> lines = test::readLines(file);
  EchoPiles e;
  for (const std::string& l : lines) {
    if (l.find("UNITS SYSTEM  = ENGL") != std::string::npos) e.toEngine = 12.0;
    if (l.find("UNITS SYSTEM  = METR") != std::string::npos) e.toEngine = 1.0;
  }
  EXPECT_GT(e.toEngine, 0.0) << "no units system in " << file;
  std::size_t at = 0;
  tableAfter(lines, "* TABLE D *", at);
  std::map<int, int> propertyOf;
  for (const auto& w : tableAfter(lines, "GROUP", at)) {
    e.piles.push_back(plane ? std::stod(w.at(2)) : 1.0);
    propertyOf[static_cast<int>(e.piles.size())] = std::stoi(w.at(3));
  }
  for (const auto& w : tableAfter(lines, "GROUP", at)) {
    std::vector<double> r;
    for (int k = 1; k <= (plane ? 2 : 3); ++k) r.push_back(std::stod(w.at(k)) * e.toEngine);
    e.head.push_back(r);
  }
  std::map<int, int> increments;
  for (const auto& w : tableAfter(lines, "PROP   SECTS   INC", at)) increments[std::stoi(w.at(0))] = std::stoi(w.at(2));
  for (const auto& [pile, prop] : propertyOf) e.increments.push_back(increments[prop]);
  EXPECT_EQ(e.head.size(), e.piles.size());
  return e;
}

// One case or combination of the second report: its load at the origin,
// and per pile its global and local head records and the number of node
// lines of its along-pile record.
struct ReportCase {
  std::string name;
  std::vector<double> load;
  std::vector<std::vector<double>> global, local;
  std::vector<int> nodes;
};

std::vector<double> numbers(const std::string& line) {
  std::vector<double> v;
  for (const std::string& w : words(line)) v.push_back(std::strtod(w.c_str(), nullptr));
  return v;
}

// The analysed cases and combinations (not the envelopes) of the report.
std::vector<ReportCase> reportCases(const std::string& file) {
  const std::vector<std::string> lines = test::readLines(file);
  std::vector<ReportCase> cases;
  bool inCase = false;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string h = shown(lines[i]);
    if (h == "LOAD CASE : n" || h == "LOAD COMB. : n") {
      cases.push_back({lines[i], {}, {}, {}, {}});
      inCase = true;
    } else if (h.find("ENV") != std::string::npos) {
      inCase = false;
    } else if (!inCase) {
    } else if (h == "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" && cases.back().load.empty()) {
      cases.back().load = numbers(lines[i + 1]);
    } else if (h == "* PILE TOP DISP. AND REACT. GLOBAL") {
      cases.back().global.push_back(numbers(lines[i + 1]));
    } else if (h == "* PILE TOP DISP. AND REACT. LOCAL") {
      cases.back().local.push_back(numbers(lines[i + 1]));
    } else if (h == "* EFFECTS FOR LATERALLY LOADED PILE *") {
      int n = 0;
      for (std::size_t k = i + 2; k < lines.size() && isData(lines[k]); ++k) ++n;
      cases.back().nodes.push_back(n);
    }
  }
  return cases;
}

// The head reactions of the global records carried to the origin with the
// heads of Table D and summed over the piles, each plane row times its
// piles: the load at the origin of every case, within round-off. Each pile
// record has a node line per node of its property.
void expectBalanceFromTheFiles(const std::string& input, bool plane) {
  SCOPED_TRACE(input);
  test::ScratchDir dir;
  ASSERT_EQ(test::wholerun::runInput(test::readFile(input)), 0);
  const EchoPiles e = echoPiles("run.echo", plane);
  const std::vector<ReportCase> cases = reportCases("run.rp2");
  ASSERT_FALSE(cases.empty());
  const std::size_t N = plane ? 3 : 6;
  double radius = 0.0;
  for (const auto& r : e.head) radius = std::max(radius, std::hypot(r[0], r[1], r.size() > 2 ? r[2] : 0.0));
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.load.size(), N);
    ASSERT_EQ(c.global.size(), e.head.size());
    std::vector<double> sum(N, 0.0);
    for (std::size_t p = 0; p < c.global.size(); ++p) {
      ASSERT_EQ(c.global[p].size(), 2 * N + 1);
      const double* F = &c.global[p][N];
      const std::vector<double>& r = e.head[p];
      const double n = e.piles[p];
      if (plane) {
        sum[0] += n * F[0];
        sum[1] += n * F[1];
        sum[2] += n * (F[2] + r[0] * F[1] - r[1] * F[0]);
      } else {
        for (int k = 0; k < 3; ++k) sum[k] += F[k];
        sum[3] += F[3] + r[1] * F[2] - r[2] * F[1];
        sum[4] += F[4] + r[2] * F[0] - r[0] * F[2];
        sum[5] += F[5] + r[0] * F[1] - r[1] * F[0];
      }
      EXPECT_EQ(c.nodes.at(p), e.increments.at(p) + 1) << "pile " << p + 1;
    }
    const std::size_t forces = plane ? 2 : 3;
    double forceScale = 0.0, momentScale = 0.0;
    for (std::size_t k = 0; k < N; ++k)
      (k < forces ? forceScale : momentScale) = std::max(k < forces ? forceScale : momentScale, std::fabs(c.load[k]));
    momentScale = std::max(momentScale, forceScale * radius);
    for (std::size_t k = 0; k < N; ++k)
      EXPECT_NEAR(sum[k], c.load[k], 1.0E-6 * (k < forces ? forceScale : momentScale)) << "component " << k + 1;
  }
}

TEST(OutputsDocument, AReaderOfTheFilesAloneBalancesEveryCase) {
  expectBalanceFromTheFiles(kSource + "/examples/group3x3.inp", false);
  expectBalanceFromTheFiles(test::dataFile("space_linear_group.inp").string(), false);
  // Rows of four, one battered, printed at every second node.
  expectBalanceFromTheFiles(kSource + "/examples/plane_row.inp", true);
  expectBalanceFromTheFiles(test::dataFile("plane_linear_rows.inp").string(), true);
  expectBalanceFromTheFiles(test::dataFile("plane_si.inp").string(), true);
}

// Whether a line of the document FILE (under docs/) holds TEXT.
bool documentSays(const std::string& file, const std::string& text) {
  for (const std::string& l : test::readLines(kSource + "/docs/" + file))
    if (l.find(text) != std::string::npos) return true;
  return false;
}

// The local head record of a battered plane row is its global one turned by
// the row's batter angle, whose tangent the echo gives as SLOPE: axial =
// X cos + Y sin, lateral = -X sin + Y cos, for the displacements and the
// forces; the rotation, the moment and the stress are the same.
TEST(OutputsDocument, TheLocalRecordOfABatteredRowIsTheGlobalOneTurned) {
  ASSERT_TRUE(documentSays("outputs.md", "axial = X cos θ + Y sin θ,    lateral = −X sin θ + Y cos θ"));
  test::ScratchDir dir;
  ASSERT_EQ(test::wholerun::runInput(test::readFile(kSource + "/examples/plane_row.inp")), 0);
  const std::vector<std::string> echo = test::readLines("run.echo");
  std::size_t at = 0;
  tableAfter(echo, "* TABLE D *", at);
  tableAfter(echo, "GROUP", at);
  std::vector<double> slope;
  for (const auto& w : tableAfter(echo, "GROUP", at)) slope.push_back(std::stod(w.at(3)));
  ASSERT_FALSE(slope.empty());
  EXPECT_TRUE(std::any_of(slope.begin(), slope.end(), [](double s) { return s > 0.1; })) << "no battered row";
  const std::vector<ReportCase> cases = reportCases("run.rp2");
  ASSERT_FALSE(cases.empty());
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.global.size(), slope.size());
    for (std::size_t p = 0; p < slope.size(); ++p) {
      const std::vector<double>& g = c.global[p];
      const std::vector<double>& l = c.local[p];
      ASSERT_EQ(g.size(), 7u);
      ASSERT_EQ(l.size(), 7u);
      const double t = std::atan(slope[p]), cs = std::cos(t), sn = std::sin(t);
      for (std::size_t k : {0u, 3u}) {
        // The echo's slope carries six digits.
        const double scale = 1.0E-5 * std::hypot(g[k], g[k + 1]);
        EXPECT_NEAR(l[k], g[k] * cs + g[k + 1] * sn, scale) << "row " << p + 1 << ", value " << k + 1;
        EXPECT_NEAR(l[k + 1], -g[k] * sn + g[k + 1] * cs, scale) << "row " << p + 1 << ", value " << k + 2;
      }
      EXPECT_EQ(l[2], g[2]);
      EXPECT_EQ(l[5], g[5]);
      EXPECT_EQ(l[6], g[6]);
    }
  }
}

// The soil reaction along a pile without soil movement is the spring's
// force k y: it has the sign of the deflection at every node (the
// example's case 2 pushes the group along +Y).
TEST(OutputsDocument, TheSoilReactionHasTheSignOfTheDeflection) {
  ASSERT_TRUE(documentSays("outputs.md", "is 0) k y, with the sign of the deflection; where it moves, the force of"));
  ASSERT_TRUE(documentSays("methods.md", "where the soil does not move at the node, Es y (section 7.4), with the sign"));
  test::ScratchDir dir;
  ASSERT_EQ(test::wholerun::runInput(test::readFile(kSource + "/examples/group3x3.inp")), 0);
  const std::vector<std::string> rep = test::readLines("run.rp2");
  int nodes = 0, pushed = 0;
  bool envelope = false;
  for (std::size_t i = 0; i + 1 < rep.size(); ++i) {
    const std::string h = shown(rep[i]);
    if (h.rfind("LOAD CASE", 0) == 0 || h.rfind("LOAD COMB", 0) == 0) envelope = h.find("ENV") != std::string::npos;
    if (envelope || h != "* EFFECTS FOR LATERALLY LOADED PILE *") continue;
    const std::vector<double> flags = numbers(rep[i + 1]);
    ASSERT_EQ(flags.size(), 26u);
    // Data columns: the depth, then each flagged column in order.
    int col = 1, ydisp = -1, yreact = -1;
    for (int c = 1; c <= 25; ++c) {
      if (flags[static_cast<std::size_t>(c)] != 1.0) continue;
      if (c == 2) ydisp = col;
      if (c == 15) yreact = col;
      ++col;
    }
    ASSERT_GE(ydisp, 0);
    ASSERT_GE(yreact, 0);
    for (std::size_t k = i + 2; k < rep.size() && isData(rep[k]); ++k) {
      const std::vector<double> v = numbers(rep[k]);
      const double y = v.at(static_cast<std::size_t>(ydisp)), p = v.at(static_cast<std::size_t>(yreact));
      EXPECT_GE(y * p, 0.0) << rep[k];
      ++nodes;
      if (std::fabs(p) > 1.0 && std::fabs(y) > 1.0E-6) ++pushed;
    }
  }
  EXPECT_GT(nodes, 0);
  EXPECT_GT(pushed, 0);
}

// A cap acting as an equivalent lateral spring writes a "REACTIONS CAP" block
// per evaluation of its member into the results report: per node its
// number plus 3, k and h, then DISP, RES = k DISP, and the running sums
// FORCE and MOMENT of the nodes above (weights h, h/2 at the ends; arms
// h/4 at the head, (n - 1/4) h at the foot; the second moment turned), and
// the totals after the last node: 5 n + 9 lines with the empty one before.
// The cap of tests/data/space_cap_passive.inp, 4 ft thick, as a member of 4.
TEST(OutputsDocument, TheBlocksOfASpringCapAreTheDocumentedOnes) {
  ASSERT_TRUE(documentSays("outputs.md", "n elements a block has 5 n + 9 lines."));
  std::string input = test::wholerun::fixture("space_cap_passive.inp");
  input = test::wholerun::replaced(input, "1 3 1 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 0 0",
                                   "1 3 2 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 0 0");
  input = test::wholerun::replaced(input, "12.0 12.0 4.0 0.0 0.0 0", "12.0 12.0 4.0 0.0 0.0 0\n1 0 4 0.0 0.0 0.0");
  test::ScratchDir dir;
  ASSERT_EQ(test::wholerun::runInput(input), 0);
  const std::vector<std::string> out = test::readLines("run.out");
  const int n = 4;
  const double h = 12.0;
  int blocks = 0, moving = 0;
  for (std::size_t at = 0; at < out.size(); ++at) {
    if (out[at] != " REACTIONS CAP") continue;
    ++blocks;
    ASSERT_EQ(out[at - 1], "");
    ASSERT_LT(at + 5 * (n + 1) + 2, out.size());
    // The sums, and the sums of the terms' sizes that bound their rounding.
    double s[2] = {0, 0}, t[2] = {0, 0}, sa[2] = {0, 0}, ta[2] = {0, 0};
    const auto values = [&](std::size_t line, const std::string& label) {
      EXPECT_EQ(out[line].substr(0, label.size() + 1), " " + label) << "line " << line + 1;
      return numbers(out[line].substr(label.size() + 1));
    };
    const auto near = [](double printed, double sum, double size) {
      EXPECT_NEAR(printed, sum, 2e-6 * (size + std::fabs(sum)) + 1e-300);
    };
    for (int i = 0; i <= n; ++i) {
      const std::size_t l = at + 1 + 5 * static_cast<std::size_t>(i);
      const std::vector<double> head = numbers(out[l]);
      ASSERT_EQ(head.size(), 3u) << out[l];
      EXPECT_EQ(head[0], i + 4);
      EXPECT_NEAR(head[2], h, 1e-9);
      const auto disp = values(l + 1, "DISP"), res = values(l + 2, "RES");
      const auto force = values(l + 3, "FORCE"), moment = values(l + 4, "MOMENT");
      ASSERT_EQ(disp.size(), 2u);
      ASSERT_EQ(res.size(), 2u);
      ASSERT_EQ(force.size(), 2u);
      ASSERT_EQ(moment.size(), 2u);
      for (int d = 0; d < 2; ++d) {
        near(res[d], head[1] * disp[d], 0.0);
        near(force[d], s[d], sa[d]);
        near(moment[d], d == 0 ? t[0] : -t[1], ta[d]);
        const double w = i == 0 || i == n ? h / 2 : h;
        const double a = i == 0 ? h / 4 : (i == n ? (n - 0.25) * h : i * h);
        s[d] += w * res[d];
        t[d] += w * a * res[d];
        sa[d] += std::fabs(w * res[d]);
        ta[d] += std::fabs(w * a * res[d]);
      }
      if (std::fabs(res[0]) + std::fabs(res[1]) > 0.0) ++moving;
    }
    const std::size_t end = at + 1 + 5 * (n + 1);
    const auto force = values(end, "FORCE"), moment = values(end + 1, "MOMENT");
    for (int d = 0; d < 2; ++d) {
      near(force[d], s[d], sa[d]);
      near(moment[d], d == 0 ? t[0] : -t[1], ta[d]);
    }
    // The block's lines: the empty one, the title, five per node, the totals.
    EXPECT_EQ(end + 2 - (at - 1), static_cast<std::size_t>(5 * n + 9));
  }
  EXPECT_GT(blocks, 12);
  EXPECT_GT(moving, 0);
}

// The total stress of a head record is |P| / A + the bending stress of the
// resultant moment, of the example's one section (A = 36.91 in^2,
// I = 2549 in^4, D = 24 in).
TEST(OutputsDocument, TheTotalStressIsTheAxialAndTheBendingStress) {
  test::ScratchDir dir;
  ASSERT_EQ(test::wholerun::runInput(test::readFile(kSource + "/examples/group3x3.inp")), 0);
  const double A = 36.91, I = 2549.0, D = 24.0;
  int piles = 0;
  for (const ReportCase& c : reportCases("run.rp2")) {
    for (const std::vector<double>& l : c.local) {
      ASSERT_EQ(l.size(), 13u);
      const double P = l[6], My = l[10], Mz = l[11];
      const double stress = std::fabs(P) / A + std::hypot(My, Mz) * D / (2.0 * I);
      EXPECT_NEAR(l[12], stress, 1.0E-6 * stress) << c.name;
      ++piles;
    }
  }
  EXPECT_EQ(piles, 27);  // nine piles, two cases and a combination
}

}  // namespace
}  // namespace drelm
