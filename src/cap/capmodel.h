// What the space and the plane cap models supply to the one cap solver:
// what the model is (its traits) and the rules of the step in hand, then in
// three groups the system (the force of the piles and the cap at a
// displacement, the tangent, the solve of a Newton step), how the states of
// a step are formed and kept, and the records of the solution (progress and
// log). The test of convergence is capconverge's, on the model's norms. N is
// the number of cap degrees of freedom (6 space, 3 plane).
#pragma once

#include <algorithm>
#include <cstdint>

#include "cap/capstate.h"
#include "cap/capconverge.h"
#include "cap/capmirror.h"
#include "cap/caplog.h"
#include "cap/caplast.h"
#include "cap/pod.h"
#include "cap/stepoutcome.h"
#include "numeric/loadstep.h"

namespace drelm {

// The outcome of an evaluation that came out OK or not, the run's status
// ISTAT first.
inline StepOutcome evaluated(bool ok, std::int32_t ISTAT) {
  return ISTAT != 0 ? StepOutcome::Ended : ok ? StepOutcome::Done : StepOutcome::Failed;
}

// The use of a residual: a trial point of the line search (nothing of it is
// kept), an iteration of the fallback, or a state accepted (with its
// capacity warnings, and what the report keeps of it).
enum class ResidualUse { Trial, Iteration, Accepted };

// What a model is, fixed when it is made.
struct CapTraits {
  // +1 where R = P - F and K = dF/dU (plane), -1 where R = -(P + F) (space).
  double SIGN;
  // Displacements or loads given at a point of definition.
  bool pod;
  // The line of the iteration dump.
  DumpLine line;
  // Empty log lines before the warning of a singular matrix.
  int singularLines;
  // The counters of the run's outcome the model resets (torsion or not).
  bool torsion;
  // The test of convergence, on the model's norms.
  CapConvergence convergence;
  // The components the mirror planes of the pass hold at 0 (none where the
  // group or its load is not symmetric): its Newton steps move only the
  // others.
  CapMirror mirror;
};

// What the model's evaluations follow in the step in hand, as the step's
// settings give them: the rule of the group factors and the closure of the
// piles' solutions.
struct StepRules {
  FactorRule factors = FactorRule::Follow;
  PileClosure closure;
};

template <int N>
class CapModel {
 public:
  virtual ~CapModel() = default;

  // What the model is.
  const CapTraits traits;
  // The rules of the step in hand; after the stepping, the closure of the
  // report.
  StepRules step;

  // A step begins with the settings S: the model takes the rule of its
  // factors and the closure of its piles, then resets what it keeps.
  void beginStep(const StepSettings& s) {
    step = {s.factors, s.closure};
    stepBegins();
  }
  // Resets of the model at the start of a step.
  virtual void stepBegins() {}

  // The system the solver iterates on.
  //
  // The force F with its capacity warnings, the residual R and the tangent
  // K at U of the step at T, and the dump line that opens iteration B.
  virtual StepOutcome newtonState(double T, const double* U, double* F, double* R, double* K, std::int32_t b) = 0;
  // The residual Rt at Ut of the step at T (Ft the force).
  virtual StepOutcome residual(double T, const double* Ut, double* Ft, double* Rt, ResidualUse use) = 0;
  // The tangent K at U in the fallback, and the dump line of iteration B.
  virtual StepOutcome searchTangent(const double* U, double* K, std::int32_t b) = 0;
  // Whether the state Ut about to be accepted balances the load of the
  // step: done where it does, failed where it does not (or a pile failed
  // there), ended where the run stops (ISTAT). The outcome word of its force
  // sum is left as it was.
  virtual StepOutcome balancedAt(const double* Ut) = 0;
  // The Newton step d = K^-1 R: false (d untouched) when K is singular.
  virtual bool solve(const double* K, const double* R, double* d) const = 0;
  // The load of the current step (as the last evaluation set it).
  virtual const double* load() const = 0;
  // The Newton increment dU with a point of definition, through its
  // bordered system: false when singular. Only a model that takes a point
  // of definition supplies it.
  virtual bool pointIncrement(std::int32_t, double*, const double*, const double*, const double*, PointSystem<N>&,
                              double*) {
    return false;
  }

  // How the states of a step are formed, kept as the models form them for
  // the last digits of their reports. By default the state is taken whole.
  //
  // The step total Us at the start of a step from U (the accepted state Ua,
  // or the state the held factors found): it counts from the accepted state.
  void stepTotal(const double* U, const double* Ua, double* Us) const {
    for (int i = 0; i < N; ++i) Us[i] = U[i] - Ua[i];
  }
  // The state U, Us of the step taken from the best state of its iterations.
  virtual void fromBest(const BestState<N>& best, const double* /*Ua*/, double* U, double* Us) const {
    std::copy(best.U, best.U + N, U);
    std::copy(best.Us, best.Us + N, Us);
  }
  // The state U, Us of a step accepted into Ua (and U).
  virtual void acceptState(double* U, const double* /*Us*/, double* Ua) const { std::copy(U, U + N, Ua); }
  // The force the report keeps of an accepted step (F the force sum).
  virtual double* keptForce(double* F) { return F; }
  // A step was accepted: what the model keeps of it for the report.
  virtual void keepAccepted() {}
  // The step solved again from the state the held factors found converged
  // at U: the factors of that state.
  virtual void factorsOf(const double*) {}
  // The factors of closely spaced piles follow the cap, for senses of its
  // sway that differ at the displacements A and B.
  virtual bool factorsSwing(const double* /*A*/, const double* /*B*/) const { return false; }
  // The stepping gives up at the step of ls: the pass makes a last attempt.
  virtual bool lastAttemptDue(const LoadStep&) const { return false; }

  // The records of the solution: none by default.
  //
  // The progress record of an iteration B of the step N at the fraction T.
  virtual void progress(std::int32_t, double, std::int32_t) {}
  // The log line of iteration B.
  virtual void logIteration(std::int32_t, const double*, const double*) const {}
  // After each step, and when the stepping ends.
  virtual void stepEnds(const LoadStep&, std::int32_t) {}
  virtual void steppingEnds(const LoadStep&, std::int32_t) {}

 protected:
  explicit CapModel(const CapTraits& t) : traits(t) {}
};

}  // namespace drelm
