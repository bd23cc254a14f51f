// Whole runs of the equivalent cap stiffness of a load that moves the piles
// nowhere sideways: single piles, symmetric and unsymmetric groups, plane
// rows, in English and SI units. Each fixture holds two cases, the load
// alone and the same load with a tiny lateral part (or, for a lateral load,
// a tiny axial one); the piles at rest must be as stiff as under the
// slightest load. Piles on an elastic
// subgrade check the matrix against the beam on an elastic foundation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/balance.h"
#include "support/testdir.h"
#include "analysis/wholerun.h"

namespace drelm {
namespace {

using Matrix = std::vector<std::vector<double>>;  // [row][column]

// Every matrix of the stiffness-matrix file, in point order.
std::vector<Matrix> kmatMatrices() {
  const std::vector<std::string> lines = test::readLines("run.kmt");
  std::vector<Matrix> out;
  for (const std::string& l : lines) {
    if (l.find("* EQV. STIFFNESS MATRIX AT ORIGIN *") != std::string::npos) {
      out.emplace_back();
      continue;
    }
    if (out.empty()) continue;
    std::istringstream in(l);
    std::vector<double> row;
    for (double x; in >> x;) row.push_back(x);
    if (!row.empty()) out.back().push_back(row);
  }
  return out;
}

// The two estimates of a fixture's run (the load alone, then with a tiny
// lateral part), after checking that both cases completed, at the point of
// the estimate and at the total load, in balance. The estimate's own copy of
// the load at the origin lists no piles.
std::array<Matrix, 2> runBoth(const std::string& input) {
  test::ScratchDir dir;
  EXPECT_EQ(test::wholerun::runInput(input), 0);
  int completed = 0;
  for (const std::string& l : test::readLines("run.sta")) completed += l == "    1 ANALYSIS COMPLETED";
  EXPECT_EQ(completed, 4);
  int passes = 0;
  for (const test::CaseBalance& b : test::caseBalances(test::readLines("run.rp2"))) {
    if (b.rows == 0) continue;
    ++passes;
    EXPECT_EQ(b.rows, static_cast<std::size_t>(RUNCTL.NPILE));
    EXPECT_LE(b.force, 1e-6);
    EXPECT_LE(b.moment, 1e-6);
  }
  EXPECT_GE(passes, 2);
  const std::vector<Matrix> m = kmatMatrices();
  EXPECT_EQ(m.size(), 2u);
  if (m.size() != 2) return {};
  return {m[0], m[1]};
}

// Size of term (i, j) beside the diagonal terms it joins.
double scale(const Matrix& K, std::size_t i, std::size_t j) { return std::sqrt(std::fabs(K[i][i] * K[j][j])); }

// The factor from an English to an SI stiffness term (i, j): force per
// length, force, or force times length, by the number of rotations it joins.
double toSI(std::size_t i, std::size_t j, std::size_t nd) {
  const double LB = 4.4482216152605e-3, IN = 0.0254;  // kN, m
  const std::size_t firstRotation = nd == 6 ? 3 : 2;
  const int rotations = (i >= firstRotation) + (j >= firstRotation);
  return LB * std::pow(IN, rotations - 1);
}

TEST(EstimateAtRest, LoadAloneAsStiffAsWithATinyLateralLoad) {
  struct Fixture {
    const char* name;
    std::size_t ndof;
  };
  // One fixed pile; a fixed 2 x 2 group on an 8 ft grid; a pinned one with a
  // pile moved 0.5 ft and a p-multiplier of 0.8, pushed along Z; two plane
  // rows. Sand, whose curves start on a straight line. Last a plane row at
  // the origin under a lateral load, which moves it nowhere along its axis,
  // against the same with a tiny uplift: the load-settlement curve's
  // segment through the origin ends there, on the side of uplift.
  const Fixture fixtures[] = {{"est_rest_pile", 6}, {"est_rest_group", 6}, {"est_rest_skew", 6},
                              {"est_rest_rows", 3}, {"est_rest_row_lateral", 3}};
  for (const Fixture& f : fixtures) {
    std::array<Matrix, 2> en{}, si{};
    for (const char* units : {"en", "si"}) {
      const std::string name = std::string(f.name) + "_" + units + ".inp";
      SCOPED_TRACE(name);
      const std::array<Matrix, 2> k = runBoth(test::wholerun::fixture(name));
      ASSERT_EQ(k[0].size(), f.ndof);
      ASSERT_EQ(k[1].size(), f.ndof);
      const Matrix &rest = k[0], &tiny = k[1];
      for (std::size_t i = 0; i < f.ndof; ++i) {
        // Every diagonal term is a stiffness, the lateral ones too.
        EXPECT_GT(rest[i][i], 1e-3 * rest[0][0]) << "K" << i + 1 << i + 1;
        for (std::size_t j = 0; j < f.ndof; ++j)
          EXPECT_NEAR(rest[i][j], tiny[i][j], 0.01 * scale(tiny, i, j)) << "K" << i + 1 << j + 1;
      }
      (units == std::string("en") ? en : si) = k;
    }
    SCOPED_TRACE(f.name);
    for (std::size_t i = 0; i < f.ndof; ++i)
      for (std::size_t j = 0; j < f.ndof; ++j)
        EXPECT_NEAR(en[0][i][j] * toSI(i, j, f.ndof), si[0][i][j], 1e-4 * scale(si[0], i, j))
            << "English and SI, K" << i + 1 << j + 1;
  }
}

// Two long pipe piles 20 ft apart on an elastic subgrade, at rest under
// their vertical load. The head of a beam on an elastic foundation of
// modulus k = b ks, with beta = (k / 4 EI)^(1/4), is K = [4 EI beta^3,
// 2 EI beta^2; 2 EI beta^2, 2 EI beta] (sway, rotation) when fixed, and
// 2 EI beta^3 in sway alone when pinned: the fixed pile and the pinned one
// give the cap 6 EI beta^3 in either sway and the fixed one's 2 EI beta^2
// between each sway and the rotation it pairs with.
TEST(EstimateAtRest, PilesOnAnElasticSubgradeAreBeamsOnAnElasticFoundation) {
  const double EI = 29.0e6 * 2549.0, k = 24.0 * 50.0;  // lb in^2, lb/in^2
  const double beta = std::pow(k / (4.0 * EI), 0.25);
  const double sway = 6.0 * EI * std::pow(beta, 3), couple = 2.0 * EI * beta * beta;
  for (const char* units : {"en", "si"}) {
    SCOPED_TRACE(units);
    const std::array<Matrix, 2> m = runBoth(test::wholerun::fixture(std::string("est_rest_winkler_") + units + ".inp"));
    ASSERT_EQ(m[0].size(), 6u);
    const bool si = units == std::string("si");
    const auto english = [&](std::size_t i, std::size_t j) { return m[0][i][j] / (si ? toSI(i, j, 6) : 1.0); };
    for (std::size_t t : {1u, 2u}) {
      const std::size_t r = t == 1 ? 5 : 4;  // the rotation that pairs with the sway
      EXPECT_NEAR(english(t, t), sway, 0.01 * sway) << "K" << t + 1 << t + 1;
      EXPECT_NEAR(std::fabs(english(t, r)), couple, 0.01 * couple) << "K" << t + 1 << r + 1;
    }
    for (std::size_t i = 0; i < 6; ++i)
      for (std::size_t j = 0; j < 6; ++j)
        EXPECT_NEAR(m[0][i][j], m[1][i][j], 1e-4 * scale(m[1], i, j)) << "tiny lateral load, K" << i + 1 << j + 1;
  }
}

}  // namespace
}  // namespace drelm
