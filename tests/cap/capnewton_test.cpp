// The iterations of one step on a known function: three uncoupled springs
// F_i = atan(u_i) loaded by P_i. From far off, plain Newton on atan runs
// away (each step lands farther on the flat of the curve); Newton with a
// line search from the start of the step finds u_i = tan(P_i).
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
  // Where the run is made to end (ISTAT set): nowhere, in the balance check
  // of a settled state, or in a trial of the line search.
  enum class End { Never, Balance, Trial } end = End::Never;
  std::int32_t* ISTAT = nullptr;

  StepOutcome newtonState(double T, const double* U, double* F, double* R, double* K, std::int32_t) override {
    ++newton;
    residual(T, U, F, R, ResidualUse::Iteration);
    tangent(U, K);
    return StepOutcome::Done;
  }
  StepOutcome residual(double T, const double* Ut, double* Ft, double* Rt, ResidualUse use) override {
    if (end == End::Trial && use == ResidualUse::Trial) return endRun();
    for (int i = 0; i < 3; ++i) {
      P[i] = T * P0[i];
      Ft[i] = std::atan(Ut[i]);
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
    double F[3], R[3];
    for (int i = 0; i < 3; ++i) {
      F[i] = std::atan(Ut[i]);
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
  static void tangent(const double* U, double* K) {
    std::fill(K, K + 9, 0.0);
    for (int i = 0; i < 3; ++i) K[4 * i] = 1.0 / (1.0 + U[i] * U[i]);
  }
};

const double P0[3] = {0.3, -0.2, 0.4};

// One step of the springs under P0 from U = START on tight tolerances, the
// run made to end where END says.
struct SpringStep {
  CapPass<3> pass{false};
  Springs model{P0};
  std::int32_t ISTAT = 0;
  SpringStep(double start, Springs::End end) {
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
  StepOutcome run() {
    StepIteration<3> step(model, pass, ISTAT);
    return step.run(pass.ls, pass.last.settings());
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

}  // namespace
}  // namespace drelm
