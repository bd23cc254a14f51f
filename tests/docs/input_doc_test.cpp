// The input document (docs/input.md) against the reader and the example it
// walks through, and an input written from it against a hand calculation.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/wholerun.h"
#include "support/balance.h"
#include "model/model.h"
#include "soil/grprf.h"
#include "support/testdir.h"

namespace drelm {
namespace {

const std::string kSource = DRELM_SOURCE_DIR;

std::vector<std::string> docLines() { return test::readLines(kSource + "/docs/input.md"); }

// The lines of every ```inp block of the document, in order.
std::vector<std::string> quotedExample() {
  std::vector<std::string> out;
  bool inside = false;
  for (const std::string& l : docLines()) {
    if (!inside && l == "```inp") {
      inside = true;
    } else if (inside && l.rfind("```", 0) == 0) {
      inside = false;
    } else if (inside) {
      out.push_back(l);
    }
  }
  EXPECT_FALSE(inside) << "an example block is not closed";
  return out;
}

TEST(InputDocument, TheWorkedExampleIsTheExampleFile) {
  const std::vector<std::string> quoted = quotedExample();
  const std::vector<std::string> file = test::readLines(kSource + "/examples/group3x3.inp");
  ASSERT_FALSE(quoted.empty());
  for (std::size_t i = 0; i < std::min(quoted.size(), file.size()); ++i)
    ASSERT_EQ(quoted[i], file[i]) << "line " << i + 1 << " of examples/group3x3.inp";
  EXPECT_EQ(quoted.size(), file.size());
}

// Names of the heading lines in the reader: every call heading("...").
std::set<std::string> readerHeadings() {
  std::set<std::string> names;
  const std::regex call(R"re(heading\("([^"]+)"\))re");
  for (const auto& e : std::filesystem::directory_iterator(kSource + "/src/input")) {
    const std::string f = e.path().filename().string();
    if (f.rfind("readin", 0) != 0 || e.path().extension() != ".cpp") continue;
    const std::string text = test::readFile(e.path());
    for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) names.insert((*m)[1]);
  }
  return names;
}

// The quoted names of the last column of the document's table of record
// groups, and the group numbers of its rows.
struct GroupTable {
  std::set<std::string> names;
  std::vector<int> numbers;
};

GroupTable documentedGroups() {
  GroupTable t;
  bool inside = false;
  const std::regex quoted("`([^`]+)`");
  for (const std::string& l : docLines()) {
    if (l.rfind("<!-- record groups", 0) == 0) inside = true;
    else if (l.rfind("<!-- /record groups", 0) == 0) inside = false;
    else if (inside && l.rfind("| ", 0) == 0 && std::isdigit(static_cast<unsigned char>(l[2]))) {
      t.numbers.push_back(std::stoi(l.substr(2)));
      const std::string last = l.substr(l.rfind('|', l.size() - 2));
      for (std::sregex_iterator m(last.begin(), last.end(), quoted), end; m != end; ++m) t.names.insert((*m)[1]);
    }
  }
  return t;
}

TEST(InputDocument, EveryHeadingTheReaderKnowsIsDocumented) {
  const std::set<std::string> reader = readerHeadings();
  const GroupTable doc = documentedGroups();
  ASSERT_GE(reader.size(), 19u);  // the regular expression finds the calls
  EXPECT_EQ(doc.names, reader);
  // Twenty groups, numbered in order.
  std::vector<int> expected;
  for (int g = 1; g <= 20; ++g) expected.push_back(g);
  EXPECT_EQ(doc.numbers, expected);
}

// tests/data/doc_hand_rows.inp, written from the document: two rows of two
// identical vertical pipe piles with pinned heads 1 ft below the ground, a
// linear axial head curve and an elastic subgrade.
TEST(InputDocument, ASmallGroupWrittenFromItMatchesAHandCalculation) {
  test::ScratchDir dir;
  ASSERT_EQ(test::wholerun::runInput(test::wholerun::fixture("doc_hand_rows.inp")), 0);
  const auto cap = test::wholerun::capDisplacements();  // X, Y, rotation about Z per case
  ASSERT_EQ(cap.size(), 2u);
  ASSERT_EQ(cap[0].size(), 3u);
  ASSERT_EQ(cap[1].size(), 3u);

  const double n = 4.0;          // piles: two rows of two
  const double kAxial = 1.0E6;   // lb/in, the slope of the user load-displacement curve
  const double V = 400000.0;     // lb, case 1
  const double H = 40000.0;      // lb, case 2, at the pile heads
  const double b = 16.0;         // in, pile diameter
  const double ks = 50.0;        // lb/in^3, subgrade modulus
  const double EI = 29.0E6 * 731.9;  // lb in^2
  const double Es = b * ks;      // lb/in^2, soil modulus along the pile
  const double beta = std::pow(Es / (4.0 * EI), 0.25);  // 1/in; beta L = 5.9 for 50 ft: a long pile

  // Case 1: the cap settles by V / (n k); no sway, no rotation.
  EXPECT_NEAR(cap[0][0], V / (n * kAxial), 1e-6 * 0.1);
  EXPECT_NEAR(cap[0][1], 0.0, 1e-9);
  EXPECT_NEAR(cap[0][2], 0.0, 1e-12);
  // Case 2: each pinned head carries H / n; a long beam on an elastic
  // foundation deflects 2 P beta / Es under a head load P. The finite
  // differences of 100 elements come within 0.2 %.
  const double y = 2.0 * (H / n) * beta / Es;  // 0.2463 in
  EXPECT_NEAR(cap[1][1], y, 0.002 * y);
  EXPECT_NEAR(cap[1][0], 0.0, 1e-9);
  EXPECT_NEAR(cap[1][2], 0.0, 1e-9);

  // Each row's head: axial force V / n in case 1, shear H / n in case 2.
  const auto heads = test::wholerun::reportRows("* PILE TOP DISP. AND REACT. GLOBAL");
  ASSERT_EQ(heads.size(), 4u);  // two rows, two cases
  for (int r = 0; r < 2; ++r) {
    ASSERT_GE(heads[r].size(), 5u);
    ASSERT_GE(heads[2 + r].size(), 5u);
    EXPECT_NEAR(heads[r][3], V / n, 1e-6 * V);
    EXPECT_NEAR(heads[2 + r][4], H / n, 1e-6 * H);
  }
}

// The factors of the echo's Table K for movement along AXIS ("Y" or "Z"):
// the sign its movement line names, and per pile the p- and y-factor.
struct EchoFactors {
  std::string sense;
  std::vector<std::pair<double, double>> piles;
};

EchoFactors echoFactors(const std::vector<std::string>& echo, const std::string& axis) {
  EchoFactors f;
  std::size_t i = 0;
  while (i < echo.size() && echo[i].find("* TABLE K *") == std::string::npos) ++i;
  while (i < echo.size() && echo[i].find("ALONG " + axis + "-DIRECTION") == std::string::npos) ++i;
  if (i + 1 >= echo.size()) {
    ADD_FAILURE() << "no factors along " << axis << " in Table K";
    return f;
  }
  const std::string& movement = echo[i + 1];
  f.sense = movement.substr(movement.rfind('(') + 1, 1);
  for (i += 2; i < echo.size(); ++i) {
    std::istringstream in(echo[i]);
    int pile = 0;
    double pf = 0.0, yf = 0.0;
    if (in >> pile >> pf >> yf) f.piles.push_back({pf, yf});
    else if (!f.piles.empty()) break;
  }
  return f;
}

// Control 8 = 1 in space: the echo's Table K gives the factors for movement
// in the senses of load case 1's horizontal force, towards + along a
// direction without force. Load case 1 of a 3 x 3 group pushed along -Y
// only.
TEST(InputDocument, TheEchoPrintsTheFactorsForTheSensesOfLoadCase1) {
  bool said = false;
  for (const std::string& l : docLines())
    said = said || l.find("the input echo prints those for movement in the senses of the horizontal force of "
                          "load case 1, towards + along a direction it has no force in") != std::string::npos;
  EXPECT_TRUE(said);
  std::string input = test::wholerun::fixture("space_factors_sym_y_en.inp");
  const std::string vertical = "\n450000 0 0 0 0 0 0 0 0\n";
  ASSERT_NE(input.find(vertical), std::string::npos);
  input.replace(input.find(vertical), vertical.size(), "\n450000 -20000 0 0 0 0 0 0 0\n");
  test::ScratchDir dir;
  test::wholerun::runInput(input);
  const std::vector<std::string> echo = test::readLines("run.echo");
  const EchoFactors y = echoFactors(echo, "Y"), z = echoFactors(echo, "Z");
  EXPECT_EQ(y.sense, "-");
  EXPECT_EQ(z.sense, "+");
  ASSERT_EQ(y.piles.size(), 9u);
  ASSERT_EQ(z.piles.size(), 9u);
  GRPRFY(-1.0);
  GRPRFZ(1.0);
  for (int p = 1; p <= 9; ++p) {
    const auto& [yp, yy] = y.piles[static_cast<std::size_t>(p - 1)];
    const auto& [zp, zy] = z.piles[static_cast<std::size_t>(p - 1)];
    EXPECT_NEAR(yp, GRPFAC.GRPPF(p), 1e-4) << "pile " << p;
    EXPECT_NEAR(yy, GRPFAC.GRPYF(p), 1e-4) << "pile " << p;
    EXPECT_NEAR(zp, GRPFAC.GRPPFZ(p), 1e-4) << "pile " << p;
    EXPECT_NEAR(zy, GRPFAC.GRPYFZ(p), 1e-4) << "pile " << p;
  }
  // The piles in line with -Y differ by their place in the line.
  EXPECT_NE(y.piles[0].first, y.piles[6].first);
}

// tests/data/space_batter_diagonal.inp: pile 1 battered 1 in 4 (beta
// 75.964) at alpha 45, pile 2 vertical, each with the load-settlement curve
// generated for it; a vertical load with pushes along Y and Z.
const char* const BATTERED = "0 0 0 45 75.964 0 0.0";

// The axis leans towards (cos alpha, sin alpha) in (Y, Z), whatever turn
// alpha is given in: the local head record is the global one taken into
// the pile's axes (theta = 0), and alpha + 360 or - 360 is the same pile.
TEST(InputDocument, AlphaTurnsTheBatterFromYTowardsZAtAnyTurn) {
  const double deg = M_PI / 180.0, sb = std::sin(75.964 * deg), cb = std::cos(75.964 * deg);
  std::vector<double> first;
  for (const double alpha : {30.0, 390.0, -330.0, 225.0}) {
    SCOPED_TRACE("alpha " + std::to_string(alpha));
    std::ostringstream line;
    line << "0 0 0 " << alpha << " 75.964 0 0.0";
    test::ScratchDir dir;
    ASSERT_EQ(test::wholerun::runInput(
                  test::wholerun::replaced(test::wholerun::fixture("space_batter_diagonal.inp"), BATTERED, line.str())),
              0);
    const auto balances = test::caseBalances(test::readLines("run.rp2"));
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_LE(balances[0].force, 1e-6);
    const auto global = test::wholerun::reportRows("* PILE TOP DISP. AND REACT. GLOBAL");
    const auto local = test::wholerun::reportRows("* PILE TOP DISP. AND REACT. LOCAL");
    ASSERT_EQ(global.size(), 2u);
    ASSERT_EQ(local.size(), 2u);
    ASSERT_EQ(global[0].size(), 13u);
    ASSERT_EQ(local[0].size(), 13u);
    const double ca = std::cos(alpha * deg), sa = std::sin(alpha * deg);
    const double X = global[0][6], Y = global[0][7], Z = global[0][8];
    const double tol = 1e-7 * std::hypot(X, Y, Z);
    EXPECT_NEAR(local[0][6], sb * X + cb * (ca * Y + sa * Z), tol);   // along the axis
    EXPECT_NEAR(local[0][7], -cb * X + sb * (ca * Y + sa * Z), tol);  // local y
    EXPECT_NEAR(local[0][8], -sa * Y + ca * Z, tol);                  // local z
    if (alpha == 225.0) {
      // Leaning the other way along the diagonal is another pile.
      EXPECT_GT(std::fabs(local[0][0] - first[0]), 1e-3);
      continue;
    }
    if (first.empty()) {
      first = local[0];
      continue;
    }
    for (std::size_t k = 0; k < first.size(); ++k)
      EXPECT_NEAR(local[0][k], first[k], k < 6 ? 1e-7 * (1.0 + std::fabs(first[k])) : 1e-9 * 200000.0) << "value " << k + 1;
  }
}

// The load-settlement curves of the plot data: per curve its points (load,
// movement).
std::vector<std::vector<std::pair<double, double>>> axialCurves(const std::vector<std::string>& plot) {
  std::vector<std::vector<std::pair<double, double>>> curves;
  const long at = test::wholerun::find(plot, "     * AXIAL LOAD-DISPLACEMENT CURVES *");
  if (at < 0) return curves;
  std::size_t i = static_cast<std::size_t>(at) + 1;
  int n = 0;
  std::istringstream(plot.at(i++)) >> n;
  for (int c = 0; c < n && i < plot.size(); ++c) {
    int id = 0, id2 = 0, np = 0;
    std::istringstream(plot[i++]) >> id >> id2 >> np;
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < np && i < plot.size(); ++k) {
      int num = 0;
      double load = 0, mov = 0;
      std::istringstream(plot[i++]) >> num >> load >> mov;
      pts.emplace_back(load, mov);
    }
    curves.push_back(pts);
  }
  return curves;
}

// A battered pile's own generated curve is a vertical pile's where depths
// run along the pile; with control 14 = 1 it is generated over the pile's
// vertical depth and, in clay strengthening with depth, carries less.
TEST(InputDocument, ABatteredPilesGeneratedCurveIsAVerticalPilesUnlessDepthsAreVertical) {
  const std::string input = test::wholerun::fixture("space_batter_diagonal.inp");
  const std::string along = "1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0";
  const std::string vertical = "1 3 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0 0";
  for (const bool depthsVertical : {false, true}) {
    SCOPED_TRACE(depthsVertical ? "control 14 = 1" : "control 14 = 0");
    test::ScratchDir dir;
    ASSERT_EQ(test::wholerun::runInput(depthsVertical ? test::wholerun::replaced(input, along, vertical) : input), 0);
    const auto curves = axialCurves(test::readLines("run.plt"));
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(curves[0].size(), 19u);
    ASSERT_EQ(curves[1].size(), 19u);
    if (!depthsVertical) {
      EXPECT_EQ(curves[0], curves[1]);
      continue;
    }
    // The last compression point: 254.2 kips for the battered pile, 258.1
    // for the vertical one, both near 2.10 in.
    EXPECT_NEAR(curves[0].back().first, 254189.3, 1.0);
    EXPECT_NEAR(curves[1].back().first, 258103.6, 1.0);
    EXPECT_NEAR(curves[0].back().second, 2.10, 0.005);
    EXPECT_NEAR(curves[1].back().second, 2.10, 0.005);
  }
}

// A pile tolerance copied from an English input into an SI one is 1E-5 m,
// 39.4 times the 2.54E-7 m of 0.00001 in: the sway of an SI fixture moves
// by about 1 %, far beyond its cap tolerance of 0.0001.
TEST(InputDocument, AnSiPileToleranceIsInMetres) {
  const std::string input = test::wholerun::fixture("units_softclay_si.inp");
  double sway[2] = {0.0, 0.0};
  int i = 0;
  for (const char* tol : {"0.0001 2.54e-07 0.25 0.01", "0.0001 1e-05 0.25 0.01"}) {
    test::ScratchDir dir;
    ASSERT_EQ(test::wholerun::runInput(test::wholerun::replaced(input, "0.0001 2.54e-07 0.25 0.01", tol)), 0);
    const auto cap = test::wholerun::capDisplacements();
    ASSERT_EQ(cap.size(), 1u);
    sway[i++] = cap[0].at(1);
  }
  EXPECT_NEAR(1.0E-5 / 2.54E-7, 39.4, 0.05);
  EXPECT_NEAR(sway[0], 4.995E-4, 5e-8);  // m
  EXPECT_NEAR(sway[1], 5.049E-4, 5e-8);
  EXPECT_NEAR(sway[1] / sway[0] - 1.0, 0.011, 0.001);
}

}  // namespace
}  // namespace drelm
