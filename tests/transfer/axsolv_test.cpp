// The axial load-transfer solution of a pile: an elastic pile on linear
// shear springs against the closed form, the table ends, pull-out, the
// failures, and the whole chain of curves and solution on a soil profile.
#include <gtest/gtest.h>

#include <cmath>

#include "axfixture.h"
#include "transfer/axsolv.h"
#include "transfer/qwpile.h"
#include "transfer/tzpile.h"

namespace drelm {
namespace {

using test::AxLayer;

constexpr double LEN = 1200.0;  // pile length, in
constexpr int NINC = 100;
constexpr double DIAM = 24.0;
constexpr double EA = 1.0E9;  // lb
constexpr double PER = 3.1416 * DIAM;  // the circumference the solution takes

class AxSolv : public ::testing::Test {
 protected:
  void SetUp() override {
    test::setAxRun();
    test::setAxSoil({AxLayer{1, 0.0, 2000.0, 0.03, 5.0}});
    test::setAxPile(PTYPE_DRIVEN, DIAM, 100.0, EA / 100.0, LEN, NINC);
    c.AEDEP(1) = 0.0;
    c.AEDEP(2) = LEN;
    c.AETAB(1) = c.AETAB(2) = EA;
    // Head movement equal to tip movement: a rough start for the iteration.
    AXTZ.NAXTZ = 3;
    const double pts[3] = {-10.0, 0.0, 10.0};
    for (int k = 1; k <= 3; ++k) AXTZ.AXHMOV(1, k) = AXTZ.AXTMOV(1, k) = pts[k - 1];
  }
  // Linear side springs t = ks z on every curve, the first two at the ground.
  void linearSide(double ks, double ground) {
    const double dep[5] = {ground, ground, ground + 0.1, (ground + LEN) / 2, LEN - 0.1};
    for (int P = 1; P <= 5; ++P) {
      c.TZDEP(P) = dep[P - 1];
      c.TZNPT(P) = 2;
      c.TZZ(1, P) = c.TZT(1, P) = 0.0;
      c.TZZ(2, P) = 100.0;
      c.TZT(2, P) = 100.0 * ks;
    }
  }
  void linearTip(double kb) {
    c.QWQ(1) = c.QWW(1) = 0.0;
    c.QWW(2) = 100.0;
    c.QWQ(2) = 100.0 * kb;
    nqw = 2;
  }
  void solve(double uax) {
    mov.fill(0.0);
    load.fill(0.0);
    AXSOLV(1, 1, uax, st, nqw, mov, load, c.TZT, c.TZZ, c.TZMAX, c.TZPHI, c.AETAB, c.AEDEP, c.TZNPT, c.TZDEP,
           c.QWQ, c.QWW, closure);
  }
  PileClosure closure;  // the usual one unless a test closes tightly
  AXCRV_T c;
  NodeArray mov, load;
  std::int32_t st = 0;
  std::int32_t nqw = 10;
};

// Closed form of a pile with a free length lf above the ground and an
// embedded length on shear springs c per unit length (EA u'' = c u) with a
// tip spring kb, for head displacement d: movement and force at distance x
// below the head.
struct ClosedForm {
  double lambda, a, b, lf, ug, pg;
  ClosedForm(double c, double kb, double lf_, double d) : lambda(std::sqrt(c / EA)), lf(lf_) {
    const double le = LEN - lf;
    a = 1.0;
    b = kb / (EA * lambda);
    ug = a * std::cosh(lambda * le) + b * std::sinh(lambda * le);
    pg = EA * lambda * (a * std::sinh(lambda * le) + b * std::cosh(lambda * le));
    const double scale = d / (ug + pg * lf / EA);
    a *= scale;
    b *= scale;
    ug *= scale;
    pg *= scale;
  }
  double u(double x) const {
    if (x <= lf) return ug + pg * (lf - x) / EA;
    const double xi = LEN - x;
    return a * std::cosh(lambda * xi) + b * std::sinh(lambda * xi);
  }
  double p(double x) const {
    if (x <= lf) return pg;
    const double xi = LEN - x;
    return EA * lambda * (a * std::sinh(lambda * xi) + b * std::cosh(lambda * xi));
  }
};

// Head force and the movement and force at every node against the closed
// form, embedded from the head and with 120 in of the shaft standing above
// the ground, in compression and in pull-out. The battered pile (cos = 0.8,
// batter adjustment on) has its ground 96 in below the head: segments are
// placed by their vertical extent but stretch and shear over their length
// along the axis, so again 120 in of shaft stand free.
TEST_F(AxSolv, ElasticPileOnLinearSpringsMatchesClosedForm) {
  const double lambda = 2.0 / LEN;
  const double cspring = EA * lambda * lambda;
  const double ks = cspring / PER;
  const double kb = 2.0E5;
  const struct {
    double ground, batter, lf;  // ground below the head, batter angle, free shaft length
  } cases[] = {{0.0, 0.0, 0.0}, {120.0, 0.0, 120.0}, {96.0, std::acos(0.8), 120.0}};
  for (const auto& cs : cases) {
    const double lf = cs.lf;
    RUNCTL.IBATAD = cs.batter != 0.0 ? 1 : 0;
    PILEAR.PBATT(1) = cs.batter;
    for (double d : {0.5, -0.5}) {
      PILEAR.PGRND(1) = cs.ground;
      linearSide(ks, cs.ground);
      linearTip(kb);
      RUNCTL.KPILST = 0;
      solve(d);
      EXPECT_EQ(RUNCTL.KPILST, 0);
      EXPECT_EQ(st, 0);
      const ClosedForm cf(cspring, kb, lf, d);
      const double tol = 5.0E-4 * std::abs(cf.p(0.0));
      EXPECT_NEAR(load(4), cf.p(0.0), tol) << lf << " " << d;
      EXPECT_NEAR(mov(4), d, 1.0E-4 * std::abs(d));
      for (int k = 0; k <= NINC; ++k) {
        const double x = k * LEN / NINC;
        EXPECT_NEAR(load(4 + k), cf.p(x), tol) << "node " << k + 1 << " lf " << lf << " d " << d;
        EXPECT_NEAR(mov(4 + k), cf.u(x), 3.0E-3 * std::abs(d)) << "node " << k + 1;
        // Every stored node carries the sign of the displacement.
        EXPECT_GT(load(4 + k) * d, 0.0);
        EXPECT_GT(mov(4 + k) * d, 0.0);
      }
      // Above the ground the shaft carries no side load.
      for (int k = 0; k * LEN / NINC <= lf; ++k) EXPECT_DOUBLE_EQ(load(4 + k), load(4));
      // Nothing outside the pile's slots.
      for (int s : {1, 2, 3, NINC + 5}) {
        EXPECT_EQ(load(s), 0.0);
        EXPECT_EQ(mov(s), 0.0);
      }
    }
  }
}

// A head displacement beyond the generated curve: one march from the
// table's end tip movement, no outcome change. A zero displacement: all
// zero at once.
TEST_F(AxSolv, TableEndsAndZeroDisplacement) {
  linearSide(30.0, 0.0);
  linearTip(2.0E5);
  solve(20.0);
  EXPECT_EQ(RUNCTL.KPILST, 0);
  EXPECT_DOUBLE_EQ(mov(NINC + 4), 10.0);
  EXPECT_GT(mov(4), 10.0);  // the shortening of the pile adds to the tip movement
  solve(-20.0);
  EXPECT_DOUBLE_EQ(mov(NINC + 4), -10.0);
  EXPECT_EQ(RUNCTL.KPILST, 0);

  solve(0.0);
  EXPECT_EQ(RUNCTL.KPILST, 0);
  for (int s = 4; s <= NINC + 4; ++s) {
    EXPECT_EQ(mov(s), 0.0);
    EXPECT_EQ(load(s), 0.0);
  }
}

// Failures set the outcome word 4, leave the status word alone and never
// crash: a tip curve with a step that the head displacement falls into, a
// brittle side curve on which a soft pile's middle movement never settles,
// and a pile without axial rigidity.
TEST_F(AxSolv, FailuresSetOutcomeFour) {
  AXTZ.AXHMOV(1, 1) = AXTZ.AXTMOV(1, 1) = -200.0;
  AXTZ.AXHMOV(1, 3) = AXTZ.AXTMOV(1, 3) = 200.0;
  {
    linearSide(0.0, 0.0);
    c.QWW(1) = c.QWQ(1) = 0.0;
    c.QWW(2) = 1.0;
    c.QWQ(2) = 0.0;
    c.QWW(3) = 1.0;
    c.QWQ(3) = 1.0E8;  // the head moves from 1 in to 121 in at once
    c.QWW(4) = 100.0;
    c.QWQ(4) = 1.0E8;
    nqw = 4;
    RUNCTL.KPILST = 0;
    solve(50.0);
    EXPECT_EQ(RUNCTL.KPILST, KPIL_AXIAL);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(std::isfinite(mov(4)));
  }
  {
    linearTip(0.0);
    for (int P = 1; P <= 5; ++P) {
      c.TZNPT(P) = 3;
      c.TZZ(2, P) = 1.0E-3;
      c.TZT(2, P) = 1.5;
      c.TZZ(3, P) = 2.0E-3;
      c.TZT(3, P) = 0.0;
    }
    c.AETAB(1) = c.AETAB(2) = 1000.0;
    RUNCTL.KPILST = 0;
    solve(1.5E-3);
    EXPECT_EQ(RUNCTL.KPILST, KPIL_AXIAL);
    EXPECT_EQ(st, 0);
  }
  {
    linearSide(30.0, 0.0);
    linearTip(2.0E5);
    c.AETAB(1) = c.AETAB(2) = 0.0;
    RUNCTL.KPILST = 0;
    solve(0.5);
    EXPECT_EQ(RUNCTL.KPILST, KPIL_AXIAL);
    EXPECT_EQ(st, 0);
  }
}

// A tip curve with a step at 1 in: with no side friction the head moves
// with the tip plus the shortening F L / EA, so the head movement jumps by
// J = F L / EA at the step and no tip movement meets the head displacement D
// = 1 + J / 2 closer than J / 2. With J / D between 1.0E-4 and 1.0E-3 the
// looser tolerance ends the iteration without failure, but only after the
// start value from the head curve (itself within 1.0E-3) has been left; a
// larger jump exhausts the iterations and sets the outcome word.
TEST_F(AxSolv, LooserToleranceAfterElevenIterations) {
  const struct {
    double jump;
    std::int32_t kpilst;
  } cases[] = {{6.0E-4, 0}, {2.4E-3, KPIL_AXIAL}};
  for (const auto& cs : cases) {
    linearSide(0.0, 0.0);
    const double force = cs.jump * EA / LEN;
    c.QWW(1) = c.QWQ(1) = 0.0;
    c.QWW(2) = 1.0;
    c.QWQ(2) = 0.0;
    c.QWW(3) = 1.0;
    c.QWQ(3) = force;
    c.QWW(4) = 100.0;
    c.QWQ(4) = force;
    nqw = 4;
    const double d = 1.0 + cs.jump / 2.0;
    // The head curve starts the tip at d + 2.0E-4, above the step.
    const double start = d + 2.0E-4;
    AXTZ.AXTMOV(1, 3) = 10.0 * start / d;
    RUNCTL.KPILST = 0;
    solve(d);
    EXPECT_EQ(RUNCTL.KPILST, cs.kpilst) << cs.jump;
    EXPECT_EQ(st, 0);
    const double w = std::abs(mov(4) - d) / d;
    if (cs.kpilst == 0) {
      EXPECT_GT(w, 1.0E-4);
      EXPECT_LE(w, 1.0E-3);
      EXPECT_GT(std::abs(mov(NINC + 4) - start), 1.0E-5);
    }
    EXPECT_TRUE(std::isfinite(mov(4)));
  }
}

// On linear springs the head force is proportional to the head
// displacement. The usual closure (head movement within 1E-4, middle
// movements within 1E-4 in) leaves the ratio off by its error, in jumps
// where an iteration count changes with the displacement; closed tightly,
// as the cap's last attempt asks, the head moves to the displacement within
// 1E-10 and the ratio is the same for every displacement, both ways.
TEST_F(AxSolv, ClosedTightlyTheHeadForceIsProportionalOnLinearSprings) {
  closure = PileClosure{1.0E-6};
  linearSide(2.0, 0.0);
  linearTip(2.0E5);
  double ratio = 0.0;
  for (double d : {0.5, 1.0E-6, 1.0E-3, 0.02, 0.3, 2.0, 7.5, -1.0E-3, -0.3, -4.0}) {
    RUNCTL.KPILST = 0;
    solve(d);
    EXPECT_EQ(RUNCTL.KPILST, 0) << d;
    EXPECT_NEAR(mov(4), d, 1.0E-10 * std::abs(d)) << d;
    if (ratio == 0.0) ratio = load(4) / d;
    EXPECT_NEAR(load(4) / d, ratio, 1.0E-9 * ratio) << d;
  }
}

// The generated head curve is a summary of marches closed on the usual
// tolerances: a tight march may put the solution outside the bracket the
// curve gives. Here the curve's point below the displacement has its tip
// moving half as much again as the solution's: the secant settled on that
// end, 25 iterations later the pile failed (the last attempt of a group at
// 38 % of its capacity lost its piles so). The bracket is widened from
// tight marches and the solution found, the same as from a good curve.
TEST_F(AxSolv, ClosedTightlyTheSolutionOutsideTheCurvesBracketIsFound) {
  for (double d : {1.0, -1.0}) {
    SCOPED_TRACE(d);
    SetUp();
    closure = PileClosure{1.0E-6};
    linearSide(2.0, 0.0);
    linearTip(2.0E5);
    RUNCTL.KPILST = 0;
    solve(d);
    ASSERT_EQ(RUNCTL.KPILST, 0);
    const double tip = mov(NINC + 4), head = load(4);
    // The middle point of the curve (-10, d / 2, 10 in head movement): its
    // head movement nearer nil than the displacement, its tip movement
    // past the solution's, so that the bracket misses it.
    AXTZ.AXHMOV(1, 2) = 0.5 * d;
    AXTZ.AXTMOV(1, 2) = 1.5 * tip;
    solve(d);
    EXPECT_EQ(RUNCTL.KPILST, 0);
    EXPECT_NEAR(mov(4), d, 1.0E-10 * std::abs(d));
    EXPECT_NEAR(mov(NINC + 4), tip, 1.0E-9 * std::abs(tip));
    EXPECT_NEAR(load(4), head, 1.0E-9 * std::abs(head));
  }
}

// The whole chain on a soil profile: clay over clay, a driven pile whose
// head stands 24 in above the ground. The solution meets the head
// displacement, the tip takes the load of its q-w curve, the load falls
// down the shaft and stays constant above the ground.
TEST_F(AxSolv, CurvesAndSolutionOfAPile) {
  test::setAxSoil({AxLayer{1, 24.0, 240.0, 0.03, 5.0, 0.0, 0.02}, AxLayer{2, 240.0, 1200.0, 0.035, 12.0, 0.0, 0.005}});
  test::setAxPile(PTYPE_DRIVEN, 12.0, 113.1, 29.0E6, 600.0, 50, 0.0, 24.0);
  AXTZ.AXHMOV(1, 1) = AXTZ.AXTMOV(1, 1) = -2.0;
  AXTZ.AXHMOV(1, 3) = AXTZ.AXTMOV(1, 3) = 2.0;
  const double d = 0.3;
  TZPILE(1, 1, d, st, c.TZT, c.TZZ, c.TZMAX, c.TZPHI, c.AETAB, c.AEDEP, c.TZNPT, c.TZDEP);
  QWPILE(1, 1, d, st, c.TZT, c.TZZ, c.TZMAX, c.TZPHI, c.AETAB, c.AEDEP, c.TZDEP, c.QWQ, c.QWW);
  ASSERT_EQ(st, 0);
  nqw = NQWPT;
  RUNCTL.KPILST = 0;
  solve(d);
  EXPECT_EQ(RUNCTL.KPILST, 0);
  EXPECT_NEAR(mov(4), d, 1.0E-4 * d);
  // Tip: Q = Qmax sqrt(k / 8) at w = k D E50, linear between.
  const int n = 50;
  const double s = mov(n + 4);
  const double qmax = 9.0 * 12.0 * 113.1;
  const double w1 = 12.0 * 0.005;
  const int k = static_cast<int>(s / w1);
  ASSERT_LT(k, 7);
  const double q0 = qmax * std::sqrt(k / 8.0), q1 = qmax * std::sqrt((k + 1) / 8.0);
  EXPECT_NEAR(load(n + 4), q0 + (q1 - q0) * (s - k * w1) / w1, 1e-6 * qmax);
  for (int slot = 5; slot <= n + 4; ++slot) EXPECT_LE(load(slot), load(slot - 1));
  EXPECT_GT(load(4), load(n + 4));
  // Nodes 1 to 3 lie at or above the ground (X = 0, 12, 24).
  EXPECT_DOUBLE_EQ(load(5), load(4));
  EXPECT_DOUBLE_EQ(load(6), load(4));
  EXPECT_LT(load(7), load(6));
}

}  // namespace
}  // namespace drelm
