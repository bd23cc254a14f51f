// A run that writes the plate model's decks only (plate option 2) analyses
// no case, as it means to: the host says so, and where the decks are, in
// place of counting its cases as not finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/hostproc.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using test::HostRun;
using test::readFile;
using test::ScratchDir;

// The space input INPUT with the plate option OPTION on a 2 x 2 mesh.
std::string withPlate(const fs::path& input, int option) {
  std::vector<std::string> L = test::readLines(input);
  L[3] = "1 3 0 " + std::to_string(option) + L[3].substr(7);
  L.insert(L.begin() + 6, "0.0 0.0 2 2 3600000.0 0.2");
  std::string s;
  for (const std::string& l : L) s += l + "\n";
  return s;
}

bool has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

TEST(HostDeckRun, SaysTheDecksAreWrittenWhereAndThatNoCaseIsAnalysed) {
  const ScratchDir dir;
  // Two load cases and a combination: each rewrites the decks.
  test::writeFile("g.inp", withPlate(fs::path(DRELM_SOURCE_DIR) / "examples/group3x3.inp", 2));
  const fs::path out = dir.path() / "o";
  const HostRun r = test::runHost({"g.inp", "--out", out.string()});
  EXPECT_EQ(r.exit, 0) << r.out << r.err;
  EXPECT_TRUE(has(r.out, "    ANALYSIS COMPLETED\n"
                         "    2 load cases: 2 plate deck written; 1 load combination: 1 plate deck written; see g.status\n"
                         "    the run writes the plate model's decks only (plate option 2) and analyses no case; "
                         "the decks hold load combination 1\n"
                         "\n"
                         "Plate deck      " + (out / "g.fedeck").string() + "\n"
                         "Keyword deck    " + (out / "g.fekey").string() + "\n"
                         "Results report  "))
      << r.out;
  EXPECT_FALSE(has(r.out, "not finished")) << r.out;
  // The status file gives the cases no outcome line: nothing was analysed.
  const std::string status = readFile(out / "g.status");
  EXPECT_TRUE(has(status, "LOAD COMB. :     1\n      ANALYSIS DUE TO TOTAL LOAD\nLOAD COMB. ENV : 1\n")) << status;
  EXPECT_FALSE(has(status, "ANALYSIS COMPLETED")) << status;
  EXPECT_TRUE(fs::file_size(out / "g.fedeck") > 0 && fs::file_size(out / "g.fekey") > 0);
}

// The decks an earlier run left are not this run's: a run that solves the
// plate from them reads them and is counted as usual.
TEST(HostDeckRun, APlateSolutionFromAnEarlierRunsDecksIsCountedAsUsual) {
  const ScratchDir dir;
  const fs::path input = test::dataFile("space_min.inp");
  test::writeFile("job.inp", withPlate(input, 2));
  const HostRun decks = test::runHost({"job.inp", "--out", "o"});
  ASSERT_EQ(decks.exit, 0) << decks.out;
  ASSERT_TRUE(has(decks.out, "1 load case: 1 plate deck written; see job.status\n")) << decks.out;
  test::writeFile("job.inp", withPlate(input, 1));
  const HostRun solved = test::runHost({"job.inp", "--out", "o"});
  EXPECT_EQ(solved.exit, 0) << solved.out;
  EXPECT_TRUE(has(solved.out, "    1 load case: 1 completed; see job.status\n\nResults report  ")) << solved.out;
  EXPECT_FALSE(has(solved.out, "plate deck")) << solved.out;
  EXPECT_FALSE(has(solved.out, "Plate deck")) << solved.out;
}

}  // namespace
}  // namespace drelm
