// The one cap solver of the space and the plane models: the stepping of the
// load (capstepping), the iterations of a step (capnewton), the convergence
// test (capconverge), the best state of a step (capstate) and the last
// attempt (caplast) with the settings it gives a step, on what the model
// supplies (capmodel).
#pragma once

#include <algorithm>
#include <cstdint>

#include "cap/caplast.h"
#include "cap/capmodel.h"
#include "cap/capnewton.h"
#include "cap/capstate.h"
#include "cap/capstepping.h"
#include "model/model.h"

namespace drelm {

template <int N>
class CapSolver final : public SteppedPass {
 public:
  CapSolver(CapModel<N>& m, CapPass<N>& pass, std::int32_t& ISTAT) : model(m), p(pass), iteration(m, pass, ISTAT) {}

  // Where the held factors found a balance, the step is solved again from
  // there with factors that follow the cap; the state then found is the
  // step's, with its factors.
  StepOutcome solveStep(const LoadStep& ls) override {
    const StepSettings s = p.last.settings();
    StepOutcome o = iteration.run(ls, s);
    if (o != StepOutcome::Done || s.factors != FactorRule::Held) return o;
    logFollowingFactors();
    o = iteration.run(ls, s.solvedAgain());
    if (o == StepOutcome::Done) model.factorsOf(p.iterate.U);
    return o;
  }
  void accept() override {
    model.acceptState(p.iterate.U, p.iterate.Us, p.Ua);
    p.acc.save(model.keptForce(p.iterate.F), p.iterate.Kraw, p.point.aux, p.iterate.b);
    model.keepAccepted();
  }
  void reject() override { std::copy(p.Ua, p.Ua + N, p.iterate.U); }
  // Where the step failed against the length of the piles, the states its
  // load needs lie beyond them: no closure or holding of the factors brings
  // them within, and the stepping gives up without a last attempt.
  bool lastAttemptDue(const LoadStep& ls) const override {
    return model.lastAttemptDue(ls) && !iteration.atPileLength();
  }
  void stepEnds(const LoadStep& ls) override { model.stepEnds(ls, p.iterate.b); }

 private:
  CapModel<N>& model;
  CapPass<N>& p;
  StepIteration<N> iteration;
};

// The load stepping of a pass, from the start of its stepping to its end
// (the last attempt's outcome in place): false when the run ends (ISTAT).
template <int N>
bool solveCapPass(CapModel<N>& model, CapPass<N>& pass, std::int32_t& ISTAT) {
  if (!pass.ls.start(CURCTL.DTCUR0, CURCTL.DTCMIN)) setSoilMovement(1.0);
  pass.last.passBegins();
  CapSolver<N> solver(model, pass, ISTAT);
  if (!stepLoad(pass.ls, solver, pass.last)) return false;
  model.steppingEnds(pass.ls, pass.iterate.b);
  pass.last.steppingEnds();
  model.step.closure = pass.last.reportClosure();
  return true;
}

}  // namespace drelm
