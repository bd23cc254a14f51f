// Load stepping: a failed step is halved down to the smallest increment;
// where asked, one step to the full load follows before the stepping ends;
// the step that resumes the pass from its last accepted fraction after the
// halving (or the step to the full load) has run down.
#include "numeric/loadstep.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/model_run.h"

namespace drelm {
namespace {

// The fractions tried after the first step at 0.25 (smallest step 0.01),
// every step failing but those at ACCEPTED, until the stepping ends.
std::vector<double> fractions(bool whole, double accepted) {
  LoadStep ls;
  EXPECT_TRUE(ls.start(0.25, 0.01));
  std::vector<double> tried;
  while (ls.more() && tried.size() < 20) {
    ls.begin();
    tried.push_back(ls.TCUR);
    if (ls.TCUR == accepted) ls.accept();
    else ls.fail(whole);
  }
  return tried;
}

TEST(LoadStepping, HalvingEndsWithOneStepToTheFullLoadWhereAsked) {
  const struct {
    const char* what;
    bool whole;
    double accepted;
    std::vector<double> tried;
  } cases[] = {
      {"halving to the floor", false, -1.0, {0.25, 0.125, 0.0625, 0.03125, 0.015625}},
      {"then the whole load once", true, -1.0, {0.25, 0.125, 0.0625, 0.03125, 0.015625, 1.0}},
      {"the rest of the load from the last accepted step", true, 0.25,
       {0.25, 0.5, 0.375, 0.3125, 0.28125, 0.265625, 1.0}},
  };
  for (const auto& c : cases) EXPECT_EQ(fractions(c.whole, c.accepted), c.tried) << c.what;

  // A whole step that converges completes the pass at the full load.
  LoadStep ls;
  ls.start(0.25, 0.01);
  for (int i = 0; i < 5; ++i) {
    ls.begin();
    ls.fail(true);
  }
  ls.begin();
  EXPECT_EQ(ls.TCUR, 1.0);
  EXPECT_EQ(ls.n, 1);
  ls.accept();
  EXPECT_EQ(ls.Tp, 1.0);
  EXPECT_FALSE(ls.more());
  EXPECT_FALSE(ls.stoppedEarly());
}

TEST(LoadStepping, ResumeStepsOnFromTheLastAcceptedFraction) {
  RUNCONST.EPSLIM = 1.0E-14;
  const struct {
    const char* name;
    int accepted;     // steps of 0.25 accepted before the failures
    double dtcur0;    // first increment handed to resume
    double dtcur;     // the increment resumed with: at most the rest
  } cases[] = {
      {"nothing accepted", 0, 0.25, 0.25},
      {"from 0.5", 2, 0.25, 0.25},
      {"the rest of the load", 3, 0.3, 0.25},
      {"an increment of 0 is one full step", 1, 0.0, 0.75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadStep ls;
    ASSERT_TRUE(ls.start(0.25, 0.05));
    for (int i = 0; i < c.accepted; ++i) {
      ls.begin();
      ls.accept();
    }
    // Halve down to the last halving: 0.125, 0.0625, then below 0.05.
    ls.begin();
    EXPECT_FALSE(ls.lastHalving());
    EXPECT_FALSE(ls.fail());
    ls.begin();
    EXPECT_FALSE(ls.fail());
    ls.begin();
    EXPECT_TRUE(ls.lastHalving());
    ls.resume(c.dtcur0);
    EXPECT_DOUBLE_EQ(ls.Tp, 0.25 * c.accepted);
    EXPECT_DOUBLE_EQ(ls.DTCUR, c.dtcur);
    EXPECT_DOUBLE_EQ(ls.TCUR, ls.Tp + c.dtcur);
    // Halving comes down towards the accepted fraction, never onto it.
    ls.begin();
    EXPECT_FALSE(ls.fail());
    EXPECT_DOUBLE_EQ(ls.TCUR, ls.Tp + 0.5 * c.dtcur);
    ls.begin();
    EXPECT_TRUE(ls.more());
    // The failed steps are not counted: the next one is the step after the
    // accepted ones.
    EXPECT_EQ(ls.n, c.accepted + 1);
  }
}

// A pass resumed after its step to the full load failed halves again and
// ends, once more, with one step to the full load.
TEST(LoadStepping, ResumedAfterTheWholeStepTheHalvingEndsWithItAgain) {
  LoadStep ls;
  ASSERT_TRUE(ls.start(0.25, 0.05));
  ls.begin();
  ls.accept();
  std::vector<double> tried;
  bool resumed = false;
  while (ls.more() && tried.size() < 20) {
    ls.begin();
    tried.push_back(ls.TCUR);
    if (!resumed && ls.wholeTried) {
      resumed = true;
      ls.resume(0.25);
    } else {
      ls.fail(true);
    }
  }
  const std::vector<double> expected = {0.5, 0.375, 0.3125, 1.0, 0.5, 0.375, 0.3125, 1.0};
  EXPECT_EQ(tried, expected);
  EXPECT_DOUBLE_EQ(ls.Tp, 0.25);
  EXPECT_TRUE(ls.stoppedEarly());
  EXPECT_EQ(ls.n, 2);
}

// The increments the stepping takes for the inputs: a first step or a
// smallest step too small for the stepping ever to reach the full load is
// raised, sound ones are taken as given.
TEST(LoadStepping, IncrementsTooSmallToEverReachTheLoadAreRaised) {
  const struct {
    double first, smallest;  // as given
    double takenFirst, takenSmallest;
  } cases[] = {
      {0.25, 0.01, 0.25, 0.01},      // as given
      {1.0, 1.0, 1.0, 1.0},          // one step, no halving
      {0.0, 0.0, 1.0, DTCFLR},       // 0 or less: the whole load, the floor
      {-1.0, 0.5, 1.0, 0.5},
      {1.0E-30, 0.01, 0.01, 0.01},   // below the smallest: raised to it
      {0.25, 0.5, 0.5, 0.5},
      {0.5, 2.0, 1.0, 2.0},          // raised at most to the whole load
      {1.0E-30, 1.0E-30, DTCFLR, DTCFLR},  // both below the floor
      {0.25, 1.0E-6, 0.25, DTCFLR},
      {5.0E-5, 0.0, DTCFLR, DTCFLR},
      {DTCFLR, DTCFLR, DTCFLR, DTCFLR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.smallest));
    EXPECT_EQ(firstStep(c.first, c.smallest), c.takenFirst);
    EXPECT_EQ(stepFloor(c.smallest), c.takenSmallest);
    LoadStep ls;
    ASSERT_TRUE(ls.start(c.first, c.smallest));
    EXPECT_EQ(ls.TCUR, c.takenFirst);
    EXPECT_EQ(ls.DTCUR, c.takenFirst);
    EXPECT_EQ(ls.dtmin, c.takenSmallest);
  }
}

// Every step converging, the stepping reaches the full load in steps that
// each move the fraction on: 1/first steps for a tiny first step and a
// tiny or no smallest step alike, never more than 1/DTCFLR.
TEST(LoadStepping, TinyStepsReachTheFullLoadInBoundedSteps) {
  RUNCONST.EPSLIM = 1.0E-14;
  const struct {
    double first, smallest;
    int steps;
  } cases[] = {
      {1.0E-30, 0.01, 100},
      {1.0E-30, 1.0E-30, 10000},
      {1.0E-30, 0.0, 10000},
      {0.25, 0.01, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.smallest));
    LoadStep ls;
    ASSERT_TRUE(ls.start(c.first, c.smallest));
    double before = 0.0;
    while (ls.more() && ls.n <= 20000) {
      ls.begin();
      ASSERT_GT(ls.TCUR, before);
      before = ls.TCUR;
      ls.accept();
    }
    // The sum of the increments may fall short of 1 by round-off: one step
    // more closes the gap.
    EXPECT_GE(ls.n, c.steps);
    EXPECT_LE(ls.n, c.steps + 1);
    EXPECT_NEAR(ls.Tp, 1.0, 1.0E-12);
  }

  // A step that fails halves down to the floor at most, however small the
  // smallest step given: then one step to the full load, and the end.
  LoadStep ls;
  ASSERT_TRUE(ls.start(0.25, 1.0E-30));
  int failures = 0;
  while (ls.more() && failures < 100) {
    ls.begin();
    ls.fail(true);
    ++failures;
  }
  EXPECT_FALSE(ls.more());
  EXPECT_EQ(failures, 13);  // 0.25 down to 0.25 / 2^11 > 1E-4, then the whole load
  EXPECT_GE(ls.DTCUR, DTCFLR / 2.0);
}

}  // namespace
}  // namespace drelm
