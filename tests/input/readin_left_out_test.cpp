// A record group left out or out of place: where the headings of a file name
// their groups, the fatal block names the group the reader took the heading
// for, and the group that seems missing or out of place with its line; a file
// whose headings name no group keeps the plain message.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "input/groupnames.h"
#include "input/readin_fixture.h"
#include "model/model.h"
#include "support/testdir.h"

namespace drelm {
namespace {

TEST(InputGroupNames, AHeadingNamesOnlyTheGroupItClearlyNames) {
  const struct {
    const char* heading;
    int group;  // 0: none
  } cases[] = {
      {"CONTROLS", 1},
      {"CONTROLS, WRITTEN IN EVERY FREE FORM", 1},
      {"CAP DATA", 2},
      {"load cases", 3},
      {"DISTRIBUTED LOADS", 5},
      {"Distributed-load sets", 5},
      {"  pile   groups ", 6},
      {"Group 6: pile groups", 6},
      {"7. PILE PROPERTIES", 7},
      {"CROSS SECTIONS", 8},
      {"P-Y OUTPUT REQUESTS", 10},
      {"USER P-Y CURVES", 11},
      {"GENERATED TORQUE-ROTATION CURVES", 13},
      {"USER LOAD-SETTLEMENT CURVES", 14},
      {"user torque-rotation curves", 15},
      {"MOMENT-CURVATURE OF CROSS SECTIONS", 17},
      {"Moment-curvature curves of the cross sections", 17},
      {"SOIL MOVEMENT", 19},
      {"CURVE FILE CONTROLS", 20},
      // Names of no group, or of two.
      {"Wind on the pile groups", 0},
      {"MOMENT-CURVATURE", 0},
      {"LOAD CASES AND COMBINATIONS", 0},
      {"PILE CAP, LOAD CASES", 0},
      {"0.0001 0.00001 0.25 0.01", 0},
      {"--------", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    const InputGroup* g = groupNamed(c.heading);
    EXPECT_EQ(g ? g->number : 0, c.group);
  }
}

// The heading lines of the inputs below.
const std::set<std::string> kHeadings = {
    "CONTROLS", "PILE CAP", "LOAD CASES", "LOAD COMBINATIONS", "DISTRIBUTED LOADS", "PILE GROUPS",
    "PILE PROPERTIES", "CROSS SECTIONS", "SOIL LAYERS", "P-Y CURVE REQUESTS", "USER P-Y CURVES",
    "GENERATED LOAD-SETTLEMENT CURVES", "GENERATED TORQUE-ROTATION CURVES", "USER LOAD-SETTLEMENT CURVES",
    "USER TORQUE-ROTATION CURVES", "USER MOMENT-CURVATURE SETS", "MOMENT-CURVATURE OF CROSS SECTIONS",
    "REDUCTION FACTORS ALONG DEPTH", "SOIL MOVEMENT", "CURVE FILE CONTROLS"};

std::vector<std::string> inputLines(const std::string& name) {
  if (name == "group3x3.inp") return test::readLines(std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp");
  return test::readLines(test::dataFile(name));
}

// The lines without the group under HEADING: the heading and its lines up to
// the next heading.
std::vector<std::string> withoutGroup(const std::vector<std::string>& lines, const std::string& heading) {
  std::vector<std::string> out;
  bool dropping = false;
  for (const std::string& l : lines) {
    if (l == heading) dropping = true;
    else if (kHeadings.count(l)) dropping = false;
    if (!dropping) out.push_back(l);
  }
  return out;
}

// Every heading line replaced by one that names no group.
std::vector<std::string> nameless(std::vector<std::string> lines) {
  for (std::string& l : lines)
    if (kHeadings.count(l)) l = "--------";
  return lines;
}

// The text lines of the fatal block in the runtime log.
std::vector<std::string> fatalBlock(const test::InputRun& r) {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& l : r.log) {
    if (l.find("**** FATAL ERROR ****") != std::string::npos) inside = true;
    else if (inside && l.empty()) break;
    else if (inside) out.push_back(l.substr(5));
  }
  return out;
}

struct LeftOut {
  const char* file;
  const char* heading;    // the group left out
  std::int32_t status;
  const char* where;      // the first line of the fatal block
  const char* misplaced;  // its last line
  const char* plain;      // the first line when no heading names a group
};

TEST(ReadinLeftOut, AGroupLeftOutIsNamedWhereItWasDue) {
  const LeftOut cases[] = {
      // A plane input in SI units: the pile groups are read as the
      // distributed-load sets, and the reading stops in the pile properties.
      {"plane_si.inp", "DISTRIBUTED LOADS", STAT_INPUT_FORM,
       "INPUT DATA FILE, LINE 46, WHILE READING: PILE PROPERTIES, taken as the heading of group 6 (pile groups)",
       "group 5 (distributed-load sets) seems missing or out of place: the heading \"PILE GROUPS\" at line 35, read "
       "as its heading, names group 6 (pile groups)",
       "INPUT DATA FILE, LINE 46, WHILE READING: --------"},
      // The data line under the next heading is taken for a heading.
      {"group3x3.inp", "PILE CAP", STAT_INPUT_FORM,
       "INPUT DATA FILE, LINE 10, WHILE READING: 0.0001 0.00001 0.25 0.01, taken as the heading of group 3 (load "
       "cases)",
       "group 2 (pile cap) seems missing or out of place: the heading \"LOAD CASES\" at line 5, read as its heading, "
       "names group 3 (load cases)",
       "INPUT DATA FILE, LINE 10, WHILE READING: 0.0001 0.00001 0.25 0.01"},
      {"group3x3.inp", "GENERATED TORQUE-ROTATION CURVES", STAT_INPUT_FORM,
       "INPUT DATA FILE, LINE 108, WHILE READING: 1 0, taken as the heading of group 17 (moment-curvature curves of "
       "the cross sections)",
       "group 13 (generated torque-rotation curves) seems missing or out of place: the heading \"MOMENT-CURVATURE "
       "OF CROSS SECTIONS\" at line 104, read as its heading, names group 17 (moment-curvature curves of the cross "
       "sections); group 13 is read because control 2 = 3",
       "INPUT DATA FILE, LINE 108, WHILE READING: 1 0"},
      // A value out of range in the misread lines.
      {"space_rich.inp", "DISTRIBUTED LOADS", STAT_CAPACITY,
       "INPUT DATA FILE, LINE 81, WHILE READING: PILE GROUPS, taken as the heading of group 5 (distributed-load sets)",
       "group 5 (distributed-load sets) seems missing or out of place: the heading \"PILE GROUPS\" at line 74, read "
       "as its heading, names group 6 (pile groups)",
       "INPUT DATA FILE, LINE 81, WHILE READING: --------"},
      {"space_rich.inp", "P-Y CURVE REQUESTS", STAT_INPUT_FORM,
       "INPUT DATA FILE, LINE 172, WHILE READING: USER P-Y CURVES, taken as the heading of group 10 (p-y listing "
       "requests)",
       "group 10 (p-y listing requests) seems missing or out of place: the heading \"USER P-Y CURVES\" at line 169, "
       "read as its heading, names group 11 (user p-y curves); group 10 is read because control 11 = 1",
       "INPUT DATA FILE, LINE 172, WHILE READING: --------"},
      {"space_rich.inp", "MOMENT-CURVATURE OF CROSS SECTIONS", STAT_INPUT_FORM,
       "INPUT DATA FILE, LINE 232, WHILE READING: REDUCTION FACTORS ALONG DEPTH, taken as the heading of group 17 "
       "(moment-curvature curves of the cross sections)",
       "group 17 (moment-curvature curves of the cross sections) seems missing or out of place: the heading "
       "\"REDUCTION FACTORS ALONG DEPTH\" at line 227, read as its heading, names group 18 (reduction factors along "
       "depth); group 17 is read because group 8 holds a cross section",
       "INPUT DATA FILE, LINE 232, WHILE READING: --------"},
      // The last group: the file ends where its heading was due.
      {"space_rich.inp", "CURVE FILE CONTROLS", STAT_INPUT_FORM, "INPUT DATA FILE, LINE 267, WHILE READING: SOIL MOVEMENT",
       "group 20 (curve-file controls) seems missing: the file ends at line 267, where its heading was due; group 20 "
       "is read because control 20 = 1",
       "INPUT DATA FILE, LINE 267, WHILE READING: --------"},
      {"group3x3.inp", "MOMENT-CURVATURE OF CROSS SECTIONS", STAT_INPUT_FORM,
       "INPUT DATA FILE, LINE 107, WHILE READING: GENERATED TORQUE-ROTATION CURVES",
       "group 17 (moment-curvature curves of the cross sections) seems missing: the file ends at line 107, where its "
       "heading was due; group 17 is read because group 8 holds a cross section",
       "INPUT DATA FILE, LINE 107, WHILE READING: --------"},
  };
  for (const LeftOut& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " without " + c.heading);
    const std::vector<std::string> lines = withoutGroup(inputLines(c.file), c.heading);
    test::ScratchDir dir;
    const test::InputRun named = test::runInput(test::joinedLines(lines));
    EXPECT_EQ(named.status, c.status);
    const std::vector<std::string> block = fatalBlock(named);
    ASSERT_GE(block.size(), 3u);
    EXPECT_EQ(block.front(), c.where);
    EXPECT_EQ(block.back(), c.misplaced);
    EXPECT_NE(std::find(named.results.begin(), named.results.end(), "     " + std::string(c.misplaced)),
              named.results.end());

    // Headings that name nothing: the block as it was, the same fault and no
    // more lines; where a record ran on, the fault there may add a guess at
    // a value missing further up, which the headings' hint takes the place
    // of above.
    const test::InputRun plain = test::runInput(test::joinedLines(nameless(lines)));
    EXPECT_EQ(plain.status, c.status);
    const std::vector<std::string> plainBlock = fatalBlock(plain);
    ASSERT_GE(plainBlock.size(), 2u);
    EXPECT_EQ(plainBlock.front(), c.plain);
    EXPECT_TRUE(plainBlock[1] == block[1] || plainBlock[1].rfind(block[1] + "; the ", 0) == 0)
        << plainBlock[1] << "\n" << block[1];
    EXPECT_EQ(block[1].find("is a value missing"), std::string::npos) << block[1];
    EXPECT_EQ(plainBlock.size(), block.size() - 1);
  }
}

// A heading of a group the reader has passed, or of one its control leaves
// out, read for the group due there.
TEST(ReadinLeftOut, AGroupOutOfPlaceIsNamedAtItsHeading) {
  // The user p-y curves given, with control 5 off.
  std::vector<std::string> noUserPy = inputLines("space_rich.inp");
  ASSERT_EQ(noUserPy[3], "1 3 2 1 1 1 1 3 1 1 1 0 1 1 1 1 1 1 1 1 0");
  noUserPy[3] = "1 3 2 1 0 1 1 3 1 1 1 0 1 1 1 1 1 1 1 1 0";
  // The load combinations given a second time after the distributed loads.
  std::vector<std::string> twice = inputLines("group3x3.inp");
  ASSERT_EQ(twice[31], "LOAD COMBINATIONS");
  ASSERT_EQ(twice[44], "DISTRIBUTED LOADS");
  twice.insert(twice.begin() + 46, twice.begin() + 31, twice.begin() + 44);

  const struct {
    std::vector<std::string> lines;
    const char* misplaced;
  } cases[] = {
      {noUserPy,
       "group 11 (user p-y curves) seems out of place at line 176: its heading \"USER P-Y CURVES\" was read as the "
       "heading of group 12 (generated load-settlement curves); group 11 is read only when control 5 = 1"},
      {twice,
       "group 4 (load combinations) seems out of place at line 47: its heading \"LOAD COMBINATIONS\" was read as the "
       "heading of group 6 (pile groups); group 4 was read already from line 32"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.misplaced);
    test::ScratchDir dir;
    const test::InputRun r = test::runInput(test::joinedLines(c.lines));
    EXPECT_EQ(r.status, STAT_INPUT_FORM);
    const std::vector<std::string> block = fatalBlock(r);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block.back(), c.misplaced);
  }
}

// Lines after the last group the controls ask for are not read: the first
// that is not blank is warned of where it names a group.
TEST(ReadinLeftOut, LinesAfterTheLastGroupAreWarnedOf) {
  const std::vector<std::string> lines = inputLines("plane_min.inp");
  ASSERT_EQ(lines.size(), 62u);
  const struct {
    const char* after;
    std::vector<std::string> warning;  // empty: none
  } cases[] = {
      {"SOIL MOVEMENT\n1\n0.0 1.0 0.0\n",
       {"INPUT DATA FILE, LINE 63: the heading \"SOIL MOVEMENT\" names group 19 (soil movement), but stands after "
        "the last group read",
        "the lines from line 63 on are not read; group 19 is read only when control 19 = 1"}},
      {"\n \nMOMENT-CURVATURE OF CROSS SECTIONS\n1\n1 0\n",
       {"INPUT DATA FILE, LINE 65: the heading \"MOMENT-CURVATURE OF CROSS SECTIONS\" names group 17 "
        "(moment-curvature curves of the cross sections), but stands after the last group read",
        "the lines from line 65 on are not read; group 17 was read already from line 60"}},
      // Other lines may be the user's notes.
      {"\n\t\n2 0\n", {}},
      {"\n\n   \n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    test::ScratchDir dir;
    const test::InputRun r = test::runInput(test::joinedLines(lines) + c.after);
    EXPECT_EQ(r.status, 0);
    std::vector<std::string> warning;
    for (std::size_t k = 0; k + 2 < r.log.size(); ++k)
      if (r.log[k].find("**** WARNING ****") != std::string::npos)
        warning = {r.log[k + 1].substr(5), r.log[k + 2].substr(5)};
    EXPECT_EQ(warning, c.warning);
  }
}

}  // namespace
}  // namespace drelm
