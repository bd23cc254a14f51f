// The last attempt of a pass: where the stepping would give up, it steps on
// from the last accepted step with the piles closing on their own
// deflections, within a work budget of its own.
#pragma once

#include <algorithm>
#include <cstdint>

#include "cap/capshared.h"
#include "cap/capsearch.h"
#include "cap/stepoutcome.h"
#include "numeric/loadstep.h"

namespace drelm {

// The log line of the last attempt of a pass; HELD: the factors of closely
// spaced piles are held at those of a cap moving along the load;
// PATIENT: its fallback runs on while it makes progress.
void logLastAttempt(bool HELD, bool PATIENT = false);
// The log line of a step solved again, from the state the held factors
// found, with factors that follow the cap.
void logFollowingFactors();
// A last attempt ends when the iterations of its lateral pile solutions
// since it began pass LAST_WORK times those of the stepping before it, or
// LAST_WORK_FLOOR where that is more (checked before each of its
// iterations): where it finds nothing it would repeat the whole stepping on
// a closure that costs far more, for a case that fails anyway. The steps it
// accepts do not renew the budget (they bring it nearer the full load and
// are kept), so a pass that fails takes at most 1 + LAST_WORK times the
// work of its stepping, or that work and the floor. The floor leaves an
// attempt after a stepping that gave up soon the room to take its steps (a
// torque alone on a symmetric group of nine piles takes some 300,000
// iterations for them).
constexpr std::int64_t LAST_WORK = 2;
constexpr std::int64_t LAST_WORK_FLOOR = 400000;
// The work budget of a last attempt, from the lateral iterations of the
// pass until it begins.
struct LastWork {
  std::int64_t start = 0, budget = 0;
  // The attempt begins; PASS: the work when the pass began.
  void begin(std::int64_t pass);
  // True when the attempt has spent its budget (logged once).
  bool spent();
  bool logged = false;
};
// The stepping ends at once with a step that failed, the warning as in
// failStep.
void endStepping(LoadStep& ls, std::int32_t ENDING);
// Plain Newton iterations of a step in a last attempt, at most, before its
// fallback: where plain Newton converges there it mostly takes a handful;
// where it swings about a small load it ran to the iteration limit at every
// step, on the attempt's dearer closure, and spent the attempt's work before
// the fallback, which converges there in a few iterations, was tried.
constexpr std::int32_t LAST_NEWTON = 10;
// Closure of the lateral pile solutions in the last attempt of a pass,
// relative to their largest deflection.
constexpr double LAST_CLOSURE = 1.0E-6;

// The factors of closely spaced piles in a step: following the cap (the
// ordinary rule), held at those of a cap moving along the load, or following
// the cap again from the state the held factors found (the state is judged
// with its own factors).
enum class FactorRule { Follow, Held, SolvedAgain };

// The last attempt of a pass, from its last accepted step, on a force of the
// piles that is a continuous function of the cap displacement (a torque on a
// symmetric group breaks it in two ways; a state that balances is there to
// be found):
// - factors of closely spaced piles that follow the cap's translation jump
//   where its direction changes; they are held at those of a cap moving
//   along the load while the iterations find a balance, and from the state
//   found the step is solved again with factors that follow the cap: the
//   state a step reports has the factors of its own translation, or the
//   step did not converge;
// - a lateral pile solution whose deflections are near its tolerance closes
//   after one or two iterations by chance; it closes on a change small
//   beside its deflection (LAST_CLOSURE);
// - its fallback runs on while it makes progress;
// - it ends when its pile solutions have spent its work (LastWork).
// The closure of the pile solutions goes back to the ordinary one when the
// pass ends, or where the attempt took no step, before the report.
class LastAttempt {
 public:
  // HOLDS: the factors follow the cap, and are held while it finds a balance.
  explicit LastAttempt(bool HOLDS) : holds(HOLDS) {}
  ~LastAttempt();
  LastAttempt(const LastAttempt&) = delete;
  LastAttempt& operator=(const LastAttempt&) = delete;

  // The pass begins: the work of its stepping counts from here.
  void passBegins();
  bool active() const { return on; }
  bool held() const { return holding; }
  FactorRule factors() const;
  // The stepping gave up: the attempt begins, keeping the outcome of the
  // give-up and its capacity warnings.
  void begin();
  // Before each iteration: true when the attempt has spent its work.
  bool budgetSpent();
  // The plain Newton iterations of a step, of MAXITC: at most LAST_NEWTON
  // in the attempt.
  std::int32_t newtonLimit(std::int32_t MAXITC) const { return on ? std::min(MAXITC, LAST_NEWTON) : MAXITC; }
  // The work has been spent: the stepping ends at once.
  bool spent() const { return exhausted; }
  // The outcome the stepping ends with: that of the give-up where the
  // attempt took no step, else OUTCOME (that of the step).
  std::int32_t ending(std::int32_t outcome) const;
  // A step was accepted (in the attempt or before it).
  void stepAccepted();
  // The held factors found a balance: the step solved again by ITERATE
  // with factors that follow the cap.
  template <class Iterate>
  StepOutcome solveAgain(Iterate iterate) {
    holding = false;
    following = true;
    logFollowingFactors();
    const StepOutcome o = iterate();
    holding = true;
    following = false;
    return o;
  }
  // The stepping has ended: an attempt that took no step leaves the outcome
  // of the give-up, and the ordinary closure for the report.
  void steppingEnds();

 private:
  bool holds;
  bool on = false, holding = false, following = false, acceptedLast = false, exhausted = false;
  std::int64_t passWork = 0;
  LastWork work;
  std::int32_t gaveUp = 0;   // the outcome of the give-up
  StepWarnings gaveUpWarnings;  // and its capacity warnings
};

}  // namespace drelm
