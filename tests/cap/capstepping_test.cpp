// The stepping of the load on scripted step outcomes: halving, the step to
// the full load, the last attempt resumed from the last accepted step, and
// the give-up (by halving or by the attempt's work).
#include "cap/capstepping.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/model.h"
#include "model/pilework.h"
#include "model/tables.h"

namespace drelm {
namespace {

using O = StepOutcome;

// A pass whose steps end as the script says; it records the fraction of
// each step it is asked to solve, and whether its piles close tightly (the
// last attempt's settings). SPACE: the last attempt is due where the
// next halving would end the stepping (space); else where the step to the
// full load failed (plane). A step marked Spent runs the attempt's work
// out before it fails.
struct ScriptedPass final : SteppedPass {
  enum Kind { C, F, Spent, Ended };
  std::vector<Kind> script;
  bool space = true;
  LastAttempt* last = nullptr;
  std::size_t next = 0;
  std::vector<double> fractions;
  std::vector<bool> tight;
  int accepted = 0, rejected = 0;

  O solveStep(const LoadStep& ls) override {
    fractions.push_back(ls.TCUR);
    tight.push_back(last->settings().closure.tight());
    const Kind k = next < script.size() ? script[next++] : F;
    if (k == Ended) return O::Ended;
    if (k == Spent) {
      PILEWORK.LATIT(1) += 1000000000;
      EXPECT_TRUE(last->settings().workSpent());
      return O::Failed;
    }
    return k == C ? O::Done : O::Failed;
  }
  void accept() override { ++accepted; }
  void reject() override { ++rejected; }
  bool lastAttemptDue(const LoadStep& ls) const override { return space ? ls.lastHalving() : ls.wholeTried; }
};

TEST(CapStepping, ScriptedSequences) {
  using K = ScriptedPass::Kind;
  constexpr bool T = true, O = false;  // the step's piles close tightly, or as ordinary
  // The smallest increment: below the first, or the first itself (no step
  // can be halved).
  constexpr double HALVES = 0.1, FLOOR = 0.25;
  const struct {
    const char* what;
    bool space;
    std::vector<K> script;
    std::vector<double> fractions;
    std::vector<bool> tight;
    bool runGoesOn, lastBegan;
    double Tp;
    bool stoppedEarly;
    double smallest = HALVES;
  } cases[] = {
      {"every step converges", true, {K::C, K::C, K::C, K::C}, {0.25, 0.5, 0.75, 1.0}, {O, O, O, O}, true, false,
       1.0, false},
      {"a failed step is halved, then the stepping goes on", true,
       {K::C, K::F, K::C, K::C, K::C, K::C, K::C, K::C},
       {0.25, 0.5, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0}, {O, O, O, O, O, O, O, O}, true, false, 1.0, false},
      // The next halving would end the stepping: the last attempt resumes
      // from 0.25 with the first increment, halves, tries the rest of the
      // load in one step, and gives up at 0.5. The stepping had halved a
      // step: its settings failed, and the attempt keeps its own.
      {"space: the last attempt, then the give-up", true,
       {K::C, K::F, K::F, K::C, K::F, K::F, K::F},
       {0.25, 0.5, 0.375, 0.5, 0.75, 0.625, 1.0}, {O, O, O, T, T, T, T}, true, true, 0.5, true},
      // The first increment is the smallest: the stepping gives up at the
      // first step it fails, 0.5, which the attempt takes; the stepping goes
      // on from there on its own settings.
      {"space: the last attempt takes the step, the stepping goes on", true,
       {K::C, K::F, K::C, K::C, K::C},
       {0.25, 0.5, 0.5, 0.75, 1.0}, {O, O, T, O, O}, true, true, 1.0, false, FLOOR},
      // The stepping carried 0.75 after the attempt handed back, and fails
      // at 1.0: the attempt makes that step again, as it was.
      {"a step that fails after the attempt handed back is made again by it", true,
       {K::C, K::F, K::C, K::C, K::F, K::C},
       {0.25, 0.5, 0.5, 0.75, 1.0, 1.0}, {O, O, T, O, O, T}, true, true, 1.0, false, FLOOR},
      // The stepping fails at once after the attempt handed back: the
      // attempt makes that step again and keeps its settings to the end.
      {"the attempt keeps its settings where the stepping failed at once", true,
       {K::C, K::F, K::C, K::F, K::C, K::C},
       {0.25, 0.5, 0.5, 0.75, 0.75, 1.0}, {O, O, T, O, T, T}, true, true, 1.0, false, FLOOR},
      {"and gives up where it fails that step too", true,
       {K::C, K::F, K::C, K::F, K::F, K::F},
       {0.25, 0.5, 0.5, 0.75, 0.75, 1.0}, {O, O, T, O, T, T}, true, true, 0.5, true, FLOOR},
      // The plane attempt begins once the step to the full load failed.
      {"plane: nothing converges", false, {},
       {0.25, 0.125, 1.0, 0.25, 0.125, 1.0}, {O, O, O, T, T, T}, true, true, 0.0, false},
      {"the attempt's work is spent: the stepping ends at once", true,
       {K::C, K::F, K::F, K::Spent},
       {0.25, 0.5, 0.375, 0.5}, {O, O, O, T}, true, true, 0.25, true},
      {"the run ends", true, {K::C, K::Ended}, {0.25, 0.5}, {O, O}, false, false, 0.25, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearTables();
    CURCTL.DTCUR0 = 0.25;
    CURCTL.DTCMIN = c.smallest;
    CURCTL.MAXITC = 10;
    LastAttempt last(false);
    ScriptedPass pass;
    pass.space = c.space;
    pass.script = c.script;
    pass.last = &last;
    LoadStep ls;
    ASSERT_TRUE(ls.start(CURCTL.DTCUR0, CURCTL.DTCMIN));
    last.passBegins();
    EXPECT_EQ(stepLoad(ls, pass, last), c.runGoesOn);
    EXPECT_EQ(pass.fractions, c.fractions);
    EXPECT_EQ(pass.tight, c.tight);
    EXPECT_EQ(last.active(), c.lastBegan);
    EXPECT_DOUBLE_EQ(ls.Tp, c.Tp);
    if (c.runGoesOn) {
      EXPECT_FALSE(ls.more());
      EXPECT_EQ(ls.stoppedEarly(), c.stoppedEarly);
    }
    int converged = 0;
    for (std::size_t i = 0; i < pass.next && i < c.script.size(); ++i) converged += c.script[i] == K::C;
    EXPECT_EQ(pass.accepted, converged);
  }
  clearTables();
}

// The attempt that took no step ends the pass with the outcome of the
// give-up, and reports with the ordinary closure of the piles; one that
// took a step keeps its own closure for the report, unless the stepping
// it handed back (having given up at its first failure) took a step after
// it. Its steps close the piles tightly; the steps before it and those it
// handed back, on the usual tolerances, the latter within its work.
TEST(CapStepping, LastAttemptLeavesTheOutcomeOfTheGiveUp) {
  clearTables();
  {
    LastAttempt last(true);
    last.passBegins();
    EXPECT_FALSE(last.settings().closure.tight());
    RUNCTL.KPILST = KPIL_LATERAL;
    last.begin();
    EXPECT_EQ(last.settings().factors, FactorRule::Held);
    EXPECT_DOUBLE_EQ(last.settings().closure.relative, LAST_CLOSURE);
    RUNCTL.KPILST = KPIL_SOUND;
    EXPECT_EQ(last.ending(KPIL_SINGULAR), KPIL_LATERAL);
    last.steppingEnds();
    EXPECT_EQ(RUNCTL.KPILST, KPIL_LATERAL);
    EXPECT_FALSE(last.reportClosure().tight());
  }
  {
    LastAttempt last(false);
    last.passBegins();
    last.begin(true);
    EXPECT_EQ(last.settings().factors, FactorRule::Follow);
    last.stepAccepted();
    EXPECT_EQ(last.ending(KPIL_SINGULAR), KPIL_SINGULAR);
    RUNCTL.KPILST = KPIL_AXIAL;
    last.steppingEnds();
    EXPECT_EQ(RUNCTL.KPILST, KPIL_AXIAL);
    EXPECT_DOUBLE_EQ(last.reportClosure().relative, LAST_CLOSURE);
    EXPECT_TRUE(last.handedBack());
    EXPECT_FALSE(last.settings().closure.tight());
    EXPECT_NE(last.settings().work, nullptr);
    last.stepAccepted();
    EXPECT_FALSE(last.reportClosure().tight());
  }
  clearTables();
}

}  // namespace
}  // namespace drelm
