#include "cap/capnewton.h"

#include <algorithm>

#include "cap/capprogress.h"
#include "cap/caplog.h"
#include "cap/capwarn.h"
#include "model/model.h"
#include "model/pilework.h"
#include "numeric/matrix.h"

namespace drelm {

template <int N>
StepIteration<N>::StepIteration(CapModel<N>& m, CapPass<N>& pass, std::int32_t& istat)
    : model(m), traits(m.traits), p(pass), it(pass.iterate), ISTAT(istat), outcome(m.traits.torsion) {}

template <int N>
StepOutcome StepIteration<N>::run(const LoadStep& ls, const StepSettings& s) {
  set = s;
  double Ub[N];
  std::copy(it.U, it.U + N, Ub);
  model.stepTotal(it.U, p.Ua, it.Us);
  std::fill(p.point.sStep, p.point.sStep + 2 * N, 0.0);
  it.b = 0;
  listed = 0;
  factorsSwung = pressed = false;
  std::fill(returned, returned + CYCLE_LONGEST - 1, false);
  p.best.start();
  model.beginStep(set);
  const Next n = plainNewton(ls);
  if (n == Next::Exhausted && !traits.pod) return fallback(ls, Ub);
  return outcomeOf(n);
}

template <int N>
typename StepIteration<N>::Next StepIteration<N>::plainNewton(const LoadStep& ls) {
  for (;;) {
    const Next o = newtonIteration(ls);
    if (o != Next::Continue) return o;
  }
}

template <int N>
typename StepIteration<N>::Next StepIteration<N>::newtonIteration(const LoadStep& ls) {
  ++it.b;
  outcome.clear();
  model.progress(ls.n, ls.TCUR, it.b);
  if (runEnds(ISTAT)) return Next::Ended;
  if (set.workSpent()) return Next::Failed;
  // A pile that did not close laterally or converge axially fails the step.
  if (const StepOutcome e = model.newtonState(ls.TCUR, it.U, it.F, it.R, it.K, it.b); e != StepOutcome::Done)
    return next(e);
  dumpRows(traits.line, "SS", it.K, N);
  std::copy(it.K, it.K + N * N, it.Kraw);
  if (!traits.pod) p.best.offer(it.U, it.Us, it.R, model.load(), it.Kraw);
  if (it.b == 1) symmetrise(it.K, N);
  if (!increment()) {
    warnSingular(traits.singularLines, set.singularWarned);
    return Next::Exhausted;
  }
  for (int i = 0; i < N; ++i) {
    it.U[i] += it.dU[i];
    it.Us[i] += it.dU[i];
  }
  dumpIncrement();
  list(it.dU);
  // An iterate beyond the piles is no state of the model: plain Newton is
  // through at once, as at its limit, and the fallback counts on from there
  // (with a point of definition, which has none, the step has failed there;
  // plain Newton overshoots, so that says nothing of where the step's root
  // lies, and the stepping may still make its last attempt).
  if (traits.convergence.beyond(it.U)) {
    it.b = std::max(it.b, set.newtonLimit + 1);
    if (traits.pod) logAtPileLength(false);
    return Next::Exhausted;
  }
  // A state that settled is accepted only where it balances the load:
  // Newton swinging across the solution of a small load, or running off
  // past the piles' capacity, passes the increment tests with a wrong state,
  // which the fallback mends or the halving takes.
  if (traits.convergence.newtonSettled(it.b, it.dU, it.Us)) {
    const StepOutcome balance = traits.pod ? StepOutcome::Done : model.balancedAt(it.U);
    if (balance != StepOutcome::Failed) return next(balance);
    p.best.settled = true;
    return Next::Exhausted;
  }
  // Plain Newton caught in a swing would go on so to its limit: it is
  // through as at its limit, and the fallback counts on from there.
  if (caughtInCycle()) {
    it.b = std::max(it.b, set.newtonLimit + 1);
    return Next::Exhausted;
  }
  return it.b > set.newtonLimit ? Next::Exhausted : Next::Continue;
}

// Plain Newton swings back and forth: the iterate has come back to that of
// two iterations before, within CYCLE_RETURN of the increment that brought
// it there, an increment too large ever to settle. Newton's map sends each
// of the two iterates to the other, across a jump of the piles' forces or
// between the senses of the factors of closely spaced piles that follow the
// cap (the factors of each moving the cap the other way), and would swing
// so to its limit. Or it goes round three or more iterates (up to
// CYCLE_LONGEST): back to that of as many iterations before, as the
// iterate before it was too, so that a wandering iterate that happens to
// pass near an earlier one is not taken for a cycle. A converging iteration
// never comes back so: its increments shrink, and the way back to an
// earlier iterate is about the first increment since.
template <int N>
bool StepIteration<N>::caughtInCycle() {
  bool cycle = false;
  const bool settles = traits.convergence.newtonSettled(std::max(it.b, LATE_ITERATIONS + 1), it.dU, it.Us);
  for (int k = 2; k <= CYCLE_LONGEST; ++k) {
    // The iterate k iterations back is one of this step's.
    const bool returns = !settles && it.b > k && returnsTo(it.U, back[k - 1], it.dU);
    const bool round = returns && (k == 2 || returned[k - 2]);
    returned[k - 2] = returns;
    if (!round || cycle) continue;
    cycle = true;
    if (k > 2) continue;
    std::copy(&back[0][0], &back[0][0] + 2 * N, &swungAt[0][0]);
    factorsSwung = model.factorsSwing(it.U, back[0]);
  }
  for (int k = CYCLE_LONGEST - 1; k > 0; --k) std::copy(back[k - 1], back[k - 1] + N, back[k]);
  std::copy(it.U, it.U + N, back[0]);
  return cycle;
}

// The fallback after plain Newton swung between the senses of the factors:
// its full Newton step d from U crosses the jump of the factors and ends
// (at Un) where plain Newton swung to, within CYCLE_RETURN of the step.
// Each sense's factors lead into the other's, as they did there: no state
// of either balances the load, and the search would only creep up to the
// jump.
template <int N>
bool StepIteration<N>::backInCycle(const double* d, const double* Un) const {
  if (!factorsSwung || !model.factorsSwing(it.U, Un)) return false;
  return returnsTo(Un, swungAt[0], d) || returnsTo(Un, swungAt[1], d);
}

// The iterate AT is back at TO: within CYCLE_RETURN of the step D that
// swung it, in the translations and in the rotations.
template <int N>
bool StepIteration<N>::returnsTo(const double* at, const double* to, const double* d) const {
  double e[N];
  for (int i = 0; i < N; ++i) e[i] = at[i] - to[i];
  const CapNorms off = traits.convergence.norms(e, at), step = traits.convergence.norms(d, at);
  return off.incD <= CYCLE_RETURN * step.incD && off.incR <= CYCLE_RETURN * step.incR;
}

// The Newton increment dU: false where the tangent is singular.
template <int N>
bool StepIteration<N>::increment() {
  if (traits.pod) return model.pointIncrement(it.b, it.K, it.R, it.F, it.U, p.point, it.dU);
  return model.solve(it.K, it.R, it.dU);
}

template <int N>
void StepIteration<N>::dumpIncrement() const {
  if (!traits.pod) dumpCapVectors(traits.line, N, it.dU, it.R, it.Us, it.U, model.load(), it.F);
  else dumpPointVectors(traits.line, N, p.point.s, p.point.rhs, p.point.aux, p.point.sStep, p.point.sPass,
                        traits.SIGN);
}

// Plain Newton ran out of iterations, met a singular tangent or settled on
// a state not in balance: before the step is halved, Newton with a line
// search from the start of the step Ub. A fallback that fails leaves the
// outcome of plain Newton.
template <int N>
StepOutcome StepIteration<N>::fallback(const LoadStep& ls, const double* Ub) {
  std::copy(Ub, Ub + N, it.U);
  RunOutcome before(traits.torsion);
  before.save();
  const StepOutcome o = search(ls);
  if (o != StepOutcome::Failed) return o;
  before.restore();
  if (!p.best.balanced()) return StepOutcome::Failed;
  return takeBest(ls, before);
}

// Both swung across a jump of the piles' forces: a state they passed that
// balances the load is the step's, with its warnings.
template <int N>
StepOutcome StepIteration<N>::takeBest(const LoadStep& ls, const RunOutcome& before) {
  double move[N];
  std::copy(it.U, it.U + N, move);
  model.fromBest(p.best, p.Ua, it.U, it.Us);
  std::copy(p.best.K, p.best.K + N * N, it.Kraw);
  outcome.clear();
  const StepOutcome e = model.residual(ls.TCUR, it.U, it.F, it.R, ResidualUse::Accepted);
  if (e == StepOutcome::Failed) before.restore();
  // The search's last iteration found no step to take and is counted all
  // the same: the log lists it with the move to the state taken, so that
  // its last line is the count the reports give.
  if (e == StepOutcome::Done && listed < it.b) {
    for (int i = 0; i < N; ++i) move[i] = it.U[i] - move[i];
    list(move);
  }
  return e;
}

// Newton with a line search from U, the start of the step, until the full
// Newton step is within the tolerances, for at most the settings'
// searchLimit iterations and while it makes progress.
template <int N>
StepOutcome StepIteration<N>::search(const LoadStep& ls) {
  model.stepTotal(it.U, p.Ua, it.Us);
  logSearch();
  SearchProgress progress;
  progress.span = set.searchSpan;
  progress.balanced = set.searchBalance;
  for (int n = 0;; ++n) {
    const Next o = searchIteration(ls, n, progress);
    if (o != Next::Continue) return outcomeOf(o);
  }
}

template <int N>
typename StepIteration<N>::Next StepIteration<N>::searchIteration(const LoadStep& ls, int n,
                                                                  SearchProgress& progress) {
  outcome.clear();
  model.progress(ls.n, ls.TCUR, it.b + 1);
  if (runEnds(ISTAT)) return Next::Ended;
  if (set.workSpent()) return Next::Failed;
  if (const StepOutcome e = model.residual(ls.TCUR, it.U, it.F, it.R, ResidualUse::Iteration);
      e != StepOutcome::Done)
    return next(e);
  ++it.b;
  if (const StepOutcome e = model.searchTangent(it.U, it.K, it.b); e != StepOutcome::Done) return next(e);
  dumpRows(traits.line, "SS", it.K, N);
  std::copy(it.K, it.K + N * N, it.Kraw);
  p.best.offer(it.U, it.Us, it.R, model.load(), it.Kraw);
  // A singular tangent leaves the diagonal step to the line search.
  double d[N] = {};
  if (model.solve(it.K, it.R, d)) {
    const Next o = fullStep(ls, n, d);
    if (o != Next::Continue) return o;
  }
  if (n >= set.searchLimit) return Next::Failed;
  return lineStep(ls, d, progress);
}

// The full Newton step d is taken where it has settled and balances the
// load; the force sum of the accepted state gives its warnings, as the last
// step of plain Newton does.
template <int N>
typename StepIteration<N>::Next StepIteration<N>::fullStep(const LoadStep& ls, int n, const double* d) {
  const CapConvergence& test = traits.convergence;
  double Un[N];
  for (int i = 0; i < N; ++i) Un[i] = it.U[i] + d[i];
  // A full step beyond the piles has settled on no state of the model.
  const bool settled = test.searchSettled(n, it.b, d, it.U, it.Us) && !test.beyond(Un);
  // A step that has not settled is not judged on its balance.
  const StepOutcome balance = settled ? model.balancedAt(Un) : StepOutcome::Failed;
  // In a last attempt a Newton step at round-off counts as settled too
  // (where the stepping converges, its steps stay as they were).
  p.best.settled = p.best.settled || settled || (set.roundoffSettles && test.roundoffSettled(n, it.b, d, it.U, it.Us));
  if (balance == StepOutcome::Ended) return Next::Ended;
  if (balance == StepOutcome::Failed) return backInCycle(d, Un) ? Next::Failed : Next::Continue;
  outcome.clear();
  if (const StepOutcome e = model.residual(ls.TCUR, it.U, it.F, it.R, ResidualUse::Accepted); e != StepOutcome::Done)
    return next(e);
  for (int i = 0; i < N; ++i) {
    it.U[i] += d[i];
    it.Us[i] += d[i];
  }
  dumpCapVectors(traits.line, N, d, it.R, it.Us, it.U, model.load(), it.F);
  // The accepted step is an iteration of the step like any other: the log
  // lists it, so that its last line is the count the reports give.
  list(d);
  return Next::Done;
}

// A fraction of the Newton step d along which the residual about vanishes.
template <int N>
typename StepIteration<N>::Next StepIteration<N>::lineStep(const LoadStep& ls, double* d,
                                                           SearchProgress& progress) {
  double g0 = 0.0;
  bool ended = false;    // a trial ended the run
  bool refused = false;  // a trial lay beyond the piles
  // Where a diagonal step replaces d, the held residual (round-off) has none.
  double R[N];
  std::copy(it.R, it.R + N, R);
  traits.mirror.zeroHeld(R);
  const double t = searchAlong(N, traits.SIGN, it.Kraw, it.U, d, R, [&](const double* Ut, double* Rt) {
    // A trial beyond the piles is no state of the model: it is not
    // evaluated, and counts as beyond the root.
    if (traits.convergence.beyond(Ut)) {
      refused = true;
      return false;
    }
    double Ft[N];
    const StepOutcome o = model.residual(ls.TCUR, Ut, Ft, Rt, ResidualUse::Trial);
    ended = ended || o == StepOutcome::Ended;
    RUNCTL.KPILST = KPIL_SOUND;
    return o == StepOutcome::Done;
  }, g0);
  if (ended) return Next::Ended;
  if (!(t > 0.0) || progress.stalled(g0, imbalance(it.R, model.load(), N))) {
    // Pressed against the length of the piles, the search can go no farther.
    pressed = refused;
    if (pressed) logAtPileLength();
    return Next::Failed;
  }
  for (int i = 0; i < N; ++i) {
    it.dU[i] = t * d[i];
    it.U[i] += it.dU[i];
    it.Us[i] += it.dU[i];
  }
  dumpCapVectors(traits.line, N, it.dU, it.R, it.Us, it.U, model.load(), it.F);
  list(it.dU);
  return Next::Continue;
}

template <int N>
void StepIteration<N>::list(const double* d) {
  model.logIteration(it.b, d, it.Us);
  listed = it.b;
}

template class StepIteration<3>;
template class StepIteration<6>;

}  // namespace drelm
