// Record groups deleted, duplicated, swapped or moved, and heading lines
// deleted, over inputs whose headings name their groups: every hint of a
// fatal block names the group and the line the file lacks (where it departs
// from the order of the groups), or there is none; a heading deleted is
// always named, and no guess at a value missing on another line goes with
// it; a file that reads through with a heading in the place of
// another group's says so in a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "input/groupnames.h"
#include "input/readin_fixture.h"
#include "model/model.h"
#include "support/testdir.h"

namespace drelm {
namespace {

std::vector<std::string> inputLines(const std::string& name) {
  if (name == "group3x3.inp" || name == "plane_row.inp")
    return test::readLines(std::string(DRELM_SOURCE_DIR) + "/examples/" + name);
  return test::readLines(test::dataFile(name));
}

std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

// A group of the file: its number, the text of its heading, and its lines
// [from, to) (0-based; group 1 holds the titles and the control line).
struct Group {
  int number;
  std::string heading;
  std::size_t from, to;
};

// The groups of an input that reads through, from the headings its reading
// echoes, found in order among its lines.
std::vector<Group> groupsOf(const std::vector<std::string>& lines) {
  const test::InputRun r = test::runInput(test::joinedLines(lines));
  EXPECT_EQ(r.status, 0);
  std::vector<Group> groups;
  std::size_t at = 0;
  for (const std::string& h : r.headings()) {
    if (h == "* TITLE AND VERSION") continue;
    while (at < lines.size() && rtrim(lines[at]) != h) ++at;
    EXPECT_LT(at, lines.size()) << h;
    const InputGroup* g = groupNamed(h);
    EXPECT_NE(g, nullptr) << h;
    if (!g || at >= lines.size()) return {};
    groups.push_back({g->number, h, groups.empty() ? 0 : at, 0});
    ++at;
  }
  for (std::size_t k = 0; k < groups.size(); ++k)
    groups[k].to = k + 1 < groups.size() ? groups[k + 1].from : lines.size();
  return groups;
}

// A variant of an input: its lines, what was done, and where it first
// departs from the order of the groups: the line (1-based), the group due
// there and the group whose heading stands there (0: none, the file ends).
struct Variant {
  std::string what;
  std::vector<std::string> lines;
  bool headingDeleted = false;
  int line = 0;
  int due = 0, standing = 0;
};

// The input with its groups in ORDER (indexes into GROUPS).
Variant arranged(const std::vector<std::string>& lines, const std::vector<Group>& groups,
                 const std::vector<std::size_t>& order, std::string what) {
  Variant v{std::move(what), {}};
  std::size_t k = 0;
  while (k < order.size() && k < groups.size() && order[k] == k) ++k;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i == k) v.line = static_cast<int>(v.lines.size()) + 1;
    const Group& g = groups[order[i]];
    v.lines.insert(v.lines.end(), lines.begin() + static_cast<std::ptrdiff_t>(g.from),
                   lines.begin() + static_cast<std::ptrdiff_t>(g.to));
  }
  if (k == order.size()) v.line = static_cast<int>(v.lines.size()) + 1;
  v.due = k < groups.size() ? groups[k].number : 0;
  v.standing = k < order.size() ? groups[order[k]].number : 0;
  return v;
}

std::vector<Variant> variantsOf(const std::string& name) {
  const std::vector<std::string> lines = inputLines(name);
  const std::vector<Group> groups = groupsOf(lines);
  std::vector<Variant> out;
  const std::size_t n = groups.size();
  std::vector<std::size_t> same(n);
  for (std::size_t k = 0; k < n; ++k) same[k] = k;
  const auto label = [&](const std::string& what, std::size_t k) {
    return name + ": " + what + " group " + std::to_string(groups[k].number) + " (" + groups[k].heading + ")";
  };
  for (std::size_t k = 0; k < n; ++k) {
    // The heading line alone.
    Variant h{label("heading deleted of", k), lines, true};
    const std::size_t at = k == 0 ? 2 : groups[k].from;
    h.lines.erase(h.lines.begin() + static_cast<std::ptrdiff_t>(at));
    h.line = static_cast<int>(at) + 1;
    h.due = groups[k].number;
    out.push_back(std::move(h));
    if (k == 0) continue;  // the titles and controls stay first
    std::vector<std::size_t> o = same;
    o.erase(o.begin() + static_cast<std::ptrdiff_t>(k));
    out.push_back(arranged(lines, groups, o, label("deleted", k)));
    o = same;
    o.insert(o.begin() + static_cast<std::ptrdiff_t>(k), k);
    out.push_back(arranged(lines, groups, o, label("duplicated", k)));
    if (k + 1 < n) {
      o = same;
      std::swap(o[k], o[k + 1]);
      out.push_back(arranged(lines, groups, o, label("swapped with the next:", k)));
    }
    if (k + 2 < n) {
      o = same;
      o.erase(o.begin() + static_cast<std::ptrdiff_t>(k));
      o.push_back(k);
      out.push_back(arranged(lines, groups, o, label("moved to the end:", k)));
    }
  }
  return out;
}

// The text lines of the fatal block in the runtime log.
std::vector<std::string> fatalBlock(const test::InputRun& r) {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& l : r.log) {
    if (l.find("**** FATAL ERROR ****") != std::string::npos) {
      inside = true;
    } else if (inside && l.empty()) {
      break;
    } else if (inside) {
      out.push_back(l.substr(5));
    }
  }
  return out;
}

// A hint of a fatal block: the groups it names and its line.
struct Hint {
  std::vector<int> groups;
  int line;
  bool numbers;  // "... which holds only numbers: is that heading line missing?"
};

std::optional<Hint> hintOf(const std::string& l) {
  static const std::regex numbers(R"(^the (heading of the .*) was expected at line (\d+), which holds only numbers)");
  static const std::regex missing(R"(^group (\d+) \(.*\) seems missing or out of place: .* at line (\d+), read as)");
  static const std::regex placed(R"(^group (\d+) \(.*\) seems out of place at line (\d+): .* heading of group (\d+))");
  static const std::regex ends(R"(^group (\d+) \(.*\) seems missing: the file ends at line (\d+))");
  std::smatch m;
  if (std::regex_search(l, m, numbers)) {
    const InputGroup* g = groupOfReader(m[1].str());
    return Hint{{g ? g->number : -1}, std::stoi(m[2]), true};
  }
  if (std::regex_search(l, m, missing) || std::regex_search(l, m, ends))
    return Hint{{std::stoi(m[1])}, std::stoi(m[2]), false};
  if (std::regex_search(l, m, placed)) return Hint{{std::stoi(m[1]), std::stoi(m[3])}, std::stoi(m[2]), false};
  return std::nullopt;
}

// The warning of the reader on a heading at LINE that names another group
// (or holds only numbers): the groups it names.
std::vector<int> warnedAt(const test::InputRun& r, int line) {
  static const std::regex warning(
      "^     INPUT DATA FILE, LINE (\\d+): the heading \".*\"("
      " names group (\\d+) .*, but is read as the heading of group (\\d+)"
      "|, read as the heading of group (\\d+) .*, holds only numbers"
      "| names group (\\d+) .*, but stands after the last group read)");
  for (std::size_t k = 1; k < r.log.size(); ++k) {
    std::smatch m;
    if (r.log[k - 1].find("**** WARNING ****") == std::string::npos || !std::regex_search(r.log[k], m, warning) ||
        std::stoi(m[1]) != line)
      continue;
    if (m[3].matched) return {std::stoi(m[3]), std::stoi(m[4])};
    if (m[5].matched) return {std::stoi(m[5])};
    return {std::stoi(m[6])};
  }
  return {};
}

bool names(const std::vector<int>& groups, int g) { return std::find(groups.begin(), groups.end(), g) != groups.end(); }

TEST(ReadinVariants, EveryHintNamesTheGroupAndLineTheFileLacks) {
  const char* inputs[] = {"group3x3.inp",        "plane_row.inp",     "space_rich.inp",     "space_springs4.inp",
                          "pylist_criteria.inp", "plane_rfdepth.inp", "plane_soilmove.inp", "space_mcuser.inp",
                          "plane_envskip.inp",   "plane_case_order.inp"};
  test::ScratchDir dir;
  for (const char* input : inputs) {
    for (const Variant& v : variantsOf(input)) {
      SCOPED_TRACE(v.what);
      const test::InputRun r = test::runInput(test::joinedLines(v.lines));
      const std::string departs = "line " + std::to_string(v.line) + ", group due " + std::to_string(v.due) +
                                  ", standing " + std::to_string(v.standing);
      if (r.status == 0) {
        // Read through: the heading where the file departs is warned of.
        const std::vector<int> warned = warnedAt(r, v.line);
        EXPECT_TRUE(v.headingDeleted ? warned == std::vector<int>{v.due}
                    : v.due == 0     ? warned == std::vector<int>{v.standing}
                                     : names(warned, v.due) && names(warned, v.standing))
            << departs << ": no warning names it";
        continue;
      }
      const std::vector<std::string> block = fatalBlock(r);
      bool named = false, guessed = false;
      for (std::size_t k = 1; k < block.size(); ++k) {
        guessed = guessed || block[k].find("is a value missing on line") != std::string::npos;
        const std::optional<Hint> h = hintOf(block[k]);
        if (!h) continue;
        const bool groupRight =
            h->numbers ? h->groups.front() == v.due : names(h->groups, v.due) || names(h->groups, v.standing);
        const bool right = h->line == v.line && groupRight && h->numbers == v.headingDeleted;
        EXPECT_TRUE(right) << departs << ": " << block[k];
        named = named || right;
      }
      if (v.headingDeleted) {
        EXPECT_TRUE(named) << "no hint names the deleted heading";
      }
      // Where the headings name what the file lacks, the records after it
      // are out of step for that reason: no guess at a value missing on
      // another line goes with it.
      if (named) {
        EXPECT_FALSE(guessed) << departs << ": a value missing named beside the headings' hint";
      }
    }
  }
}

}  // namespace
}  // namespace drelm
