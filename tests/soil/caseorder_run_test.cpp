// Whole runs of one pile (space) or one row (plane) in two soil layers with
// a static and a cyclic load case: each case gets the answer it gets alone,
// whichever case comes first, and the printed p-y curve of the lower layer
// (Table N, after the analysis) is that of the last case alone. The
// equivalent depth of the lower layer's top depends on the loading kind (the
// cyclic resistance of the layer above, the cyclic tables of the layer's own
// criterion).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

using test::wholerun::fixture;
using test::wholerun::replaced;
using test::wholerun::runInput;

// The fixture split around its two load cases (eleven lines each).
struct Parts {
  std::string head, staticCase, cyclicCase, tail;
};

Parts split(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  std::size_t cases = 0;
  while (cases < lines.size() && lines[cases] != "LOAD CASES") ++cases;
  EXPECT_LT(cases + 24, lines.size());
  const auto join = [&](std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to && i < lines.size(); ++i) s += lines[i] + "\n";
    return s;
  };
  return {join(0, cases + 1), join(cases + 2, cases + 13), join(cases + 13, cases + 24), join(cases + 24, lines.size())};
}

// The input with the given cases in order.
std::string withCases(const Parts& p, const std::vector<std::string>& cases) {
  std::string s = p.head + std::to_string(cases.size()) + " 0 0 1 0\n";
  for (const std::string& c : cases) s += c;
  return s + p.tail;
}

// The lines of each case's results in the second report, without its
// heading; they hold every value of the case in full precision.
std::vector<std::vector<std::string>> caseBlocks() {
  std::vector<std::vector<std::string>> blocks;
  bool in = false;
  for (const std::string& l : test::readLines("run.rp2")) {
    if (l.rfind("LOAD CASE :", 0) == 0) {
      blocks.emplace_back();
      in = true;
      continue;
    }
    if (l.rfind("LOAD ", 0) == 0) in = false;
    if (in) blocks.back().push_back(l);
  }
  return blocks;
}

// The printed p-y curves: the input echo from Table N on.
std::vector<std::string> tableN() {
  const std::vector<std::string> echo = test::readLines("run.echo");
  const long at = test::wholerun::find(echo, "     * TABLE N *");
  EXPECT_GE(at, 0);
  if (at < 0) return {};
  return std::vector<std::string>(echo.begin() + at, echo.end());
}

// The same results, or the first line where they part.
void expectSame(const std::vector<std::string>& got, const std::vector<std::string>& alone, const char* what) {
  ASSERT_EQ(got.size(), alone.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i)
    ASSERT_EQ(got[i], alone[i]) << what << ": line " << i + 1 << " differs from the run alone";
}

// Every case completed, and its pile-head reactions carried to the cap
// origin equal its load.
void expectBalanced(std::size_t cases) {
  int completed = 0;
  for (const std::string& l : test::readLines("run.sta")) completed += l.find("1 ANALYSIS COMPLETED") != std::string::npos;
  EXPECT_EQ(completed, static_cast<int>(cases));
  const auto balances = test::caseBalances(test::readLines("run.rp2"));
  ASSERT_EQ(balances.size(), cases);
  for (const test::CaseBalance& b : balances) {
    EXPECT_EQ(b.rows, 1u);
    EXPECT_LE(b.force, 1e-6);
    EXPECT_LE(b.moment, 1e-6);
  }
}

TEST(CaseOrderRun, EachCaseGetsTheAnswerItGetsAloneWhicheverComesFirst) {
  struct Profile {
    const char* what;
    const char* upper;  // code lines of the two layers
    const char* lower;
  };
  // Stiff clay over soft clay: the soft clay's closed form matches the stiff
  // clay's resistance, reduced for cyclic loading. Soft clay over sand: the
  // sand's stepwise sum takes its static or cyclic table.
  const Profile profiles[] = {{"stiff clay over soft clay", "1 3", "2 1"}, {"soft clay over sand", "1 1", "2 4"}};
  for (const char* name : {"space_case_order.inp", "plane_case_order.inp"}) {
    for (const Profile& pr : profiles) {
      SCOPED_TRACE(std::string(name) + ", " + pr.what);
      std::string text = fixture(name);
      text = replaced(text, "1 3", pr.upper);
      text = replaced(text, "2 1", pr.lower);
      const Parts p = split(text);
      test::ScratchDir dir;

      ASSERT_EQ(runInput(withCases(p, {p.staticCase})), 0);
      const auto staticAlone = caseBlocks();
      const auto staticCurve = tableN();
      ASSERT_EQ(runInput(withCases(p, {p.cyclicCase})), 0);
      const auto cyclicAlone = caseBlocks();
      const auto cyclicCurve = tableN();
      ASSERT_NE(staticCurve, cyclicCurve);
      ASSERT_EQ(staticAlone.size(), 1u);
      ASSERT_EQ(cyclicAlone.size(), 1u);
      // The two kinds do differ here, or the test would show nothing.
      ASSERT_NE(staticAlone[0], cyclicAlone[0]);

      ASSERT_EQ(runInput(withCases(p, {p.staticCase, p.cyclicCase})), 0);
      const auto sc = caseBlocks();
      expectBalanced(2);
      expectSame(tableN(), cyclicCurve, "the printed curve after a static and a cyclic case");
      ASSERT_EQ(runInput(withCases(p, {p.cyclicCase, p.staticCase})), 0);
      const auto cs = caseBlocks();
      expectBalanced(2);
      expectSame(tableN(), staticCurve, "the printed curve after a cyclic and a static case");
      ASSERT_EQ(sc.size(), 2u);
      ASSERT_EQ(cs.size(), 2u);
      expectSame(sc[0], staticAlone[0], "the static case first");
      expectSame(sc[1], cyclicAlone[0], "the cyclic case after a static one");
      expectSame(cs[0], cyclicAlone[0], "the cyclic case first");
      expectSame(cs[1], staticAlone[0], "the static case after a cyclic one");
    }
  }
}

// Cyclic cases of 10 and of 100 cycles share the equivalent depths of the
// cyclic loading (the count enters no cumulative resistance) and yet differ
// in the stiff clay above, whose cyclic curve stretches with the count: each
// keeps the answer it gets alone, whichever comes first.
TEST(CaseOrderRun, CyclicCasesOfOtherCyclesKeepTheirOwnAnswers) {
  const Parts p = split(fixture("space_case_order.inp"));
  const std::string hundred = p.cyclicCase;
  const std::string ten = replaced(hundred, "0 0 0 0 100 100 100", "0 0 0 0 10 100 100");
  ASSERT_NE(ten, hundred);
  test::ScratchDir dir;
  ASSERT_EQ(runInput(withCases(p, {ten})), 0);
  const auto tenAlone = caseBlocks();
  ASSERT_EQ(runInput(withCases(p, {hundred})), 0);
  const auto hundredAlone = caseBlocks();
  ASSERT_EQ(tenAlone.size(), 1u);
  ASSERT_EQ(hundredAlone.size(), 1u);
  ASSERT_NE(tenAlone[0], hundredAlone[0]);
  for (const bool tenFirst : {true, false}) {
    SCOPED_TRACE(tenFirst ? "10 cycles first" : "100 cycles first");
    ASSERT_EQ(runInput(withCases(p, tenFirst ? std::vector<std::string>{ten, hundred}
                                             : std::vector<std::string>{hundred, ten})),
              0);
    const auto both = caseBlocks();
    expectBalanced(2);
    ASSERT_EQ(both.size(), 2u);
    expectSame(both[tenFirst ? 0 : 1], tenAlone[0], "the case of 10 cycles");
    expectSame(both[tenFirst ? 1 : 0], hundredAlone[0], "the case of 100 cycles");
  }
}

}  // namespace
}  // namespace drelm
