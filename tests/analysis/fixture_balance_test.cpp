// Every example and fixture, run whole: each case and combination whose pile
// results the second results report prints balances its load. The pile-head
// reactions carried to the cap origin equal the load at the origin to 1E-6
// (a case stopped short of its load balances the fraction it reports). No
// file the run writes prints a number that is not finite.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputs() {
  const fs::path data = test::dataFile("x").parent_path();
  std::vector<fs::path> files;
  for (const fs::path& dir : {data, data / ".." / ".." / "examples"})
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".inp") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The first word of TEXT that spells NaN or Inf(inity) in any case, with a
// sign or not, standing alone (not inside a word such as DETERMINANT or
// INFORMATION); empty when there is none.
std::string nonFinite(const std::string& text) {
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  std::size_t i = 0;
  while (i < text.size()) {
    if (!letter(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && letter(text[j])) ++j;
    std::string w = text.substr(i, j - i);
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (w == "nan" || w == "inf" || w == "infinity") {
      const std::size_t from = i >= 20 ? i - 20 : 0;
      return text.substr(from, std::min<std::size_t>(j + 20, text.size()) - from);
    }
    i = j;
  }
  return {};
}

TEST(FixtureBalance, NonFiniteWordFinder) {
  EXPECT_EQ(nonFinite("DETERMINANT INFORMATION NANOMETRE"), "");
  EXPECT_NE(nonFinite("  1.5  -nan  2.0"), "");
  EXPECT_NE(nonFinite("P=NaN"), "");
  EXPECT_NE(nonFinite("   +Inf"), "");
  EXPECT_NE(nonFinite("-INFINITY,"), "");
}

// The inputs are run in shards, each a test of its own, so that no one test
// runs them all: under the sanitizers the whole set is minutes of work.
constexpr int SHARDS = 8;

class FixtureBalanceShard : public ::testing::TestWithParam<int> {};

TEST_P(FixtureBalanceShard, EveryReportedCaseBalancesAndNoFilePrintsANonFiniteNumber) {
  // One thread is the fastest for small groups, and the reports are the same
  // on any number.
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  std::size_t checked = 0;
  const std::vector<fs::path> all = inputs();
  for (std::size_t i = GetParam(); i < all.size(); i += SHARDS) {
    const fs::path& f = all[i];
    SCOPED_TRACE(f.filename().string());
    test::ScratchDir dir;
    test::wholerun::runInput(test::readFile(f));
    for (const auto& e : fs::directory_iterator(fs::current_path())) {
      if (!e.is_regular_file() || e.path().filename() == "input.inp") continue;
      EXPECT_EQ(nonFinite(test::readFile(e.path())), "") << e.path().filename().string();
    }
    // A cap that carries load itself (the passive resistance of an embedded
    // cap) is not in the pile-head sums.
    if (CAPCTL.ICAPOP != 0) continue;
    // A soil movement alone loads the cap with nothing: its piles' sums are
    // judged against 1 lb.
    for (const test::CaseBalance& b : test::caseBalances(test::readLines("run.rp2"), 1.0)) {
      if (b.rows == 0) continue;  // print level 0: no pile results
      ++checked;
      EXPECT_EQ(b.rows, static_cast<std::size_t>(RUNCTL.NPILE));
      EXPECT_LE(b.force, 1e-6);
      EXPECT_LE(b.moment, 1e-6);
    }
  }
  omp_set_num_threads(threads);
  // Every shard holds cases with pile results: a reading of the second
  // report that found none would pass them all unchecked.
  EXPECT_GT(checked, 5u);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FixtureBalanceShard, ::testing::Range(0, SHARDS));

}  // namespace
}  // namespace drelm
