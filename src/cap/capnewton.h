// The iterations of one load step of the cap: plain Newton, and where it
// runs out of iterations, meets a singular tangent or settles on a state out
// of balance, Newton with a line search from the start of the step.
#pragma once

#include <cstdint>

#include "cap/caplast.h"
#include "cap/capmodel.h"
#include "cap/capstate.h"
#include "cap/capsearch.h"
#include "cap/stepoutcome.h"
#include "cap/capwarn.h"
#include "numeric/loadstep.h"

namespace drelm {

// Plain Newton's iterate is back at that of a few iterations before when it
// lies within CYCLE_RETURN of the increment that brought it there.
constexpr double CYCLE_RETURN = 1.0E-3;
// The longest cycle of plain Newton's iterates looked for: back where they
// were two, three or four iterations before.
constexpr int CYCLE_LONGEST = 4;

template <int N>
class StepIteration {
 public:
  StepIteration(CapModel<N>& model, CapPass<N>& pass, std::int32_t& ISTAT);
  // The step of ls from the pass's current state U, with the settings S.
  StepOutcome run(const LoadStep& ls, const StepSettings& s);
  // The step failed against the length of the piles: its line search ended
  // there, the states its load pushed the cap to lying beyond the piles.
  bool atPileLength() const { return pressed; }

 private:
  // An outcome of the step, or the step goes on (Continue), or plain Newton
  // is through without a state (Exhausted: it ran out of iterations, met a
  // singular tangent or settled out of balance; the fallback follows, where
  // the model has no point of definition).
  enum class Next { Done, Failed, Ended, Continue, Exhausted };
  // An outcome (of an evaluation) ends the iteration the same way.
  static Next next(StepOutcome o) {
    return o == StepOutcome::Done ? Next::Done : o == StepOutcome::Ended ? Next::Ended : Next::Failed;
  }
  // The outcome of a step whose iteration ended so: one that ran out failed.
  static StepOutcome outcomeOf(Next n) {
    return n == Next::Done ? StepOutcome::Done : n == Next::Ended ? StepOutcome::Ended : StepOutcome::Failed;
  }
  Next plainNewton(const LoadStep& ls);
  Next newtonIteration(const LoadStep& ls);
  bool caughtInCycle();
  bool backInCycle(const double* d, const double* Un) const;
  bool returnsTo(const double* at, const double* to, const double* d) const;
  bool increment();
  void dumpIncrement() const;
  StepOutcome fallback(const LoadStep& ls, const double* Ub);
  StepOutcome takeBest(const LoadStep& ls, const RunOutcome& before);
  StepOutcome search(const LoadStep& ls);
  Next searchIteration(const LoadStep& ls, int n, SearchProgress& progress);
  Next fullStep(const LoadStep& ls, int n, const double* d);
  Next lineStep(const LoadStep& ls, double* d, SearchProgress& progress);
  // The log lists iteration it.b: the move d it made, to the step's total Us.
  void list(const double* d);

  CapModel<N>& model;
  const CapTraits& traits;  // the model's
  CapPass<N>& p;
  StepIterate<N>& it;  // the pass's iterate
  std::int32_t& ISTAT;
  RunOutcome outcome;
  StepSettings set;  // of the step in hand
  // The iterates of plain Newton back[k] k + 1 iterations back.
  double back[CYCLE_LONGEST][N] = {};
  // The iterate of the last iteration was back at that of k + 2
  // iterations before it (returned[k]).
  bool returned[CYCLE_LONGEST - 1] = {};
  std::int32_t listed = 0;  // the last iteration of the step the log lists
  // The two iterates plain Newton swung between, where it swung between
  // two and their factors of closely spaced piles were taken for opposite
  // senses (factorsSwung).
  double swungAt[2][N] = {};
  bool factorsSwung = false;
  bool pressed = false;  // atPileLength
};

}  // namespace drelm
