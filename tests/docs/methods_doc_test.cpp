// The methods document (docs/methods.md) against the engine: its contents
// against its headings, its list of p-y criteria and the layer values each
// takes against the code's tables, its coefficient tables and estimates of
// missing parameters against the engine's, and its worked values against the
// engine's curves, equivalent depth and pair factors, each value also
// recomputed here from the equations the document writes out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "docs/methodsdoc.h"
#include "model/fileio.h"
#include "model/tables.h"
#include "report/siconv.h"
#include "soil/defaults.h"
#include "soil/grprf.h"
#include "soil/pyconst.h"
#include "soil/pyfixture.h"
#include "support/testdir.h"

namespace drelm {
namespace {

using test::Layer;
using Row = std::vector<std::string>;

using test::numbersIn;
std::vector<std::string> docLines() { return test::methodsLines(); }

// The body rows of the table between "<!-- NAME -->" and "<!-- /NAME -->":
// its cells, trimmed, without the rule under the heading and, unless
// WITH_HEADING, without the heading row.
std::vector<Row> markedTable(const std::string& name, bool withHeading = false) {
  std::vector<Row> rows;
  bool inside = false, heading = true;
  for (const std::string& l : docLines()) {
    if (l == "<!-- " + name + " -->") inside = true;
    else if (l == "<!-- /" + name + " -->") inside = false;
    else if (inside && l.rfind("| ", 0) == 0) {
      const Row cells = test::cells(l);
      if (heading) {
        heading = false;
        if (withHeading) rows.push_back(cells);
      } else if (cells[0].find("---") == std::string::npos) rows.push_back(cells);
    }
  }
  EXPECT_FALSE(rows.empty()) << "no table marked " << name;
  return rows;
}

// The anchor a Markdown renderer gives a heading: lower case, punctuation
// dropped, spaces as hyphens.
std::string anchorOf(const std::string& heading) {
  std::string a;
  for (unsigned char ch : heading) {
    if (std::isalnum(ch)) a += static_cast<char>(std::tolower(ch));
    else if (ch == ' ' || ch == '-') a += '-';
  }
  return a;
}

// Numbered sections of the whole chapter: this file holds the first of them,
// and the chapter joined from its parts holds them all; the contents list
// them all, each with the anchor of its heading.
TEST(MethodsDocument, TheContentsNameEverySectionByItsHeading) {
  const std::regex entry(R"(^(\d+)\. \[([^\]]+)\]\(#([^)]+)\)$)");
  const std::regex section(R"(^## (\d+)\. (.+)$)");
  std::map<int, std::string> contents;
  std::vector<int> sections;
  for (const std::string& l : docLines()) {
    std::smatch m;
    if (std::regex_match(l, m, entry)) {
      const int n = std::stoi(m[1]);
      EXPECT_EQ(m[3].str(), anchorOf(m[1].str() + ". " + m[2].str())) << l;
      EXPECT_EQ(n, static_cast<int>(contents.size()) + 1) << l;
      contents[n] = m[2];
    } else if (std::regex_match(l, m, section)) {
      const int n = std::stoi(m[1]);
      sections.push_back(n);
      ASSERT_TRUE(contents.count(n)) << "no contents entry for " << l;
      EXPECT_EQ(contents[n], m[2].str()) << l;
    }
  }
  EXPECT_EQ(contents.size(), 11u);
  ASSERT_GE(sections.size(), 4u);
  for (std::size_t i = 0; i < sections.size(); ++i) EXPECT_EQ(sections[i], static_cast<int>(i) + 1);
}

// The backticked names of a cell.
std::set<std::string> namesIn(const std::string& cell) {
  std::set<std::string> out;
  const std::regex quoted("`([^`]+)`");
  for (std::sregex_iterator m(cell.begin(), cell.end(), quoted), end; m != end; ++m) out.insert((*m)[1]);
  return out;
}

// The layer values the soil record keeps for a soil type, by the input's names.
std::set<std::string> keptValues(std::int32_t code) {
  const SoilInputs u = soilInputs(code);
  std::set<std::string> out;
  const std::pair<bool, const char*> flags[] = {{u.c, "c"},   {u.phi, "phi"}, {u.k, "k"},
                                                {u.er, "Er"}, {u.e50, "E50"}, {u.j, "J"}};
  for (const auto& [on, name] : flags)
    if (on) out.insert(name);
  return out;
}

// Every soil-type code the engine knows is described, none it lacks, and for
// each the values its row names are those the soil record keeps.
TEST(MethodsDocument, ItsCriteriaAndTheirValuesAreTheEngines) {
  std::set<int> documented, known;
  for (int code = -2; code <= 40; ++code)
    if (PYNAME(code)) known.insert(code);
  for (const Row& r : markedTable("criteria")) {
    ASSERT_EQ(r.size(), 4u) << r[0];
    const int code = std::stoi(r[0]);
    SCOPED_TRACE("code " + r[0]);
    EXPECT_TRUE(documented.insert(code).second) << "described twice";
    const std::set<std::string> used = namesIn(r[2]), kept = namesIn(r[3]);
    std::set<std::string> all = used;
    for (const std::string& k : kept) EXPECT_TRUE(all.insert(k).second) << k << " both used and not used";
    EXPECT_EQ(all, keptValues(code));
  }
  EXPECT_EQ(documented, known);
}

// --- The curves as the document writes them (section 2), in internal English
// units. Its constants are single-precision values (section 1).

// A coefficient table: linear between its points, constant beyond the last.
double table(const std::vector<double>& xs, const std::vector<double>& ys, double r) {
  if (r >= xs.back()) return ys.back();
  const std::size_t k = std::upper_bound(xs.begin(), xs.end(), r) - xs.begin();
  return ys[k - 1] + (r - xs[k - 1]) * (ys[k] - ys[k - 1]) / (xs[k] - xs[k - 1]);
}

std::vector<double> r4s(std::initializer_list<double> v) {
  std::vector<double> out;
  for (double x : v) out.push_back(r4(x));
  return out;
}

struct Point {
  int code;
  bool cyclic;
  double N, b, z, gam, c, phiDeg, k, e50, j, er, y;
};

double softClay(const Point& q) {
  const double J = q.code == 1 ? 0.5 : q.j, b = q.b, z = q.z, c = q.c, y = q.y;
  const double pu = std::min(3.0 + q.gam * z / c + J * z / b, 9.0) * c * b;
  const double y50 = 2.5 * q.e50 * b;
  const double cube = 0.5 * pu * std::pow(y / y50, r4(1.0 / 3.0));
  double p;
  if (y <= 3 * y50) p = cube;
  else if (!q.cyclic) p = y <= 8 * y50 ? cube : pu;
  else {
    const double zr = 6 * c * b / (q.gam * b + J * c), top = r4(0.72) * pu;
    const double end = z >= zr ? top : top * z / zr;
    p = y >= 15 * y50 ? end : top + (end - top) * (y - 3 * y50) / (12 * y50);
  }
  return q.code == 14 ? std::min(p, q.k * z * y) : p;
}

double stiffClayWater(const Point& q) {
  const double b = q.b, z = q.z, c = q.c, y = q.y;
  const double As = table({0, 1, 2, 3, 4, 5}, r4s({0.223, 0.46, 0.55, 0.59, 0.60, 0.60}), z / b);
  const double Ac = table({0, 1, 2, 3}, r4s({0.2, 0.29, 0.30, 0.30}), z / b);
  const double pc = std::min(2 * c * b + q.gam * b * z + r4(2.83) * c * z, 11 * c * b);
  const double y50 = q.e50 * b;
  double p;
  if (!q.cyclic) {
    const double ay = As * y50, rest = 0.5 * pc * std::sqrt(6 * As) - r4(0.411) * pc;
    if (y <= ay) p = 0.5 * pc * std::sqrt(y / y50);
    else if (y <= 6 * ay) p = 0.5 * pc * std::sqrt(y / y50) - r4(0.055) * pc * std::pow((y - ay) / ay, 1.25);
    else if (y <= 18 * ay) p = rest - r4(0.0625) * pc * (y - 6 * ay) / y50;
    else p = rest - r4(0.75) * pc * As;
  } else {
    const double yp = r4(4.1) * Ac * y50;
    if (y <= r4(0.6) * yp) p = Ac * pc * (1 - std::pow(std::fabs((y - r4(0.45) * yp) / (r4(0.45) * yp)), 2.5));
    else if (y <= r4(1.8) * yp) p = r4(0.936) * Ac * pc - r4(0.085) * pc * (y - r4(0.6) * yp) / y50;
    else p = r4(0.936) * Ac * pc - r4(0.102) * pc * yp / y50;
  }
  return std::min(p, q.k * z * y);
}

double stiffClayDry(const Point& q) {
  const double b = q.b, z = q.z, c = q.c, y = q.y;
  const double pu = std::min(3 * c * b + q.gam * b * z + 0.5 * c * z, 9 * c * b);
  const double y50 = 2.5 * q.e50 * b;
  const double stretch = q.cyclic ? 1 + r4(0.6) * std::log10(std::max(q.N, 1.0)) : 1.0;
  const double p = std::min(0.5 * pu * std::pow(y / (y50 * stretch), 0.25), pu);
  return q.code == 10 ? std::min(p, q.k * z * y) : p;
}

// Wedge and flow resistances of the sand (2.5).
void sandResistances(const Point& q, double& pst, double& psd) {
  const double phi = q.phiDeg * M_PI / 180, a = phi / 2, be = M_PI / 4 + phi / 2, K0 = r4(0.4);
  const double Ka = std::pow(std::tan(M_PI / 4 - phi / 2), 2);
  const double tp = std::tan(phi), tb = std::tan(be), ta = std::tan(a), tbp = std::tan(be - phi);
  const double gz = q.gam * q.z, b = q.b, z = q.z;
  pst = gz * (K0 * z * tp * std::sin(be) / (tbp * std::cos(a)) + tb / tbp * (b + z * tb * ta) +
              K0 * z * tb * (tp * std::sin(be) - ta) - Ka * b);
  psd = Ka * b * gz * (std::pow(tb, 8) - 1) + K0 * b * gz * tp * std::pow(tb, 4);
}

// The four-part curve of the sand and the silt.
double fourPart(double pu, double pm, const Point& q) {
  const double yu = 3 * q.b / 80, ym = q.b / 60, kz = q.k * q.z, y = q.y;
  const double m = (pu - pm) / (yu - ym);
  const double n = pm / (std::fabs(m) * ym), C = pm / std::pow(ym, 1 / n);
  const double yk = std::pow(C / kz, n / (n - 1));
  double p;
  if (y >= ym) p = y < yu ? pm + m * (y - ym) : pu;
  else p = y > yk ? C * std::pow(y, 1 / n) : kz * y;
  return std::min(p, kz * y);
}

const std::vector<double> RT = {0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6};
double sandA(const Point& q) {
  return table(RT, q.cyclic ? r4s({0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88})
                            : r4s({2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88}),
               q.z / q.b);
}
double sandB(const Point& q) {
  return table(RT, q.cyclic ? r4s({0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55})
                            : r4s({2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50}),
               q.z / q.b);
}

double sand(const Point& q) {
  double pst, psd;
  sandResistances(q, pst, psd);
  const double ps = std::min(pst, psd);
  return fourPart(sandA(q) * ps, sandB(q) * ps, q);
}

double tanhSand(const Point& q) {
  const double phi = q.phiDeg * M_PI / 180, a = phi / 2, be = M_PI / 4 + phi / 2, K0 = r4(0.4);
  const double Ka = std::pow(std::tan(M_PI / 4 - phi / 2), 2);
  const double tb = std::tan(be), ta = std::tan(a), tp = std::tan(phi), T = tb * tb;
  const double C1 = tb * (T * ta + K0 * (tp * std::sin(be) * (1 / std::cos(a) + 1) - ta));
  const double C2 = T - Ka, C3 = T * T * (T + K0 * tp) - Ka;
  const double pu = std::min(q.gam * q.z * (C1 * q.z + C2 * q.b), C3 * q.b * q.gam * q.z);
  const double A = q.cyclic ? r4(0.9) : std::max(3 - r4(0.8) * q.z / q.b, r4(0.9));
  return A * pu * std::tanh(q.k * q.z * q.y / (A * pu));
}

double silt(const Point& q) {
  double pst, psd;
  sandResistances(q, pst, psd);
  const double puf = std::min(pst, psd);
  const double puc = std::min(3 + q.gam * q.z / q.c + 0.5 * q.z / q.b, 9.0) * q.c * q.b;
  return fourPart(sandA(q) * puf, r4(1.5) * puf + puc, q);
}

double vuggyLimestone(const Point& q) {
  const double cv = q.c / 2, ya = r4(0.0004) * q.b;
  if (q.y <= ya) return 2000 * cv * q.y;
  if (q.y <= 0.0024 * q.b) return 2000 * cv * ya + 100 * cv * (q.y - ya);
  return r4(3.38) * q.b * q.gam;
}

double weakRock(const Point& q) {
  const double ar = 1 - q.j / 150, b = q.b, z = q.z;
  const double pur = z > 3 * b ? 5.2 * ar * q.c * b : ar * q.c * (b + r4(1.4) * z);
  const double kir = z > 3 * b ? 500 * q.er : (100 + 400 * z / (3 * b)) * q.er;
  const double yrm = q.e50 * b;
  const double ya = std::pow(0.5 * pur / (std::pow(yrm, 0.25) * kir), 4.0 / 3.0);
  return q.y < ya ? kir * q.y : std::min(pur, 0.5 * pur * std::pow(q.y / yrm, 0.25));
}

double liquefiedSand(const Point& q) {
  const double t = r4(0.0254) * q.z + 1, b = r4(0.0254) * q.b;  // m
  const double A = r4(3.0E-7) * std::pow(t, r4(6.05)), B = r4(2.80) * std::pow(t, r4(0.11));
  const double C = r4(2.85) * std::pow(t, -r4(0.41));
  const double f = b < 0.3 ? b / r4(0.3) : r4(3.81) * std::log(b) + r4(5.6);
  const auto p0 = [&](double mm) { return A * std::pow(B * mm, C); };
  return r4(5.7143) * f * std::min({p0(150), 15.0, p0(r4(25.4) * q.y), p0(500 * b)});
}

double elasticSubgrade(const Point& q) {
  const double line = q.b * q.k * q.y;
  return q.c > 0 ? std::min(line, q.b * q.c) : line;
}

double documentedCurve(const Point& q) {
  switch (q.code) {
    case 1: case 13: case 14: return softClay(q);
    case 2: return stiffClayWater(q);
    case 3: case 10: return stiffClayDry(q);
    case 4: return sand(q);
    case 6: return vuggyLimestone(q);
    case 7: return silt(q);
    case 8: return tanhSand(q);
    case 9: return weakRock(q);
    case 11: return liquefiedSand(q);
    case 12: return elasticSubgrade(q);
    default: {
      ADD_FAILURE() << "no documented curve for code " << q.code;
      return 0.0;
    }
  }
}

// The engine's resistance at point q: the layer alone, the pile 240 long in
// increments of 12 with its head at the ground line.
double engineCurve(const Point& q) {
  clearTables();
  test::setRun();
  test::setSoil({Layer{q.code, 0, 300, q.gam, q.c, q.phiDeg, q.k, q.e50, q.j}});
  SOILCOM.ERPROF(1) = SOILCOM.ERPROF(2) = q.er;
  test::setPile(1, q.b, 240, 20);
  CURCTL.KSTCYC = q.cyclic ? 0 : 1;
  CURCTL.NCYCL = q.N;
  const int node = static_cast<int>(q.z / 12) + 1;
  EXPECT_EQ((node - 1) * 12.0, q.z) << "the depth is not a node's";
  test::Springs s;
  s.y(node) = q.y;
  s.run();
  EXPECT_EQ(s.st, 0);
  EXPECT_NEAR(s.es(node) * q.y, -s.ps(node), 1e-12 * std::fabs(s.ps(node)));
  return -s.ps(node);
}

// The document's value carries six significant digits.
void expectPrinted(double printed, double value) { EXPECT_NEAR(printed, value, 1e-5 * std::fabs(value) + 1e-12); }

TEST(MethodsDocument, TheWorkedCurveValuesAreTheEnginesAndFollowItsEquations) {
  std::set<int> families;
  for (const Row& r : markedTable("worked p-y values")) {
    ASSERT_EQ(r.size(), 13u);
    SCOPED_TRACE("code " + r[0] + ", " + r[1] + ", y = " + r[11]);
    std::vector<double> v;
    for (std::size_t i = 2; i < r.size(); ++i) v.push_back(std::stod(r[i]));
    const std::size_t n = r[1].find("N = ");
    const Point q{std::stoi(r[0]), r[1].rfind("cyclic", 0) == 0, n == std::string::npos ? 1.0 : std::stod(r[1].substr(n + 4)),
                  v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
    const double engine = engineCurve(q);
    EXPECT_NEAR(documentedCurve(q), engine, 1e-7 * engine);
    expectPrinted(v[10], engine);
    families.insert(q.code);
  }
  // Every criterion has a worked value (the user curves their own, below).
  for (int code = 1; code <= 14; ++code) {
    if (code == 5) continue;
    EXPECT_TRUE(families.count(code)) << "no worked value for code " << code;
  }
}

// --- The coefficient tables and the estimates of missing parameters
// (section 2) against the engine's.

// A table of coefficients by depth ratio: its heading row holds the ratios,
// each body row the coefficient at them (empty cells where the row ends).
std::map<std::string, std::vector<double>> ratioTable(const std::string& name, std::vector<double>& ratios) {
  std::map<std::string, std::vector<double>> rows;
  ratios.clear();
  for (const Row& r : markedTable(name, true)) {
    std::vector<double> v;
    for (std::size_t i = 1; i < r.size() && !r[i].empty(); ++i) v.push_back(std::stod(r[i]));
    if (ratios.empty()) ratios = v;
    else rows[r[0]] = v;
  }
  return rows;
}

// The residual of the cyclic stiff clay with free water, the engine's and
// the published one (yp = 4.1 As y50), at the depth ratios of the table.
TEST(MethodsDocument, TheCyclicStiffClayResidualsAreTheEngines) {
  std::vector<double> ratios;
  const auto rows = ratioTable("cyclic residual", ratios);
  ASSERT_EQ(rows.size(), 3u);
  const auto& engine = rows.at("engine, times pc");
  const auto& published = rows.at("published, times pc");
  const auto& excess = rows.at("engine / published");
  for (std::size_t i = 0; i < ratios.size(); ++i) {
    SCOPED_TRACE("zeq / b = " + std::to_string(ratios[i]));
    const double b = 24, z = b * ratios[i], c = 10, gam = 0.03;
    // Far beyond 1.8 yp; a single layer, so zeq = z and ca = c.
    const Point q{2, true, 1, b, z, gam, c, 0, 100000, 0.005, 0, 0, 2.0};
    const double p = engineCurve(q);
    const double pc = std::min(2 * c * b + gam * b * z + r4(2.83) * c * z, 11 * c * b);
    const double As = table({0, 1, 2, 3, 4, 5}, r4s({0.223, 0.46, 0.55, 0.59, 0.60, 0.60}), ratios[i]);
    const double Ac = table({0, 1, 2, 3}, r4s({0.2, 0.29, 0.30, 0.30}), ratios[i]);
    EXPECT_NEAR(p, stiffClayWater(q), 1e-7 * p);
    const double pub = (r4(0.936) * Ac - r4(0.102) * r4(4.1) * As) * pc;
    EXPECT_NEAR(engine[i], p / pc, 5e-4);
    EXPECT_NEAR(published[i], pub / pc, 5e-5);
    EXPECT_NEAR(excess[i], p / pub, 5e-3);
  }
}

TEST(MethodsDocument, ItsCoefficientTablesAreTheEngines) {
  std::vector<double> rt;
  const auto sand = ratioTable("sand coefficients", rt);
  ASSERT_EQ(rt.size(), 10u);
  for (std::size_t i = 0; i < rt.size(); ++i) EXPECT_EQ(rt[i], SAND_RT[i]) << "ratio " << i;
  const std::pair<const char*, const double*> rows[] = {
      {"A static", SAND_AS}, {"A cyclic", SAND_AC}, {"B static", SAND_BS}, {"B cyclic", SAND_BC}};
  for (const auto& [name, engine] : rows) {
    ASSERT_TRUE(sand.count(name)) << name;
    const std::vector<double>& v = sand.at(name);
    ASSERT_EQ(v.size(), 10u) << name;
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(r4(v[i]), engine[i]) << name << " at " << rt[i];
  }

  // The stiff clay's As and Ac, read by the engine at depth ratios of a pile
  // 10 wide: at the table's points, half-way between them and beyond the last.
  clearTables();
  test::setRun();
  test::setSoil({Layer{2, 0, 300, 0.03, 10}});
  test::setPile(1, 10, 240, 20);
  SOILCOM.GRNDX(1) = 0.0;
  std::vector<double> cr;
  const auto clay = ratioTable("clay coefficients", cr);
  const std::pair<const char*, double (*)(const std::int32_t&, const std::int32_t&, const double&)> coef[] = {
      {"As", ASCOEF}, {"Ac", ACCOEF}};
  for (const auto& [name, engine] : coef) {
    ASSERT_TRUE(clay.count(name)) << name;
    const std::vector<double>& v = clay.at(name);
    ASSERT_GE(v.size(), 2u) << name;
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_EQ(engine(1, 1, 10 * cr[i]), r4(v[i])) << name << " at " << cr[i];
      if (i + 1 == v.size()) continue;
      EXPECT_NEAR(engine(1, 1, 5 * (cr[i] + cr[i + 1])), 0.5 * (r4(v[i]) + r4(v[i + 1])), 1e-12)
          << name << " between " << cr[i] << " and " << cr[i + 1];
    }
    EXPECT_EQ(engine(1, 1, 10 * (cr[v.size() - 1] + 2)), r4(v.back())) << name << " beyond the table";
  }
}

// Strengths (lb/ft²) inside each range of an estimate table's heading
// ("below 500", "500 to 1000", "4000 and above"), clear of the breaks.
std::vector<std::vector<double>> strengthsOfRanges(const Row& heading) {
  std::vector<std::vector<double>> out;
  for (std::size_t i = 1; i < heading.size(); ++i) {
    const std::vector<double> n = numbersIn(heading[i]);
    if (heading[i].rfind("below", 0) == 0) out.push_back({0.5 * n[0], 0.999 * n[0]});
    else if (heading[i].find(" to ") != std::string::npos) out.push_back({1.001 * n[0], 0.999 * n[1]});
    else out.push_back({1.001 * n[0], 4 * n[0]});
  }
  return out;
}

// Rules A, B and C: the value of each strength range, in English units and,
// converted exactly, in SI.
TEST(MethodsDocument, TheEstimatesByStrengthAreTheEngines) {
  const auto e50Rule = [](void (*rule)(const double&, double&, const std::int32_t&)) {
    return [rule](double c, int units, int) {
      double e50 = -1;
      rule(c, e50, units);
      return e50;
    };
  };
  const auto kOfClay = [](double c, int units, int loading) {
    double k = -1;
    KDEFCL(c, k, units, loading);
    return units == 2 ? k / PCI_KNM3 : k;
  };
  using Rule = std::function<double(double, int, int)>;
  const struct {
    const char* table;
    const char* row;
    int loading;
    Rule rule;
  } cases[] = {{"E50 of soft clays", "E50", 1, e50Rule(E50DEF)},
               {"E50 of stiff clays", "E50", 1, e50Rule(E50DEFST)},
               {"k of clays", "k static (lb/in³)", 1, kOfClay},
               {"k of clays", "k cyclic (lb/in³)", 0, kOfClay}};
  for (const auto& cs : cases) {
    SCOPED_TRACE(std::string(cs.table) + ", " + cs.row);
    const std::vector<Row> t = markedTable(cs.table, true);
    const auto ranges = strengthsOfRanges(t[0]);
    bool found = false;
    for (const Row& r : t) {
      if (r[0] != cs.row) continue;
      found = true;
      ASSERT_EQ(r.size(), ranges.size() + 1);
      for (std::size_t i = 0; i < ranges.size(); ++i)
        for (double psf : ranges[i]) {
          const double c = psf / 144.0;
          EXPECT_EQ(cs.rule(c, 1, cs.loading), r4(std::stod(r[i + 1]))) << "c = " << psf << " lb/ft²";
          EXPECT_NEAR(cs.rule(c * PSI_KPA, 2, cs.loading), r4(std::stod(r[i + 1])), 1e-12 * std::stod(r[i + 1]))
              << "SI, c = " << psf << " lb/ft²";
        }
    }
    EXPECT_TRUE(found);
  }
}

// Rules D and E: k by the friction angle, above and below the water table.
TEST(MethodsDocument, TheEstimatesByFrictionAreTheEngines) {
  const double above = 0.06, below = 0.03;  // lb/in³, either side of the water test
  const auto rad = [](double deg) { return deg * M_PI / 180.0; };

  // Rule D: the document's forms with its constants.
  const std::vector<Row> d = markedTable("k of sands");
  ASSERT_EQ(d.size(), 3u);
  double phi1 = 0;
  const std::regex phi1Is("With φ1 = ([0-9.]+)°");
  for (const std::string& l : docLines()) {
    std::smatch m;
    if (std::regex_search(l, m, phi1Is)) phi1 = std::stod(m[1]);
  }
  ASSERT_GT(phi1, 0) << "the document does not give φ1";
  const auto documentedSand = [&](double phi, bool dry) {
    const std::vector<double> n = numbersIn(d[phi < phi1 ? 0 : phi <= 45 ? 1 : 2][dry ? 1 : 2]);
    if (phi < phi1) return n[0] * phi / phi1;
    if (phi > 45) return n[0];
    return dry ? (n[0] * phi - n[1]) * phi - n[2] : ((n[0] * phi - n[1]) * phi + n[2]) * phi - n[3];
  };
  for (double phi : {20.0, 30.0, 35.0, 44.0, 50.0})
    for (bool dry : {true, false}) {
      double en = -1, si = -1;
      KDEFSD(rad(phi), dry ? above : below, en, 1);
      KDEFSD(rad(phi), (dry ? above : below) * PCI_KNM3, si, 2);
      EXPECT_NEAR(en, documentedSand(phi, dry), 1e-5 * en) << phi << (dry ? " above" : " below");
      EXPECT_NEAR(si, en * PCI_KNM3, 1e-12 * si) << "SI " << phi;
    }

  // Rule E: the increment over the clay value, by band of the heading.
  const std::vector<Row> e = markedTable("k of silt", true);
  ASSERT_EQ(e.size(), 3u);
  const double c = 800.0 / 144.0;
  for (std::size_t i = 1; i < e[0].size(); ++i) {
    const std::vector<double> n = numbersIn(e[0][i]);
    std::vector<double> angles;
    if (e[0][i].rfind("up to", 0) == 0) angles = {0.5 * n[0], n[0] - 0.01};
    else if (n.size() == 2) angles = {n[0] + 0.01, n[1] - 0.01};
    else angles = {n[0] + 0.01, n[0] + 10};
    for (double phi : angles)
      for (std::size_t row : {1u, 2u}) {
        const double gam = e[row][0].rfind("above", 0) == 0 ? above : below;
        for (int loading : {0, 1}) {
          double clay = 0, k = 0;
          KDEFCL(c, clay, 1, loading);
          KDEFCP(gam, c, rad(phi), k, 1, loading);
          EXPECT_EQ(k - clay, std::stod(e[row][i])) << e[row][0] << ", phi " << phi;
        }
      }
  }
}

// The moduli of the first lateral solution where the layer gives no k: the
// value of each strength range, in English units and converted exactly in SI.
TEST(MethodsDocument, TheFirstSolutionsModuliAreTheEngines) {
  const std::vector<Row> t = markedTable("first moduli", true);
  ASSERT_EQ(t.size(), 2u);
  ASSERT_EQ(t[1].size(), t[0].size());
  for (int units : {1, 2}) {
    clearTables();
    test::setRun();
    RUNCTL.IUNITS = units;
    const double stress = units == 2 ? PSI_KPA : 1.0, modulus = units == 2 ? PCI_KNM3 : 1.0;
    for (std::size_t i = 1; i < t[0].size(); ++i) {
      const std::vector<double> n = numbersIn(t[0][i]);
      const std::vector<double> strengths =
          n.size() == 2 ? std::vector<double>{0.5 * (n[0] + n[1]), 0.999 * n[1]}
                        : t[0][i].rfind("up to", 0) == 0 ? std::vector<double>{0.5 * n[0], 0.999 * n[0]}
                                                          : std::vector<double>{1.001 * n[0], 2 * n[0]};
      for (double c : strengths) {
        test::setSoil({Layer{1, 0, 300, 0.03, c * stress}});
        EXPECT_NEAR(SOILKD(120.0), std::stod(t[1][i]) * modulus, 1e-9 * modulus * std::stod(t[1][i]))
            << "units " << units << ", c = " << c << " lb/in²";
      }
    }
  }
}

// The example of user curves in section 2: curves at X = 24 and 60 through
// (0, 0), (1, P), (2, 1.5 P) with P = 100 and 200, and at 240 the second
// again; a pile 240 long in increments of 12 in a layer of user curves.
TEST(MethodsDocument, TheWorkedUserCurveValuesAreTheEngines) {
  test::ScratchDir dir;
  io::OPEN(U_ECHO, "echo", io::Access::Write);
  test::setRun();
  test::setSoil({Layer{5, 0, 300}});
  test::setPile(1, 12, 240, 20);
  PILEAR.IPYSET(1) = -1;
  test::setUserCurves({{24, 100}, {60, 200}, {240, 200}});
  for (const Row& r : markedTable("worked user curves")) {
    SCOPED_TRACE("X " + r[0] + ", y " + r[1]);
    const double x = std::stod(r[0]), y = std::stod(r[1]);
    const int node = static_cast<int>(x / 12) + 1;
    test::Springs s;
    s.y(node) = y;
    s.run();
    ASSERT_EQ(s.st, 0);
    // The document's rule: each curve linear between its points, secants
    // interpolated by X between the curves at 24 and 60, the reaction the
    // spring's force, the interpolated secant times the deflection (the
    // beam-column's k y).
    const auto curve = [&](double p1) { return y <= 1 ? p1 * y : p1 + (y - 1) * 0.5 * p1; };
    const double w = (60 - x) / 36, es1 = curve(100) / y, es2 = curve(200) / y;
    EXPECT_NEAR(s.es(node), es2 - w * (es2 - es1), 1e-12 * es2);
    expectPrinted(std::stod(r[2]), s.es(node));
    expectPrinted(std::stod(r[3]), (es2 - w * (es2 - es1)) * y);
  }
}

// Section 1: no node less than 1E-6 below the ground line takes a spring,
// except in a layer of user p-y curves, where the node at the ground line
// takes the curves' spring; a node above the ground line takes none in any
// layer (the ground at the head, and one increment below it).
TEST(MethodsDocument, TheNodeAtTheGroundLineTakesASpringOnlyFromUserCurves) {
  bool said = false;
  for (const std::string& l : docLines()) said = said || l.find("in every criterion but the user p-y curves") != std::string::npos;
  EXPECT_TRUE(said);
  test::ScratchDir dir;
  io::OPEN(U_ECHO, "echo", io::Access::Write);
  const struct {
    Layer layer;
    bool spring;
  } cases[] = {{Layer{1, 0, 300, 0.03, 5, 0, 0, 0.01}, false},
               {Layer{4, 0, 300, 0.04, 0, 35, 150}, false},
               {Layer{12, 0, 300, 0.05, 0, 0, 100}, false},
               {Layer{5, 0, 300}, true}};
  for (const auto& cs : cases) {
    for (const int below : {0, 1}) {
      SCOPED_TRACE("code " + std::to_string(cs.layer.code) + ", ground " + std::to_string(below) + " increments down");
      clearTables();
      test::setRun();
      test::setSoil({cs.layer});
      test::setPile(1, 12, 240, 20, 0.0, below * 12.0);
      PILEAR.IPYSET(1) = -1;
      test::setUserCurves({{0, 100}, {240, 200}});
      test::Springs s;
      s.y(1) = s.y(2) = s.y(3) = 0.5;
      s.run();
      ASSERT_EQ(s.st, 0);
      const int ground = 1 + below;
      if (below > 0) EXPECT_EQ(s.es(1), 0.0);
      EXPECT_EQ(s.es(ground) > 0.0, cs.spring);
      EXPECT_GT(s.es(ground + 1), 0.0);
    }
  }
}

std::map<std::string, double> quantities(const std::string& name) {
  std::map<std::string, double> out;
  for (const Row& r : markedTable(name)) out[r[0]] = std::stod(r[1]);
  return out;
}

// The layered example of section 3: stiff clay without free water over soft
// clay, the top of the soft clay at 60.
TEST(MethodsDocument, TheWorkedEquivalentDepthIsTheEngines) {
  const auto doc = quantities("worked equivalent depth");
  test::setRun();
  test::setSoil({Layer{3, 0, 60, 0.03, 10, 0, 0, 0.005}, Layer{1, 60, 300, 0.03, 3, 0, 0, 0.01}});
  test::setPile(1, 24, 240, 20);
  test::Springs s;
  s.y(7) = 10.0;  // beyond 8 y50: the resistance is pu
  s.run();
  ASSERT_EQ(s.st, 0);

  // The document's equations: pu of the stiff clay over the upper nodes, the
  // closed form of the soft clay, Np with the equivalent depth.
  const double b = 24, g = 0.03;
  double S = 0;
  for (double z : {12.0, 24.0, 36.0, 48.0}) S += (3 * 10 * b + g * b * z + 0.5 * 10 * z) * 12;
  const double A = 0.25 * 3 + 0.5 * g * b, B = 3 * 3 * b;
  const double zeq = (std::sqrt(B * B + 4 * A * S) - B) / (2 * A);
  const double pu = std::min(3 + g * 72 / 3 + 0.5 * (zeq + 12) / b, 9.0) * 3 * b;

  EXPECT_NEAR(PYLAYR.CUMPU(1, 1), S, 1e-9 * S);
  EXPECT_NEAR(PYLAYR.EQDEP(1, 2), zeq, 1e-9 * zeq);
  EXPECT_NEAR(-s.ps(7), pu, 1e-9 * pu);
  expectPrinted(doc.at("S"), S);
  expectPrinted(doc.at("zeq"), zeq);
  expectPrinted(doc.at("pu at z = 72"), pu);

  // The clay's sum has no end term: with nodes every 10 in it covers its
  // nodes at 10 to 50 in, and so differs from that with nodes every 12 in.
  test::setPile(1, 24, 240, 24);
  test::Springs t;
  t.run();
  ASSERT_EQ(t.st, 0);
  double S10 = 0;
  for (double z : {10.0, 20.0, 30.0, 40.0, 50.0}) S10 += (3 * 10 * b + g * b * z + 0.5 * 10 * z) * 10;
  EXPECT_NEAR(PYLAYR.CUMPU(1, 1), S10, 1e-9 * S10);
  expectPrinted(doc.at("S, nodes every 10 in"), S10);
}

// Section 2.10: weak rock under clay takes its depths from the ground line.
// Soft clay from 0 to 120 in over weak rock; the node 6 in into the rock,
// at z = 126 in, is deeper than 3 b, so pur = 5.2 ar qu b, where depths from
// the rock's surface would give ar qu (b + 1.4 x 6).
TEST(MethodsDocument, TheWorkedWeakRockUnderClayIsTheEngines) {
  const auto doc = quantities("worked weak rock under clay");
  test::setRun();
  test::setSoil({Layer{1, 0, 120, 0.03, 5, 0, 0, 0.01}, Layer{9, 120, 300, 0.05, 1000, 0, 0, 0.0005, 50}});
  SOILCOM.ERPROF(3) = SOILCOM.ERPROF(4) = 100000;
  test::setPile(1, 24, 240, 40);
  const double z = doc.at("z"), b = 24, ar = 1 - 50.0 / 150;
  const int node = static_cast<int>(z / 6) + 1;
  ASSERT_EQ((node - 1) * 6.0, z);
  test::Springs s;
  s.y(node) = 1.0;  // beyond 16 yrm: the resistance is pur
  s.run();
  ASSERT_EQ(s.st, 0);
  const double pur = s.es(node) * s.y(node);
  EXPECT_NEAR(pur, 5.2 * ar * 1000 * b, 1e-6 * pur);
  expectPrinted(doc.at("pur"), pur);
  expectPrinted(doc.at("published pur"), ar * 1000 * (b + 1.4 * (z - 120)));
}

double documentedPair(double o, double u, double sense) {
  const auto side = [](double r) { return std::min(1.0, r4(0.64) * std::pow(r, r4(0.34))); };
  const auto lead = [](double r) { return std::min(1.0, r4(0.70) * std::pow(r, r4(0.26))); };
  const auto trail = [](double r) { return std::min(1.0, r4(0.48) * std::pow(r, r4(0.38))); };
  if (o == 0) return std::fabs(u) > 5 ? 1.0 : side(std::fabs(u));
  if (u == 0) return std::fabs(o) > 8 ? 1.0 : o * sense > 0 ? lead(std::fabs(o)) : trail(std::fabs(o));
  const double d = std::hypot(o, u), th = std::atan(std::fabs(u) / std::fabs(o));
  if (d > 8) return 1.0;
  const double fi = o * sense > 0 ? lead(d) : trail(d);
  return std::min(1.0, std::hypot(side(d) * std::sin(th), fi * std::cos(th)));
}

TEST(MethodsDocument, TheWorkedPairFactorsAreTheEngines) {
  for (const Row& r : markedTable("worked pair factors")) {
    SCOPED_TRACE("o " + r[0] + ", u " + r[1] + ", sense " + r[2]);
    const double o = std::stod(r[0]), u = std::stod(r[1]), sense = r[2] == "-" ? -1.0 : 1.0;
    const double engine = GRPPAIR(o, u, sense);
    EXPECT_NEAR(documentedPair(o, u, sense), engine, 1e-12);
    expectPrinted(std::stod(r[3]), engine);
  }
}

}  // namespace
}  // namespace drelm
