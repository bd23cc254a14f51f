// Whole runs of round values typed on the breaks of the soil rules, in
// English and in SI: a run whose value lies on a break is the run of its twin
// inside the range the rule's words give the break (the results report and
// the generated head curves, line by line), and not that of its twin in the
// other range. The fixtures are one pile in soft clay of 500 lb/ft^2
// (23.94 kPa in SI, as the manuals print it) under a lateral load, and one
// drilled shaft with its tip in sand at 30 degrees under a vertical load.
// Then the elastic subgrade whose maximum stress makes its tip a clay above
// the same break in both systems.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "analysis/wholerun.h"
#include "support/testdir.h"

namespace drelm {
namespace {

using Lines = std::vector<std::string>;
using test::wholerun::fixture;
using test::wholerun::replaced;
using test::wholerun::runInput;
using test::wholerun::untimed;

struct Reports {
  Lines results, headCurves;
  bool operator==(const Reports&) const = default;
};

Reports runOf(const std::string& input, Lines* echo = nullptr) {
  test::ScratchDir dir;
  EXPECT_EQ(runInput(input), 0);
  const Lines status = test::readLines("run.sta");
  EXPECT_TRUE(!status.empty() && status.back() == "    1 ANALYSIS COMPLETED");
  Reports r{untimed("run.out"), untimed("run.hdc")};
  EXPECT_GT(r.results.size(), 100u);
  if (echo) *echo = test::readLines("run.echo");
  return r;
}

// The input echo's line that starts with LABEL (after its indent).
std::string echoLine(const Lines& echo, const std::string& label) {
  for (const std::string& l : echo)
    if (l.rfind("         " + label, 0) == 0) return l;
  ADD_FAILURE() << "no echo line " << label;
  return "";
}

// The fixture with its two soil rows (top and bottom, alike) replaced.
std::string withRow(const std::string& input, const std::string& row, const std::string& by,
                     const std::string& type = "", const std::string& byType = "") {
  std::string s = replaced(input, row + "\n" + row, by + "\n" + by);
  return type.empty() ? s : replaced(s, type, byType);
}

struct Twins {
  const char* what;
  std::string given, inside, outside;  // the soil rows of each run
  std::string type = "";               // the group's start with the layer line, when a twin changes it
};

void expectTwins(const char* fixtureName, const std::string& row, const std::string& layer,
                 const std::vector<Twins>& cases) {
  const std::string base = fixture(fixtureName);
  for (const Twins& t : cases) {
    SCOPED_TRACE(std::string(fixtureName) + ": " + t.what);
    const std::string typeLine = t.type.empty() ? "" : layer;
    const Reports given = runOf(withRow(base, row, t.given, typeLine, t.type));
    EXPECT_EQ(given, runOf(withRow(base, row, t.inside, typeLine, t.type)));
    EXPECT_NE(given.results, runOf(withRow(base, row, t.outside, typeLine, t.type)).results);
  }
}

// E50 and k left at 0 and estimated from c: on 500 lb/ft^2 E50 = 0.01 of
// the range from 500 (the sway 0.476 in, not the 0.638 in of 0.02); a
// stiff clay with free water on 1000 lb/ft^2 takes k = 500 lb/in^3 and
// E50 = 0.007 of the range from 1000. The estimates are single-precision
// constants: the twins give them to the last digit.
TEST(BreaksRun, StrengthOnABreakRunsAsItsTwinOfTheUpperRange) {
  // The input echo shows the estimate of the upper range, flagged.
  for (const char* input : {"break_clay_en.inp", "break_clay_si.inp"}) {
    Lines echo;
    runOf(fixture(input), &echo);
    EXPECT_EQ(echoLine(echo, "STRAIN AT 50% STRESS"),
              "         STRAIN AT 50% STRESS                         1.00000E-02 (E)   1.00000E-02 (E) ")
        << input;
  }
  const std::string e50 = "0.009999999776482582", e50below = "0.019999999552965164";
  const std::string e50st = "0.007000000216066837", e50stBelow = "0.010999999940395355";
  const std::string soft = "SOIL LAYERS\n1\n1 1", stiff = "SOIL LAYERS\n1\n1 2";
  expectTwins("break_clay_en.inp", "60.0 500.0 0 0 0 0 0 0 0 0", soft,
              {{"soft clay on 500 lb/ft^2", "60.0 500.0 0 0 0 0 0 0 0 0", "60.0 500.0 0 0 0 " + e50 + " 0 0 0 0",
                "60.0 500.0 0 0 0 " + e50below + " 0 0 0 0"},
               {"soft clay just below", "60.0 499.95 0 0 0 0 0 0 0 0", "60.0 499.95 0 0 0 " + e50below + " 0 0 0 0",
                "60.0 499.95 0 0 0 " + e50 + " 0 0 0 0"},
               {"stiff clay with free water on 1000 lb/ft^2", "60.0 1000.0 0 0 0 0 0 0 0 0",
                "60.0 1000.0 0 500.0 0 " + e50st + " 0 0 0 0", "60.0 1000.0 0 250.0 0 " + e50stBelow + " 0 0 0 0",
                stiff}});
  const std::string row = "9.425247830774774 23.94 0 0 0 0 0 0 0 0";
  const std::string g = "9.425247830774774 ";
  expectTwins("break_clay_si.inp", row, soft,
              {{"soft clay on 23.94 kPa", row, g + "23.94 0 0 0 " + e50 + " 0 0 0 0",
                g + "23.94 0 0 0 " + e50below + " 0 0 0 0"},
               {"soft clay just below", g + "23.937 0 0 0 0 0 0 0 0", g + "23.937 0 0 0 " + e50below + " 0 0 0 0",
                g + "23.937 0 0 0 " + e50 + " 0 0 0 0"},
               // k in kN/m^3: 500 and 250 lb/in^3 converted exactly.
               {"stiff clay with free water on 47.88 kPa", g + "47.88 0 0 0 0 0 0 0 0",
                g + "47.88 0 135723.5687631567 0 " + e50st + " 0 0 0 0",
                g + "47.88 0 67861.78438157835 0 " + e50stBelow + " 0 0 0 0", stiff}});
}

// The drilled shaft's tip in sand without a given tip resistance: a token
// 0.1 lb below 30 degrees, 222.2 psi on the tip area from 30 to below 36
// degrees, 555.56 psi from 36 on. The side curves of a drilled shaft in sand
// and the pile under a vertical load alone do not see the angle, so each
// angle runs as a twin of the same range.
TEST(BreaksRun, TipAngleOnABreakRunsAsItsTwinOfTheUpperRange) {
  for (const char* input : {"break_tip_en.inp", "break_tip_si.inp"}) {
    const bool si = std::string(input) == "break_tip_si.inp";
    // The echo's estimate: 222.2 psi in lb/ft^2, or in kPa.
    Lines echo;
    runOf(fixture(input), &echo);
    EXPECT_EQ(echoLine(echo, "ULTIMATE UNIT TIP RESISTANCE"),
              si ? "         ULTIMATE UNIT TIP RESISTANCE  ( KN/ M**2)        1532.02 (T)       1532.02 (T) "
                 : "         ULTIMATE UNIT TIP RESISTANCE  (LBS/FT**2)        31996.8 (T)       31996.8 (T) ");
    const std::string g = si ? "9.425247830774774 0 " : "60.0 0 ";
    const std::string k = si ? " 24430.242377368213 0 0 0 0 0 0" : " 90.0 0 0 0 0 0 0";
    const auto row = [&](const char* phi) { return g + phi + k; };
    expectTwins(input, row("30.0"), "",
                {{"on 30 degrees", row("30.0"), row("33.0"), row("25.0")},
                 {"just below 30 degrees", row("29.997"), row("25.0"), row("33.0")},
                 {"just below 36 degrees", row("35.999"), row("33.0"), row("40.0")},
                 {"on 36 degrees", row("36.0"), row("40.0"), row("33.0")}});
  }
}

// The side-curve table of the generated head-curve file.
Lines sideCurves(const Lines& hdc) {
  Lines out;
  bool in = false;
  for (const std::string& l : hdc) {
    if (l.rfind("     T-Z CURVES", 0) == 0) in = true;
    if (l.find("TOP  LOAD") != std::string::npos) break;
    if (in) out.push_back(l);
  }
  EXPECT_GT(out.size(), 20u);
  return out;
}

// A layer of user p-y curves keeps its friction angle, which gives a drilled
// shaft's side curves there the sand shape above 1 degree: the side curves
// of the same layer given as sand, with the same side friction; without an
// angle the clay shape.
TEST(BreaksRun, UserCurveLayerGivesADrilledShaftTheSandShapeByItsAngle) {
  const std::string top = "60.0 400.0 0.0 30.0 0.0 0.02 0.5 1000.0 50000.0 0.0";
  const std::string bottom = "60.0 800.0 0.0 30.0 0.0 0.02 0.5 1000.0 50000.0 0.0";
  const std::string drilled = replaced(fixture("space_reaction_sum.inp"), "40 40.0 1", "40 40.0 2");
  const auto withAngle = [&](const std::string& phi, const std::string& type) {
    std::string s = replaced(drilled, "1 5\n0.0 80.0", type + "\n0.0 80.0");
    return replaced(s, top + "\n" + bottom,
                    "60.0 400.0 " + phi + " 30.0 0.0 0.02 0.5 1000.0 50000.0 0.0\n60.0 800.0 " + phi +
                        " 30.0 0.0 0.02 0.5 1000.0 50000.0 0.0");
  };
  const Lines user = sideCurves(runOf(withAngle("30.0", "1 5")).headCurves);
  EXPECT_EQ(user, sideCurves(runOf(withAngle("30.0", "1 4")).headCurves));
  EXPECT_NE(user, sideCurves(runOf(withAngle("0.0", "1 5")).headCurves));
  EXPECT_EQ(sideCurves(runOf(withAngle("1.0", "1 5")).headCurves),
            sideCurves(runOf(withAngle("0.0", "1 5")).headCurves));  // 1 degree: still the clay shape
}

// The points of the tip curve in the generated head-curve file, load and
// movement, as printed (four figures).
std::vector<std::pair<double, double>> tipPoints(const Lines& hdc) {
  std::vector<std::pair<double, double>> points;
  const long at = test::wholerun::find(hdc, "     Q-W CURVE, PILE PROPERTY:  1");
  if (at < 0) {
    ADD_FAILURE() << "no tip curve";
    return points;
  }
  for (std::size_t i = static_cast<std::size_t>(at) + 4; i < hdc.size() && points.size() < 10; ++i) {
    double q = 0, w = 0;
    if (std::sscanf(hdc[i].c_str(), "%lf %lf", &q, &w) == 2) points.emplace_back(q, w);
  }
  EXPECT_EQ(points.size(), 10u);
  return points;
}

// The maximum stress P of an elastic subgrade stands where a cohesion would:
// with no friction angle, above 0.1 lb/in^2 (14.4 lb/ft^2, 0.68948 kPa) it
// makes a pile's tip there a clay. A driven pile of 24 in (0.6096 m), tip
// area 36.91 in^2 (0.02381 m^2), in a subgrade of P = 20000 lb/ft^2
// (957.6 kPa) with E50 = 0.01 gets the clay tip curve: Qmax = 9 P At =
// 46,138 lb (205.2 kN), Q = 0.5 Qmax sqrt(w / w50) at w = k w50 / 2 with
// w50 = 2 D E50, Qmax at 4 w50 and 40 w50. On the break without E50 the tip
// takes the sand rule, which asks for none; just above it the run stops
// with status 32.
TEST(BreaksRun, ElasticSubgradeWithAMaximumStressHasAClayTip) {
  for (const bool si : {false, true}) {
    const std::string input = si ? "subgrade_tip_si.inp" : "subgrade_tip_en.inp";
    SCOPED_TRACE(input);
    const double psi = si ? 6.894757293168361 : 1.0, inch = si ? 0.0254 : 1.0;
    const double p = 20000.0 / 144.0 * psi, area = 36.91 * inch * inch, qmax = 9.0 * p * area;
    const double w50 = 2.0 * 24.0 * inch * 0.01;
    const auto points = tipPoints(runOf(fixture(input)).headCurves);
    ASSERT_EQ(points.size(), 10u);
    EXPECT_EQ(points[0], std::make_pair(0.0, 0.0));
    for (int k = 1; k <= 9; ++k) {
      const double w = k < 8 ? k * w50 / 2.0 : (k == 8 ? 4.0 : 40.0) * w50;
      const double q = k < 8 ? 0.5 * qmax * std::sqrt(k / 2.0) : qmax;
      EXPECT_NEAR(points[k].first, q, 5e-4 * q) << "point " << k + 1;
      EXPECT_NEAR(points[k].second, w, 5e-4 * w) << "point " << k + 1;
    }

    // The stress on the break and just above it, E50 left at 0.
    const std::string base = fixture(input);
    const std::string row = si ? "9.425247830774774 957.6051796067168 0 13572.35687631567 0 0.01 0 9.576051796067168 0 0"
                               : "60.0 20000.0 0 50.0 0 0.01 0 200.0 0 0";
    const auto stress = [&](const std::string& value) {
      const std::string by = si ? "9.425247830774774 " + value + " 0 13572.35687631567 0 0 0 9.576051796067168 0 0"
                                : "60.0 " + value + " 0 50.0 0 0 0 200.0 0 0";
      return withRow(base, row, by);
    };
    const auto onBreak = tipPoints(runOf(stress(si ? "0.68948" : "14.4")).headCurves);
    for (const auto& pt : onBreak) EXPECT_EQ(pt.first, 0.0);  // the generated curve estimates no sand tip here
    test::ScratchDir dir;
    EXPECT_EQ(runInput(stress(si ? "0.68958" : "14.4015")), 32);
    EXPECT_TRUE(test::wholerun::find(test::readLines("run.log"), "      LS CURVE, E50 VALUE IS ZERO") >= 0);
  }
}

}  // namespace
}  // namespace drelm
