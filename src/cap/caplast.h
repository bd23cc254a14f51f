// The last attempt of a pass: where the stepping would give up, it steps on
// from the last accepted step with the piles closing on their own
// deflections, within a work budget of its own.
#pragma once

#include <cstdint>

#include "cap/capwarn.h"
#include "cap/capsearch.h"
#include "model/pileclosure.h"

namespace drelm {

// The log line of the last attempt of a pass; HELD: the factors of closely
// spaced piles are held at those of a cap moving along the load;
// PATIENT: its fallback runs on while it makes progress.
void logLastAttempt(bool HELD, bool PATIENT = false);
// The log line of a step solved again, from the state the held factors
// found, with factors that follow the cap.
void logFollowingFactors();
// The log line of the attempt handing the stepping back its own settings.
void logHandedBack();
// A last attempt ends when the iterations of its lateral pile solutions
// since it began pass LAST_WORK times those of the stepping before it, or
// LAST_WORK_FLOOR where that is more (checked before each of its
// iterations): where it finds nothing it would repeat the whole stepping on
// a closure that costs far more, for a case that fails anyway. The steps it
// accepts do not renew the budget (they bring it nearer the full load and
// are kept), so a pass that fails takes at most the work of the steps made
// on the stepping's own settings (before the attempt, and where it handed
// them back) and LAST_WORK times the work before it, or the floor. The
// floor leaves an
// attempt after a stepping that gave up soon the room to take its steps (a
// torque alone on a symmetric group of nine piles takes some 300,000
// iterations for them).
constexpr std::int64_t LAST_WORK = 2;
constexpr std::int64_t LAST_WORK_FLOOR = 400000;
// The work budget of a last attempt, from the lateral iterations of the
// pass until it begins. Only the attempt's own iterations spend it: while
// it has handed the stepping back its own settings, their steps are the
// ordinary path's work, which the stepping would have spent without it.
struct LastWork {
  std::int64_t start = 0, budget = 0;
  std::int64_t used = 0;  // spent before the latest hand-back
  bool paused = false;    // the stepping's own settings carry the steps
  bool over = false;      // the budget has been found spent (and logged)
  // The attempt begins; PASS: the work when the pass began.
  void begin(std::int64_t pass);
  // Before each iteration of the attempt: true once it has spent its budget.
  bool spent();
  // The attempt hands the stepping back its own settings, or takes them back.
  void pause();
  void resume();
};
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

// What the iterations of a step are given: the rule of the factors, their
// limits and patience, and in a last attempt the work it may spend. The
// last attempt gives its own (LastAttempt::settings); so does a step solved
// again from the state the held factors found.
struct StepSettings {
  FactorRule factors = FactorRule::Follow;
  std::int32_t newtonLimit = 0;  // plain Newton iterations, at most
  std::int32_t searchLimit = 0;  // iterations of the fallback, at most
  int searchSpan = SEARCH_SPAN;  // its test of progress
  bool searchBalance = false;    // which judges the balance too
  // A Newton step of the fallback at round-off counts as settled too.
  bool roundoffSettles = false;
  // A singular tangent is warned of on the warning unit (else in the
  // runtime log only).
  bool singularWarned = true;
  LastWork* work = nullptr;  // the attempt's work bound (none outside it)
  PileClosure closure;  // of the piles' solutions

  // Before each iteration: the attempt's work is spent.
  bool workSpent() const { return work != nullptr && work->spent(); }
  // The step solved again, from the state held factors found, with factors
  // that follow the cap.
  StepSettings solvedAgain() const {
    StepSettings s = *this;
    s.factors = FactorRule::SolvedAgain;
    return s;
  }
};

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
// Where the stepping gave up at the first step it failed, never having
// halved one (its increment the smallest, and its own settings carried
// every step before), the attempt hands it back its own settings once it
// has taken a step, within the attempt's work: the attempt's closure costs
// several times theirs, and that step (the root of its load in a jump of
// the piles' forces) is seldom followed by another. A step that fails on
// them is made again by the attempt; where they carried no step since it
// handed back, the attempt keeps its own settings to the end. Where the
// stepping had halved steps, its settings are what failed, and the attempt
// keeps its own.
// The report of the pass closes the pile solutions as its last accepted
// step did: as the attempt did where it took that step, else on the usual
// tolerances (reportClosure).
class LastAttempt {
 public:
  // HOLDS: the factors follow the cap, and are held while it finds a balance.
  explicit LastAttempt(bool HOLDS) : holds(HOLDS) {}
  LastAttempt(const LastAttempt&) = delete;
  LastAttempt& operator=(const LastAttempt&) = delete;

  // The pass begins: the work of its stepping counts from here.
  void passBegins();
  bool active() const { return phase != Phase::Idle; }
  // The settings of the iterations of a step: the ordinary ones before the
  // attempt (and, with its work bound, where it handed the stepping back);
  // in it, held factors where it holds them, at most LAST_NEWTON plain
  // Newton iterations, a patient fallback, its work bound and the tight
  // closure of the pile solutions.
  StepSettings settings();
  // The attempt has handed the stepping back its own settings.
  bool handedBack() const { return ordinary; }
  // A step failed on the stepping's own settings after the attempt handed
  // them back: the attempt makes it again, and keeps its settings to the
  // end where they carried no step.
  void takeBack();
  // The stepping gave up: the attempt begins, keeping the outcome of the
  // give-up and its capacity warnings. HANDS_BACK: the stepping gave up at
  // its first failure, never having halved a step.
  void begin(bool HANDS_BACK = false);
  // The work has been spent: the stepping ends at once.
  bool spent() const { return work.over; }
  // The outcome the stepping ends with: that of the give-up where the
  // attempt took no step, else OUTCOME (that of the step).
  std::int32_t ending(std::int32_t outcome) const;
  // A step was accepted (in the attempt or before it).
  void stepAccepted();
  // The stepping has ended: an attempt that took no step leaves the outcome
  // of the give-up.
  void steppingEnds();
  // The closure of the piles' solutions of the report: the attempt's where
  // it took a step, else the ordinary one.
  PileClosure reportClosure() const;

 private:
  // Where the attempt stands: not begun, begun, or it has taken a step.
  enum class Phase { Idle, Trying, Stepped };
  const bool holds;
  Phase phase = Phase::Idle;
  bool ordinary = false;      // its steps are given the stepping's own settings
  bool carried = false;       // they carried a step since it handed them back
  bool keeps = true;          // it keeps its own settings to the end
  bool lastByAttempt = false;  // the last accepted step was one of its own
  std::int64_t passWork = 0;
  LastWork work;
  std::int32_t gaveUp = 0;   // the outcome of the give-up
  StepWarnings gaveUpWarnings;  // and its capacity warnings
};

}  // namespace drelm
