// The methods chapter (docs/methods.md) against the engine: the curve tables
// and constants it lists against the code's, and worked values of its
// formulae against the functions that compute them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cap/capconverge.h"
#include "cap/capplanemath.h"
#include "cap/cappassive.h"
#include "cap/cappil.h"
#include "cap/pilehk.h"
#include "docs/methodsdoc.h"
#include "model/model.h"
#include "model/tables.h"
#include "pile/beamfd.h"
#include "pile/llpres.h"
#include "support/testdir.h"
#include "transfer/axfixture.h"
#include "transfer/fsqtest.h"
#include "transfer/hcfixture.h"
#include "transfer/qwpile.h"
#include "transfer/tzpile.h"
#include "transfer/tzshape.h"

namespace drelm {
namespace {


using test::cells;
using test::numbersIn;
std::vector<std::string> docLines() { return test::methodsLines(); }

// The body rows of the table whose header line begins with HEADER.
std::vector<std::vector<std::string>> table(const std::string& header) {
  const std::vector<std::string> lines = docLines();
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(header, 0) != 0) continue;
    for (std::size_t j = i + 2; j < lines.size() && lines[j].rfind("|", 0) == 0; ++j) rows.push_back(cells(lines[j]));
    return rows;
  }
  ADD_FAILURE() << "no table headed " << header;
  return rows;
}

// The numbers of the row whose first cell is LABEL (a table written across).
std::vector<double> across(const std::string& label) {
  for (const std::string& l : docLines()) {
    if (l.rfind("| " + label + " |", 0) != 0) continue;
    std::vector<std::string> c = cells(l);
    std::vector<double> v;
    for (std::size_t i = 1; i < c.size(); ++i) v.push_back(std::stod(c[i]));
    return v;
  }
  ADD_FAILURE() << "no row " << label;
  return {};
}

// The number the first match of RE captures in the document.
double quoted(const std::string& re) {
  const std::regex r(re);
  std::smatch m;
  for (const std::string& l : docLines())
    if (std::regex_search(l, m, r)) return std::stod(m[1].str());
  ADD_FAILURE() << "the document does not say " << re;
  return NAN;
}

// True when a line of the document holds TEXT: the formula a worked value
// below follows.
bool says(const std::string& text) {
  for (const std::string& l : docLines())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

double sp(float x) { return static_cast<double>(x); }

struct Curve {
  TzTable t, z;
  TzColumn tmax, phi;
};

class MethodsSide : public ::testing::Test {
 protected:
  void SetUp() override {
    clearTables();
    RUNCTL.IUNITS = 1;
  }
};

// The normalised shapes and the driven-clay shape, point by point, as the
// document tables them.
TEST_F(MethodsSide, ShapeTablesAreTheEngines) {
  const auto rows = table("| point | drilled z/D |");
  ASSERT_EQ(rows.size(), 10u);
  const double D = 18.0, tmax = 4.5;
  using Fn = void (*)(const std::int32_t&, const double&, TzTable&, TzTable&, const TzColumn&);
  const struct {
    const char* name;
    Fn fn;
    int zcol, tcol;
  } shapes[] = {{"drilled sand", TZDSSND, 1, 2}, {"drilled clay", TZDSCLY, 1, 3}, {"driven other", TZAPICL, 4, 5}};
  for (const auto& s : shapes) {
    Curve c;
    c.tmax(2) = tmax;
    s.fn(2, D, c.t, c.z, c.tmax);
    for (int i = 1; i <= 10; ++i) {
      const auto& r = rows[i - 1];
      EXPECT_NEAR(c.z(i, 2), std::stod(r[s.zcol]) * D, 1e-6 * D) << s.name << " point " << i;
      EXPECT_NEAR(c.t(i, 2), std::stod(r[s.tcol]) * tmax, 1e-6 * tmax) << s.name << " point " << i;
    }
  }

  const std::vector<double> z = across("driven clay z (in)"), f = across("driven clay t/t_max");
  ASSERT_EQ(z.size(), 10u);
  ASSERT_EQ(f.size(), 10u);
  for (int units : {1, 2}) {
    RUNCTL.IUNITS = units;
    Curve c;
    c.tmax(1) = tmax;
    TZDRCLY(1, c.t, c.z, c.tmax);
    const double inch = units == 1 ? 1.0 : 0.0254;
    for (int i = 1; i <= 10; ++i) {
      EXPECT_NEAR(c.z(i, 1), z[i - 1] * inch, 1e-6 * inch * (1 + z[i - 1])) << "driven clay point " << i;
      EXPECT_NEAR(c.t(i, 1), f[i - 1] * tmax, 1e-6 * tmax) << "driven clay point " << i;
    }
  }
}

// The choice of shape by installation type and soil type: every soil type is
// listed, and the shape named is the one the engine builds.
TEST_F(MethodsSide, ShapeChoiceIsTheEngines) {
  const double D = 12.0;
  std::map<std::string, std::function<void(Curve&)>> shape = {
      {"driven sand", [](Curve& c) { TZDRSND(1, c.t, c.z, c.tmax, c.phi); }},
      {"driven clay", [](Curve& c) { TZDRCLY(1, c.t, c.z, c.tmax); }},
      {"driven other", [&](Curve& c) { TZAPICL(1, D, c.t, c.z, c.tmax); }},
      {"drilled sand", [&](Curve& c) { TZDSSND(1, D, c.t, c.z, c.tmax); }},
      {"drilled clay", [&](Curve& c) { TZDSCLY(1, D, c.t, c.z, c.tmax); }},
  };
  auto expectShape = [&](int ptype, int type, double phi, const std::string& name) {
    Curve want, got;
    want.tmax(1) = got.tmax(1) = 2.5;
    want.phi(1) = got.phi(1) = phi;
    ASSERT_TRUE(shape.count(name)) << name;
    shape[name](want);
    TZSHAPE(ptype, type, 1, D, got.t, got.z, got.tmax, got.phi);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_EQ(got.t(i, 1), want.t(i, 1)) << "type " << type << " pile " << ptype << ": " << name;
      EXPECT_EQ(got.z(i, 1), want.z(i, 1)) << "type " << type << " pile " << ptype << ": " << name;
    }
  };
  std::vector<int> listed;
  for (const auto& r : table("| soil types | driven pile | drilled shaft |")) {
    ASSERT_EQ(r.size(), 3u);
    std::stringstream in(r[0]);
    for (std::string t; std::getline(in, t, ',');) {
      const int type = std::stoi(t);
      listed.push_back(type);
      expectShape(PTYPE_DRIVEN, type, 33.0, r[1]);
      if (r[2].rfind("drilled sand when", 0) == 0) {
        expectShape(PTYPE_DRILLED, type, 33.0, "drilled sand");
        expectShape(PTYPE_DRILLED, type, 0.5, "drilled clay");
      } else {
        expectShape(PTYPE_DRILLED, type, 33.0, r[2]);
      }
    }
  }
  std::sort(listed.begin(), listed.end());
  std::vector<int> all;
  for (int t = 1; t <= ST_LAST; ++t) all.push_back(t);
  EXPECT_EQ(listed, all);
}

// Angles inside the range of a table row in degrees ("φ ≤ 28", "28 < φ ≤ 31",
// "20 to 25", "> 40"): its upper end and a point within it.
std::vector<double> anglesOf(const std::string& range) {
  const std::vector<double> n = numbersIn(range);
  if (n.size() == 2) return {0.5 * (n[0] + n[1]), n[1]};
  if (range.find('>') != std::string::npos) return {n[0] + 2.0};
  return {n[0] - 3.0, n[0]};
}

// A piecewise-linear rule as the document writes a row of it: a constant,
// or "a + s (φ − φ0)", or "a + s (φ − φ0) / w".
double documentedRule(const std::string& cell, double phi) {
  const std::vector<double> n = numbersIn(cell);
  if (n.size() == 1) return n[0];
  return n[0] + n[1] * (phi - n[2]) / (n.size() > 3 ? n[3] : 1.0);
}

// The driven-sand hyperbola by the documented slope table, in English units,
// and the SI curve the same curve in other units.
TEST_F(MethodsSide, DrivenSandHyperbolaWorkedValues) {
  ASSERT_TRUE(says("t(z) = z / ( z / t_max + 144 / k_s )"));
  const double zin[10] = {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 2.5};
  struct Case {
    double phi, ks;
  };
  std::vector<Case> cases;
  for (const auto& r : table("| φ (degrees) | k_s (lb/ft² per in) |"))
    for (double phi : anglesOf(r[0])) cases.push_back({phi, documentedRule(r[1], phi)});
  ASSERT_EQ(cases.size(), 13u);
  const double tmaxPsi = 1.7;
  const double psiKpa = 6.894757293168361;
  for (const auto& cs : cases) {
    Curve e, s;
    e.tmax(1) = tmaxPsi;
    e.phi(1) = s.phi(1) = cs.phi;
    s.tmax(1) = tmaxPsi * psiKpa;
    RUNCTL.IUNITS = 1;
    TZDRSND(1, e.t, e.z, e.tmax, e.phi);
    RUNCTL.IUNITS = 2;
    TZDRSND(1, s.t, s.z, s.tmax, s.phi);
    for (int i = 1; i <= 10; ++i) {
      const double z = zin[i - 1];
      const double t = z / (z / tmaxPsi + 144.0 / cs.ks);
      EXPECT_NEAR(e.t(i, 1), t, 1e-5 * tmaxPsi) << "phi " << cs.phi << " point " << i;
      EXPECT_NEAR(e.z(i, 1), z, 1e-7) << i;
      EXPECT_NEAR(s.t(i, 1), e.t(i, 1) * psiKpa, 1e-12 * psiKpa) << "SI, phi " << cs.phi << " point " << i;
      EXPECT_NEAR(s.z(i, 1), z * 0.0254, 1e-9) << i;
    }
  }
}

// A 12 in pile, 600 in long, ground 24 in below the head; the tip in the
// second layer.
class MethodsTip : public ::testing::Test {
 protected:
  static constexpr double AREA = 113.1, DIAM = 12.0;
  void SetUp() override {
    test::setAxRun();
    test::setAxPile(PTYPE_DRIVEN, DIAM, AREA, 29.0E6, 600.0, 50, 0.0, 24.0);
  }
  void tipLayer(const test::AxLayer& l) { test::setAxSoil({test::AxLayer{1, 24.0, 240.0, 0.03, 5.0}, l}); }
  void run(double uax = 0.5) {
    QWPILE(1, 1, uax, st, c.TZT, c.TZZ, c.TZMAX, c.TZPHI, c.AETAB, c.AEDEP, c.TZDEP, c.QWQ, c.QWW);
    ASSERT_EQ(st, 0);
  }
  void expectPoint(int j, double w, double q, const std::string& what) {
    EXPECT_NEAR(c.QWW(j), w, 1e-7 * (1 + std::abs(w))) << what << " point " << j;
    EXPECT_NEAR(c.QWQ(j), q, 1e-6 * (1 + std::abs(q))) << what << " point " << j;
  }
  AXCRV_T c;
  std::int32_t st = 0;
};

// The drilled-shaft tip tables of the document against the engine's curves.
TEST_F(MethodsTip, DrilledShaftTablesAreTheEngines) {
  PILEPROP.PTYPE(1) = PTYPE_DRILLED;
  const std::vector<double> w = across("drilled tip W/D");
  const std::vector<double> sand = across("drilled sand-like tip Q/Q_max");
  const std::vector<double> clay = across("drilled clay-like tip Q/Q_max");
  ASSERT_EQ(w.size(), 9u);
  const double qt = 80.0;  // the profile's unit tip resistance
  for (int type : {1, 4}) {
    tipLayer(test::AxLayer{type, 240.0, 1200.0, 0.035, type == 1 ? 6.0 : 0.0, type == 1 ? 0.0 : 34.0, 0.01, 0.0, qt});
    run();
    const std::vector<double>& q = type == 1 ? clay : sand;
    ASSERT_EQ(q.size(), 9u);
    expectPoint(1, 0.0, 0.0, "drilled");
    for (int j = 2; j <= 10; ++j) expectPoint(j, w[j - 2] * DIAM, q[j - 2] * qt * AREA, "drilled, type " + std::to_string(type));
  }
}

// Worked values of the driven-pile tips: the clay root law and the sand
// power law with its estimated capacity N_q gamma z A.
TEST_F(MethodsTip, DrivenTipWorkedValues) {
  ASSERT_TRUE(says("Q(w) = 0.5 Q_max sqrt(w / w50)"));
  ASSERT_TRUE(says("Q(w) = Q_max ( w / (0.05 D) )^n"));
  // Clay, c = 6 psi, E50 = 0.01: Q = 0.5 Qmax sqrt(w / w50), w50 = 2 D E50.
  tipLayer(test::AxLayer{1, 240.0, 1200.0, 0.035, 6.0, 0.0, 0.01});
  run();
  const double qmax = 9.0 * 6.0 * AREA, w50 = 2.0 * DIAM * 0.01;
  for (int k = 1; k <= 7; ++k) expectPoint(k + 1, k * w50 / 2.0, 0.5 * qmax * std::sqrt(k / 2.0), "driven clay");
  expectPoint(9, 4.0 * w50, qmax, "driven clay");
  expectPoint(10, 40.0 * w50, qmax, "driven clay");

  // Sand at 32.5 degrees, no tip resistance given: N_q = 20 + 20 x 2.5 / 5
  // = 30 by the table; gamma z from the two layers' unit weights.
  tipLayer(test::AxLayer{4, 240.0, 1200.0, 0.035, 0.0, 32.5});
  c.TZPHI(8) = 33.0;  // the deepest side curve: n = 0.333
  run();
  const double phid = 32.5 * M_PI / 180.0 * sp(57.296f);
  const double nq = 20.0 + 20.0 * (phid - 30.0) / 5.0;
  EXPECT_NEAR(nq, 30.0, 1e-3);
  const double qs = nq * (0.03 * 216.0 + 0.035 * 360.0) * AREA;
  const double win[10] = {0, 0.0001, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0};
  for (int j = 2; j <= 10; ++j)
    expectPoint(j, win[j - 1], qs * std::pow(win[j - 1] / (0.05 * DIAM), sp(0.333f)), "driven sand");
}

// The adhesion factor of driven piles in clay, row by row of the worked
// table: the rule as the document writes it, the factor of the generated
// head curves and the unit side friction the analysis's t-z curves estimate.
// The table shows a factor above 1 and the jump at the weak-clay limit.
TEST(MethodsAdhesion, WorkedFactorsAreTheEngines) {
  ASSERT_TRUE(says("alpha = 0.5 / sqrt(psi)        when psi <= 1"));
  ASSERT_TRUE(says("alpha = 1.0                    when the above is below 0.5 and c < 3.47 psi"));
  const auto rows = table("| c (psi) | σ'v (psi) | α | t_max (psi) |");
  ASSERT_EQ(rows.size(), 3u);
  std::vector<double> alphas;
  for (const auto& r : rows) {
    SCOPED_TRACE("c " + r[0] + ", sv " + r[1]);
    const double c = std::stod(r[0]), sv = std::stod(r[1]), z = 100.0;
    test::setAxRun();
    test::setAxSoil({test::AxLayer{1, 0.0, 1000.0, sv / z, c}});
    const double psi = c / sv;
    double alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
    if (alpha < 0.5 && c < sp(3.47f)) alpha = 1.0;
    EXPECT_NEAR(ADHFAC(c, sv / z, z), alpha, 1e-6 * alpha);
    double fs = 0.0;
    std::int32_t st = 0;
    ASSERT_TRUE(TZFSEST(PTYPE_DRIVEN, 1, z, z, z, fs, st));
    EXPECT_NEAR(fs, alpha * c, 1e-6 * alpha * c);
    EXPECT_NEAR(std::stod(r[2]), alpha, 1e-5 * alpha);
    EXPECT_NEAR(std::stod(r[3]), fs, 1e-5 * fs);
    alphas.push_back(alpha);
  }
  EXPECT_GT(alphas[0], 1.0);
  EXPECT_EQ(alphas[1], 1.0);
  EXPECT_LT(alphas[2], 0.5);
}

// The bearing factor of a sand tip, row by row of the document's table.
TEST(MethodsTipFactor, BearingFactorTableIsTheEngines) {
  const auto rows = table("| φ (degrees) | N_q |");
  ASSERT_EQ(rows.size(), 6u);
  for (const auto& r : rows)
    for (double phi : anglesOf(r[0])) EXPECT_NEAR(NQFACT(phi), documentedRule(r[1], phi), 1e-12) << r[0] << " at " << phi;
}

// The generated torque-rotation curve of a drilled shaft in clay: at the
// ninth tip rotation (2 in / R) every side curve is past its last point, at
// 0.835 t_max, and the side friction is linear in depth between the first
// curve (1E-6, just below the ground) and the middle of the layer; with a
// nearly rigid shaft the head torque is the sum of t pi D R dz.
class MethodsTorsion : public test::HeadCurveTest {
 protected:
  void SetUp() override {
    test::HeadCurveTest::SetUp();
    soil({{1, 0.0, 1200.0, 0.036, 5.0, 0.0, 0.01, 3.0, 0.0}});
    pile({.ptype = PTYPE_DRILLED, .len = 600.0, .gj = 1.0e20, .ninc = 20});
  }
};

TEST_F(MethodsTorsion, GeneratedTorqueWorkedValue) {
  ASSERT_TRUE(says("dT    = t(s_e, φ_mid R) π D R Δz"));
  const Call down = tr(KDIR_COMPRESSION);
  ASSERT_EQ(down.st, 0);
  ASSERT_EQ(down.n, 9);
  const double D = 12.0, R = 6.0, dz = 30.0, pi = sp(3.1416f);
  const double d1 = sp(0.1f), d2 = (sp(0.1f) + 1200.0) / 2.0;
  const double t1 = sp(0.835f) * sp(1.0E-6f), t2 = sp(0.835f) * 3.0;
  double torque = 0.0;
  for (int e = 1; e <= 20; ++e) {
    const double s = 600.0 - dz / 2.0 - (e - 1) * dz;
    torque += (t1 + (t2 - t1) * (s - d1) / (d2 - d1)) * pi * D * R * dz;
  }
  EXPECT_NEAR(down.load(9), torque, 1e-9 * torque);
  EXPECT_NEAR(down.mov(9), 2.0 / R, 1e-9);
}

// The listing of the torque-transfer curves prints a side-curve point (z, t)
// as z / R and t R: the last point of curve 2, at the layer's middle, is
// the drilled clay's z = 0.1 D, t = 0.835 t_max (t_max 3 psi, R = 6 in).
TEST_F(MethodsTorsion, TheListingPrintsTheTwistAndTTimesR) {
  ASSERT_TRUE(says("as its twist z / R and t × R, in force per length: the torque per unit length"));
  ASSERT_EQ(tr(KDIR_UPLIFT).st, 0);
  const std::vector<std::string> l = lines(U_HEADCRV);
  std::size_t at = 0;
  while (at < l.size() && l[at].find("T-q CURVES") == std::string::npos) ++at;
  while (at < l.size() && l[at].rfind("            2         10", 0) != 0) ++at;
  ASSERT_LT(at + 10, l.size()) << "no curve 2 in the listing";
  std::istringstream last(l[at + 10]);
  double T = 0.0, q = 0.0;
  ASSERT_TRUE(last >> T >> q) << l[at + 10];
  const double R = 6.0;
  EXPECT_NEAR(T, sp(0.835f) * 3.0 * R, 1e-3 * T);
  EXPECT_NEAR(q, sp(0.10f) * 12.0 / R, 1e-3 * q);
}

// A long elastic pile on a constant modulus, no axial force: the head shear
// for a unit head deflection is k / (2 beta) with a free head and k / beta
// with a fixed one, beta = (k / 4R)^(1/4); the fixed head's moment is
// H / (2 beta).
TEST(MethodsBeamColumn, LongElasticPileAgainstClosedForm) {
  ASSERT_TRUE(says("β = ( k / (4 R) )^(1/4)"));
  ASSERT_TRUE(says("free (pinned) head:   H = k Y / (2 β)"));
  ASSERT_TRUE(says("fixed head:           H = k Y / β,   with a head moment of magnitude H / (2 β)"));
  const double R = 1.0e10, k = 1000.0;  // lb in^2, lb/in^2
  const double beta = std::pow(k / (4.0 * R), 0.25);
  const int ninc = 100;
  const double len = 600.0, h = len / ninc;  // beta L = 7.5, beta h = 0.075
  const int n = ninc + 4;                    // tip slot
  NodeArray Rn, Q, K, F;
  for (int i = 1; i <= MAXNOD; ++i) {
    Rn(i) = R;
    Q(i) = F(i) = 0.0;
    K(i) = (i >= 4 && i <= n) ? k : 0.0;
  }
  const double Y = 0.5;
  const struct {
    std::int32_t code;
    double shear;
  } heads[] = {{1, k * Y / (2.0 * beta)}, {2, k * Y / beta}};
  for (const auto& hd : heads) {
    NodeArray A, B, C, y;
    A.fill(0.0), B.fill(0.0), C.fill(0.0), y.fill(0.0);
    BEAMHD(hd.code, R, 0.0, h, Y, 0.0, A, B, C);
    ASSERT_TRUE(BEAMFW(n, h, Rn, Q, K, F, A, B, C));
    ASSERT_TRUE(BEAMBK(n, h, 0.0, R, A, B, C, y));
    EXPECT_DOUBLE_EQ(y(4), Y);
    const double H = HEADSHR(n, h, K, y, F);
    EXPECT_NEAR(H, hd.shear, 0.01 * hd.shear) << "head code " << hd.code;
    const double M = -R * (y(3) - 2.0 * y(4) + y(5)) / (h * h);
    const double moment = hd.code == 1 ? 0.0 : hd.shear / (2.0 * beta);
    EXPECT_NEAR(std::fabs(M), moment, 0.01 * hd.shear / (2.0 * beta)) << "head code " << hd.code;
  }
}

// The cap's convergence constants and its balance test as the document
// states them.
TEST(MethodsCap, ConstantsAreTheEngines) {
  EXPECT_EQ(quoted(R"(balanced when\s+imbalance <= ([0-9.E+-]+))"), BALANCE_TOL);
  EXPECT_EQ(quoted(R"(\|dU\| ≤ ([0-9.E+-]+) or \|Us\|)"), CAP_NIL);
  EXPECT_EQ(quoted(R"(after (\d+) iterations of a step)"), LATE_ITERATIONS);
  EXPECT_EQ(quoted(R"(iterations of a step, \|dU\| ≤ ([0-9.E+-]+))"), LATE_NIL);
  // The plane solution's nil size, a single-precision value, in place of both.
  EXPECT_EQ(static_cast<float>(quoted(R"(In plane analysis the nil size is ([0-9.E+-]+))")),
            static_cast<float>(F1E10));
  EXPECT_EQ(static_cast<float>(quoted(R"(and stays ([0-9.E+-]+) after)")), static_cast<float>(F1E10));
}

// The number the first match of RE captures in the document's text, its
// lines joined by blanks.
double quotedInText(const std::string& re) {
  std::string text;
  for (const std::string& l : docLines()) text += l + ' ';
  std::smatch m;
  if (std::regex_search(text, m, std::regex(re))) return std::stod(m[1].str());
  ADD_FAILURE() << "the document does not say " << re;
  return NAN;
}

// The difference steps of the cap's tangents (section 8.3), in English and
// in SI units: each pile's head stiffness, the plane tangent and the cap as
// an equivalent lateral spring; and the line search's steps, a quarter of
// the displacement between a millionth of the usual step and the usual step.
TEST(MethodsCap, DifferenceStepsAreTheEngines) {
  const auto steps = [&](const std::string& lead, const std::string& rot) {
    const std::string re = lead + R"(\s+([0-9.E+-]+) in,? \(?or ([0-9.E+-]+) m\)?,? for (?:the )?translations and ([0-9.E+-]+) rad for )" + rot;
    std::string text;
    for (const std::string& l : docLines()) text += l + ' ';
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(re))) {
      ADD_FAILURE() << "the document does not say " << re;
      return std::vector<double>{NAN, NAN, NAN};
    }
    return std::vector<double>{std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str())};
  };
  const std::vector<double> pile = steps(R"(head forces \(steps)", "rotations");
  const std::vector<double> plane = steps(R"(force sum \(steps)", "the rotation");
  const std::vector<double> spring = steps(R"(equivalent lateral spring \(section 9\) with steps of)", "rotations");
  clearTables();
  for (int units : {1, 2}) {
    RUNCTL.IUNITS = units;
    const int k = units == 1 ? 0 : 1;
    EXPECT_EQ(translationStep(), pile[k]) << "units " << units;
    EXPECT_EQ(static_cast<float>(planeTranslationStep()), static_cast<float>(plane[k])) << "units " << units;
    EXPECT_EQ(translationStep(), spring[k]) << "units " << units;
  }
  EXPECT_EQ(ROTSTEP, pile[2]);
  EXPECT_EQ(static_cast<float>(PLANE_ROTSTEP), static_cast<float>(plane[2]));
  EXPECT_EQ(CAPPIL_ROTSTEP, spring[2]);

  ASSERT_TRUE(says("they are formed at: each step is a quarter of the displacement component"));
  const double floor = quotedInText(R"(but at least ([0-9.E+-]+) of\s+the usual step)");
  const double usual = 1.0E-7;
  const struct {
    double u, step;
  } cases[] = {{1.0, usual}, {-2.0E-8, 0.5E-8}, {0.0, floor * usual}, {1.0E-20, floor * usual}};
  for (const auto& cs : cases) EXPECT_DOUBLE_EQ(scaledStep(usual, cs.u), cs.step) << "u " << cs.u;
}

// The balance of a worked case: one pile 60 in from the origin, 12 in wide
// (r = 66 in), a lateral load of 1000 lb: forces against 1000 lb, moments
// against 66,000 lb in.
TEST(MethodsCap, BalanceWorkedValue) {
  clearTables();
  RUNCTL.IUNITS = 1;
  RUNCTL.NPILE = 1;
  PILEAR.PROPOFPILE(1) = 1;
  SECTAB.SDIAT(1, 1) = 12.0;
  PILEAR.PHY(1) = 60.0;
  const double P[6] = {0, 1000.0, 0, 0, 0, 0};
  const double tol = quoted(R"(balanced when\s+imbalance <= ([0-9.E+-]+))");
  const struct {
    double R[6];
    double imbalance;
  } cases[] = {
      {{0, 5.0e-4, 0, 0, 0, 0}, 5.0e-7},
      {{0, 0, 0, 0, 0.099, 0}, 0.099 / 66000.0},
      {{2.0e-3, 0, 0, 0, 0.033, 0}, 2.0e-6},
  };
  for (const auto& cs : cases) {
    EXPECT_NEAR(imbalance(cs.R, P, 6), cs.imbalance, 1e-15);
    EXPECT_EQ(balances(cs.R, P, 6), cs.imbalance <= tol);
  }
}

// The pressure block of an embedded cap: a triangle when the ground is within
// the cap's thickness, a trapezoid when it lies above the cap's top.
TEST(MethodsPassive, PressureBlockWorkedValues) {
  ASSERT_TRUE(says("H = 0.5 (q + f) e"));
  ASSERT_TRUE(says("M = e [ f (e/2 - g) + 0.5 (q - f)(e/3 - g) ]"));
  const double q = 40.0, g = 1.5, thick = 3.0;
  const struct {
    double ground, H, M;
  } cases[] = {
      {-2.0, q, q * (2.0 / 3.0 - g)},
      {-5.0, 2.1 * q, 2.7 * q - 2.1 * q * g},
  };
  for (const auto& cs : cases) {
    const PressureBlock b = passiveBlock(cs.ground, thick, q, g, -1.0E-6);
    EXPECT_TRUE(b.embedded);
    EXPECT_NEAR(b.H, cs.H, 1e-10 * q) << cs.ground;
    EXPECT_NEAR(b.M, cs.M, 1e-10 * q) << cs.ground;
  }
  EXPECT_FALSE(passiveBlock(0.0, thick, q, g, -1.0E-6).embedded);
}

}  // namespace
}  // namespace drelm
