// The reader's warnings on headings that stand in the place of another
// group's: a run that reads through and completes says so on standard error
// as in the runtime log and the results report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/wholerun.h"
#include "host/diagnosis.h"
#include "support/hostproc.h"
#include "support/testdir.h"

namespace drelm {
namespace {

using test::readLines;
using test::wholerun::fixture;
using test::wholerun::replaced;

bool has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// The user load-settlement and torque-rotation curves of space_springs4.inp
// exchanged: both groups read the same records, so the run completes on
// curves of the other kind; each heading is warned of.
TEST(HostInputWarnings, HeadingsOfExchangedGroupsAreWarnedOfOnStandardError) {
  const std::string ls = "USER LOAD-SETTLEMENT CURVES\n1\n1 3\n-1.0E6 -1.0\n0.0 0.0\n1.0E6 1.0\n";
  const std::string input = fixture("space_springs4.inp");
  const std::size_t at = input.find(ls), tr = input.find("USER TORQUE-ROTATION CURVES\n");
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(tr, at + ls.size());
  const std::size_t end = input.find("MOMENT-CURVATURE OF CROSS SECTIONS\n");
  const std::string swapped = input.substr(0, at) + input.substr(tr, end - tr) + ls + input.substr(end);
  test::ScratchDir dir;
  test::writeFile("job.inp", swapped);
  const test::HostRun r = test::runHost({"job.inp"});
  EXPECT_EQ(r.exit, 0) << r.out;
  const std::string order =
      "the groups are read in their fixed order whatever their headings say: is a group out of place?";
  const std::vector<std::string> lines = {
      "INPUT DATA FILE, LINE 120: the heading \"USER TORQUE-ROTATION CURVES\" names group 15 (user torque-rotation "
      "curves), but is read as the heading of group 14 (user load-displacement curves)",
      order,
      "INPUT DATA FILE, LINE 126: the heading \"USER LOAD-SETTLEMENT CURVES\" names group 14 (user "
      "load-displacement curves), but is read as the heading of group 15 (user torque-rotation curves)",
      order};
  const std::vector<std::string> err = r.errLines();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k]);
    EXPECT_TRUE(has(err, std::string(k % 2 == 0 ? "drelm: warning: " : "drelm: ") + lines[k]));
    EXPECT_TRUE(has(readLines("job.log"), "     " + lines[k]));
    EXPECT_TRUE(has(readLines("job.out"), "     " + lines[k]));
  }

  // The input as it is: no warning.
  test::writeFile("job.inp", input);
  const test::HostRun plain = test::runHost({"job.inp"});
  EXPECT_EQ(plain.exit, 0);
  for (const std::string& l : plain.errLines()) EXPECT_EQ(l.find("warning"), std::string::npos) << l;
}

// Only the reader's warning blocks, from the log's start; none from a log
// that is missing or not a regular file.
TEST(HostInputWarnings, OnlyTheReadersBlocksAreTaken) {
  test::ScratchDir dir;
  test::writeFile("a.log",
                  "     READING PILE CAP\n"
                  "\n                             **** WARNING ****\n"
                  "     INPUT DATA FILE, LINE 7: the heading \"2\" holds only numbers\n"
                  "     is that heading line missing?\n"
                  "\n                             **** WARNING ****\n"
                  "     THE VALUE OF X = 0.1E+03 IS BEYOND THE EXTENT OF\n"
                  "     SOME CURVE\n"
                  "\n                             **** FATAL ERROR ****\n"
                  "     INPUT DATA FILE, LINE 9, WHILE READING: LOAD CASES\n");
  EXPECT_EQ(host::inputWarnings("a.log"),
            (std::vector<std::string>{"warning: INPUT DATA FILE, LINE 7: the heading \"2\" holds only numbers",
                                      "is that heading line missing?"}));
  EXPECT_TRUE(host::inputWarnings("missing.log").empty());
  EXPECT_TRUE(host::inputWarnings(dir.path()).empty());
}

}  // namespace
}  // namespace drelm
