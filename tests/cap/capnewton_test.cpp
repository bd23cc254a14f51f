// The iterations of one step on a known function: three uncoupled springs
// F_i = atan(u_i) loaded by P_i. From far off, plain Newton on atan runs
// away (each step lands farther on the flat of the curve); Newton with a
// line search from the start of the step finds u_i = tan(P_i). Springs
// F_i = sign(u_i) sqrt(|u_i|), infinitely stiff at the origin as a p-y curve
// of soft clay starts, make plain Newton swing about a small load.
#include "cap/capnewton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cap/capplanemath.h"
#include "model/model.h"
#include "model/tables.h"

namespace drelm {
namespace {

void noLine(const char*, const double*, int) {}

class Springs final : public CapModel<3> {
 public:
  explicit Springs(const double* p0)
      : CapModel<3>({.SIGN = 1.0,
                     .pod = false,
                     .line = noLine,
                     .singularLines = 1,
                     .torsion = false,
                     .convergence = CapConvergence(3, CAPNRM2D, CAPMAX2D),
                     .mirror = CapMirror()}) {
    std::copy(p0, p0 + 3, P0);
  }
  double P0[3], P[3] = {};
  int newton = 0, search = 0;
  // The curve of the springs.
  enum class Curve { Atan, Root } curve = Curve::Atan;
  // Where the run is made to end (ISTAT set): nowhere, in the balance check
  // of a settled state, or in a trial of the line search.
  enum class End { Never, Balance, Trial } end = End::Never;
  std::int32_t* ISTAT = nullptr;
  // The farthest a state evaluated moved the head of a pile at the origin.
  double farthest = 0.0;

  StepOutcome newtonState(double T, const double* U, double* F, double* R, double* K, std::int32_t) override {
    ++newton;
    residual(T, U, F, R, ResidualUse::Iteration);
    tangent(U, K);
    return StepOutcome::Done;
  }
  StepOutcome residual(double T, const double* Ut, double* Ft, double* Rt, ResidualUse use) override {
    if (end == End::Trial && use == ResidualUse::Trial) return endRun();
    farthest = std::fmax(farthest, std::hypot(Ut[0], Ut[1]));
    for (int i = 0; i < 3; ++i) {
      P[i] = T * P0[i];
      Ft[i] = force(Ut[i]);
      Rt[i] = P[i] - Ft[i];
    }
    return StepOutcome::Done;
  }
  StepOutcome searchTangent(const double* U, double* K, std::int32_t) override {
    ++search;
    tangent(U, K);
    return StepOutcome::Done;
  }
  StepOutcome balancedAt(const double* Ut) override {
    if (end == End::Balance) return endRun();
    farthest = std::fmax(farthest, std::hypot(Ut[0], Ut[1]));
    double F[3], R[3];
    for (int i = 0; i < 3; ++i) {
      F[i] = force(Ut[i]);
      R[i] = P[i] - F[i];
    }
    return traits.convergence.balanced(R, P) ? StepOutcome::Done : StepOutcome::Failed;
  }
  bool solve(const double* K, const double* R, double* d) const override {
    for (int i = 0; i < 3; ++i)
      if (!(K[4 * i] > 0.0)) return false;
    for (int i = 0; i < 3; ++i) d[i] = R[i] / K[4 * i];
    return true;
  }
  const double* load() const override { return P; }

 private:
  StepOutcome endRun() {
    *ISTAT = 1;
    return StepOutcome::Ended;
  }
  double force(double u) const {
    return curve == Curve::Atan ? std::atan(u) : std::copysign(std::sqrt(std::fabs(u)), u);
  }
  void tangent(const double* U, double* K) const {
    std::fill(K, K + 9, 0.0);
    for (int i = 0; i < 3; ++i)
      K[4 * i] = curve == Curve::Atan ? 1.0 / (1.0 + U[i] * U[i]) : 0.5 / std::sqrt(std::fabs(U[i]));
  }
};

const double P0[3] = {0.3, -0.2, 0.4};

// One step of the springs under LOAD from U = START on tight tolerances,
// the run made to end where END says.
struct SpringStep {
  CapPass<3> pass{false};
  Springs model;
  std::int32_t ISTAT = 0;
  SpringStep(double start, Springs::End end, const double* load = P0) : model(load) {
    clearTables();
    CURCTL.TOLCAP = 1.0E-10;
    CURCTL.MAXITC = 40;
    RUNCTL.IUNITS = 1;
    std::fill(pass.iterate.U, pass.iterate.U + 3, start);
    std::fill(pass.Ua, pass.Ua + 3, start);
    EXPECT_TRUE(pass.ls.start(1.0, 0.0));
    model.end = end;
    model.ISTAT = &ISTAT;
  }
  bool reached = false;  // the step failed at the length of the piles
  StepOutcome run() {
    StepIteration<3> step(model, pass, ISTAT);
    const StepOutcome o = step.run(pass.ls, pass.last.settings());
    reached = step.atPileLength();
    return o;
  }
};

TEST(CapStepIteration, FallbackFindsTheRootWherePlainNewtonRunsAway) {
  const struct {
    const char* what;
    double start;
    bool fallback;
  } cases[] = {
      {"from near the root plain Newton converges", 0.3, false},
      {"from far off plain Newton runs away; the line search finds it", 3.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SpringStep s(c.start, Springs::End::Never);
    EXPECT_EQ(s.run(), StepOutcome::Done);
    EXPECT_EQ(s.ISTAT, 0);
    EXPECT_EQ(s.model.search > 0, c.fallback);
    const StepIterate<3>& it = s.pass.iterate;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(it.U[i], std::tan(P0[i]), 1.0E-9) << i;
    // The step total is the way from the start of the step.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(it.Us[i], it.U[i] - c.start, 1.0E-12) << i;
  }
  clearTables();
}

// A run that ends while a state is judged, in plain Newton, in the fallback
// or in a trial of its line search, ends the step: nothing of it is taken.
TEST(CapStepIteration, RunEndingInABalanceCheckOrATrialEndsTheStep) {
  const struct {
    const char* what;
    double start;
    Springs::End end;
    bool fallback;
  } cases[] = {
      {"balance check of plain Newton", 0.3, Springs::End::Balance, false},
      {"balance check of the fallback", 3.0, Springs::End::Balance, true},
      {"trial of the line search", 3.0, Springs::End::Trial, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SpringStep s(c.start, c.end);
    EXPECT_EQ(s.run(), StepOutcome::Ended);
    EXPECT_EQ(s.ISTAT, 1);
    EXPECT_EQ(s.model.search > 0, c.fallback);
  }
  clearTables();
}

// Springs infinitely stiff at the origin under a load small beside the
// start: each plain Newton step lands about as far on the other side of the
// origin, and would go on swinging so to its limit (40 here). Plain Newton
// is through as soon as its iterate is back where it was two iterations
// before, and the line search from the start of the step finds
// u_i = P_i |P_i|.
TEST(CapStepIteration, SwingEndsPlainNewtonAtOnce) {
  const double small[3] = {1.0E-3, -2.0E-3, 1.5E-3};
  SpringStep s(1.0, Springs::End::Never, small);
  s.model.curve = Springs::Curve::Root;
  EXPECT_EQ(s.run(), StepOutcome::Done);
  EXPECT_EQ(s.model.newton, 3);
  EXPECT_GT(s.model.search, 0);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.pass.iterate.U[i], small[i] * std::fabs(small[i]), 1.0E-12) << i;
  clearTables();
}

// Piles 10 long: a state whose heads (here the one head at the origin) have
// moved farther is none of the model. From far off plain Newton on atan
// lands beyond at its first iterate, and is through there before it is
// evaluated; the line search finds the root, within the piles. A load whose
// root lies beyond the piles (tan 1.5 = 14.1) has no state: plain Newton
// climbs to it and stops at the bound, the line search creeps to the bound
// and stalls, and the step fails there, at the length of the piles (the
// stepping makes no last attempt for it). Neither evaluates a state beyond.
TEST(CapStepIteration, NoStateBeyondThePilesIsEvaluatedOrTaken) {
  const double far[3] = {1.5, 0.0, 0.0};
  const struct {
    const char* what;
    double start;
    const double* load;
    StepOutcome outcome;
    int newton;  // plain Newton's evaluations
  } cases[] = {
      {"from far off, the root within", 3.0, P0, StepOutcome::Done, 1},
      {"the root beyond the piles", 0.0, far, StepOutcome::Failed, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SpringStep s(c.start, Springs::End::Never, c.load);
    RUNCTL.NPILE = 1;
    PILEAR.PROPOFPILE(1) = 1;
    PILEPROP.PLEN(1) = 10.0;
    EXPECT_EQ(s.run(), c.outcome);
    EXPECT_EQ(s.model.newton, c.newton);
    EXPECT_GT(s.model.search, 0);
    EXPECT_LE(s.model.farthest, 10.0);
    EXPECT_EQ(s.reached, c.outcome == StepOutcome::Failed);
    if (c.outcome == StepOutcome::Done) {
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.pass.iterate.U[i], std::tan(P0[i]), 1.0E-9) << i;
    }
    clearTables();
  }
}

}  // namespace
}  // namespace drelm
