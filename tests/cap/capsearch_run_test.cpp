// Whole runs of the fallback of a cap step whose plain Newton iteration
// fails: soft clay, whose p-y curves start with an infinite slope, under a
// small lateral load (plane) and dragged by a moving soil (space and plane).
// Plain Newton swings about the solution there for ever; Newton with a line
// search finds it, with the forces of the piles balancing the load.
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

using namespace test::wholerun;
using Lines = std::vector<std::string>;

const char* const SEARCH_LINE = "     NEWTON ITERATION WITH LINE SEARCH FROM THE START OF THE STEP";

bool has(const Lines& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l == text) return true;
  return false;
}

// What a run reports: the cap displacement, the load at the origin and the
// head forces summed over the piles (PILES identical piles a line). A
// completed case balances its load (FLOOR the force scale of a nil load).
struct Outcome {
  std::string status;
  bool searched = false;
  std::vector<double> U, load, sum;
};

Outcome run(const std::string& input, std::size_t ndof, double piles, double floor = 0.0) {
  Outcome o;
  EXPECT_EQ(runInput(input), 0);
  o.status = test::readLines("run.sta").back();
  EXPECT_TRUE(test::balanced(test::readLines("run.rp2"), 1e-6, floor));
  o.searched = has(test::readLines("run.log"), SEARCH_LINE);
  const auto U = capDisplacements();
  const auto load = capLoads();
  if (U.size() != 1 || load.size() != 1) {
    ADD_FAILURE() << "no single cap result";
    return o;
  }
  o.U = U[0];
  o.load = load[0];
  o.sum.assign(ndof, 0.0);
  for (const auto& top : pileTops()) {
    EXPECT_EQ(top.size(), 2 * ndof + 1);
    for (std::size_t k = 0; k < ndof && ndof + k < top.size(); ++k) o.sum[k] += piles * top[ndof + k];
  }
  return o;
}

// The group: two rows of two 16 in pipes in soft clay, 100 kips
// down and a pound or a few sideways, in quarter steps. In the plane model
// every one of these ended "3 NO CONVERGENCE ON PILE CAP", plain Newton
// swinging between +3E-6 and -3E-6 in. In the space model the swing of
// +-2.5E-8 in passed the looser test after 40 iterations and was reported
// as completed: at 1 lb the shears summed to 14.5 lb, at 5 lb the cap moved
// against the load.
TEST(CapSearch, SmallLateralLoadOnAGroupConverges) {
  const struct {
    const char* input;
    std::size_t ndof;
    double piles;  // piles a line of the pile-top table
    // From 10 lb up the space model's last step converges by plain Newton,
    // on the test of tol_cap = 1E-4 against the step's settlement, with the
    // sway a little short of its balance; the fallback does not run there.
    double swayTolerance10;
  } models[] = {{"plane_small_lateral.inp", 3, 2.0, 1e-6}, {"space_small_lateral.inp", 6, 1.0, 1e-3}};
  for (const auto& m : models) {
    const std::string base = fixture(m.input);
    double last = 0.0;
    for (double H : {1.0, 2.0, 5.0, 10.0, 20.0}) {
      SCOPED_TRACE(std::string(m.input) + ", H = " + std::to_string(H));
      test::ScratchDir dir;
      const Outcome o = run(replaced(base, "100000.0 1.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                     "100000.0 " + std::to_string(H) + " 0.0 0.0 0.0 0.0 0.0 0.0 0.0"),
                            m.ndof, m.piles);
      EXPECT_EQ(o.status, "    1 ANALYSIS COMPLETED");
      EXPECT_TRUE(o.searched);
      ASSERT_EQ(o.U.size(), m.ndof);
      ASSERT_EQ(o.load.size(), m.ndof);
      EXPECT_EQ(o.load[1], H);
      // The piles carry the load: the vertical to 1E-6 of itself, and the
      // horizontal pound to 1E-6 of itself too.
      EXPECT_NEAR(o.sum[0], 100000.0, 1e-6 * 100000.0);
      EXPECT_NEAR(o.sum[1], H, (H < 10.0 ? 1e-6 : m.swayTolerance10) * H);
      // The sway grows with the load, from a few 1E-11 in at one pound.
      EXPECT_GT(o.U[1], last);
      last = o.U[1];
    }
    EXPECT_LT(last, 1e-6);
  }
}

// One fixed-head pile under the cap, the soil moving 0.5 in at the ground
// and nothing 20 ft down. Under no load the cap follows the pile to the
// place where its head carries nothing. Before, these ended with status 3
// or 7 (singular matrix) in both models.
TEST(CapSearch, PileDraggedByMovingSoilFindsItsEquilibrium) {
  const struct {
    const char* input;
    std::size_t ndof;
    std::size_t rotation;  // the cap rotation about the axis out of the plane
  } models[] = {{"space_soilmove_small.inp", 6, 5}, {"plane_soilmove_small.inp", 3, 2}};
  for (double H : {0.0, 100.0, 1000.0}) {
    std::vector<Outcome> both;
    for (const auto& m : models) {
      SCOPED_TRACE(std::string(m.input) + ", H = " + std::to_string(H));
      test::ScratchDir dir;
      const std::string from = "0.0 100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
      const Outcome o = run(replaced(fixture(m.input), from,
                                     "0.0 " + std::to_string(H) + " 0.0 0.0 0.0 0.0 0.0 0.0 0.0"),
                            m.ndof, 1.0, 1000.0);
      EXPECT_EQ(o.status, "    1 ANALYSIS COMPLETED");
      EXPECT_TRUE(o.searched);
      ASSERT_EQ(o.U.size(), m.ndof);
      // The head carries the load and no moment; with no load, nothing to
      // 1E-6 of the kip of the largest case.
      const double scale = std::fmax(H, 1000.0);
      EXPECT_NEAR(o.sum[1], H, 1e-6 * scale);
      EXPECT_NEAR(o.sum[m.rotation], 0.0, 1e-6 * scale * 12.0);
      // Dragged along: the head moves with the soil, the pile leans back.
      EXPECT_GT(o.U[1], 0.5);
      EXPECT_LT(o.U[1], 0.52);
      EXPECT_LT(o.U[m.rotation], -2.0e-3);
      both.push_back({o.status, o.searched, {o.U[1], o.U[m.rotation]}, {}, {}});
    }
    // Space and plane describe the same pile.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NEAR(both[0].U[0], both[1].U[0], 1e-5 * both[1].U[0]) << H;
    EXPECT_NEAR(both[0].U[1], both[1].U[1], 1e-4 * std::fabs(both[1].U[1])) << H;
  }
}

// Pile deflections of the size of the pile tolerance (a fixed pile pulled
// up 0.018 in with a 4.8 kip shear; a group of 12 under 1 lb loads): a pile
// solution closes on that absolute tolerance, so the head forces jump where
// it closes at another iteration, and Newton, plain and with the line
// search, swings across the jump at 25 % of the load with increments of
// 1E-9 in, out of balance by 200 lb. A state the iterations passed that
// balances the load is the step's. Before, the first ended "2 SOLUTION AT
// 23.44 %", the second "3 NO CONVERGENCE ON PILE CAP".
TEST(CapSearch, AStepSwingingAcrossAJumpOfThePileForcesTakesAStateThatBalances) {
  for (const char* input : {"space_uplift_fixed.inp", "space_tiny_load.inp"}) {
    SCOPED_TRACE(input);
    test::ScratchDir dir;
    const Outcome o = run(fixture(input), 6, 1.0);
    EXPECT_EQ(o.status, "    1 ANALYSIS COMPLETED");
  }
}

// Three rows of two pipes in stiff clay under loads of a few pounds: no
// fraction of the load converges (the smaller the fraction, the rougher the
// piles' forces, whose solutions close on an absolute tolerance), and the
// halving ran down to its floor and ended "3 NO CONVERGENCE ON PILE CAP".
// The whole load converges: the halving ends with one step to it.
TEST(CapSearch, SmallLoadsThatNoFractionOfConvergesConvergeWhole) {
  test::ScratchDir dir;
  const Outcome o = run(fixture("plane_small_loads.inp"), 3, 2.0);
  EXPECT_EQ(o.status, "    1 ANALYSIS COMPLETED");
  std::vector<std::string> steps;
  for (const std::string& l : test::readLines("run.log"))
    if (l.rfind("     STEP ", 0) == 0) steps.push_back(l);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), "     STEP     1, TCUR     0.2500, DTCUR     0.2500");
  EXPECT_EQ(steps.back(), "     STEP     1, TCUR     1.0000, DTCUR     1.0000");
  EXPECT_GT(steps.size(), 2u);
}

// Two rows of 40 in pipes in soft clay under loads of one pound: the cap
// moves some 1E-10 in, where the cube-root p-y curves make the rows' forces
// kink at every node whose deflection changes sign. No fraction converges,
// nor the whole load: the line search converges only linearly and stalls,
// which alone would end the case "3 NO CONVERGENCE ON PILE CAP". The last
// attempt lets it run on, with the piles closing on their own deflections.
TEST(CapSearch, PoundLoadsOnSoftClayConvergeInTheLastAttempt) {
  test::ScratchDir dir;
  const Outcome o = run(fixture("plane_pound_loads.inp"), 3, 1.0);
  EXPECT_EQ(o.status, "    1 ANALYSIS COMPLETED");
  const Lines log = test::readLines("run.log");
  EXPECT_TRUE(has(log, "     LAST ATTEMPT FROM THE LAST CONVERGED STEP: PILES CLOSE ON THEIR OWN DEFLECTIONS"));
  EXPECT_TRUE(has(log, "     LINE SEARCH RUNS ON WHILE IT MAKES PROGRESS, UP TO THE ITERATION LIMIT"));
  ASSERT_EQ(o.U.size(), 3u);
  EXPECT_GT(std::fabs(o.U[0]), 0.0);
  EXPECT_LT(std::fabs(o.U[0]), 1.0E-8);
}

// Four plane rows past the peak of their axial curves (the vertical
// tangent -9,056 lb/in), in one load step: the load is carried to 90.62 %.
// In the last attempt the Newton step leads nowhere downhill and the line
// search takes the diagonal step, which moves only the sway and the
// rotation; their expected work fell geometrically, so the patient search
// ran to its limit of 100 iterations at each of five steps, the vertical
// out-of-balance (9 % of the load) unchanged: 2.3 s against 0.3 s before
// the patient search. It gives up once 20 iterations have come no nearer
// balance than every one before them: the same fraction in English and SI,
// no search of the attempt much past 20 iterations (it listed 100).
TEST(CapSearch, APatientSearchThatComesNoNearerBalanceGivesUp) {
  for (const char* name : {"plane_past_peak_en.inp", "plane_past_peak_si.inp"}) {
    SCOPED_TRACE(name);
    test::ScratchDir dir;
    ASSERT_EQ(runInput(fixture(name)), 0);
    EXPECT_EQ(test::readLines("run.sta").back(), "    2 SOLUTION AT    90.62 % OF THE TOTAL LOAD");
    EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
    bool attempt = false;
    int searched = 0, longest = 0;
    for (const std::string& l : test::readLines("run.log")) {
      attempt = attempt || l.rfind("     LAST ATTEMPT FROM", 0) == 0;
      if (!attempt) continue;
      if (l == SEARCH_LINE) searched = 0;
      if (l.rfind("     ITERATION ", 0) == 0 && searched >= 0) longest = std::max(longest, ++searched);
      if (l.rfind("     STEP ", 0) == 0) searched = -1;
    }
    EXPECT_TRUE(attempt);
    EXPECT_GT(longest, 0);
    EXPECT_LE(longest, 25);
  }
}

// The count of iterations under Table L is that of the case's last step,
// whose iterations the log lists one by one, those of the line search too:
// the last one listed before the count is the count. The line search's
// accepted Newton step went unlisted, so the example's vertical case listed
// 49 and counted 50. The example is symmetric and now settles by plain
// Newton; with one pile moved by 0.001 ft it is not, and searches.
TEST(CapSearch, TheLogListsEveryIterationThatTheCountCounts) {
  const std::string example = test::readFile(std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp");
  std::string moved = example;
  const std::string corner = "0.0 6.0 6.0 0.0 90.0 0.0 0.0\n";
  ASSERT_NE(moved.find(corner), std::string::npos);
  moved.replace(moved.find(corner), corner.size(), "0.0 6.0 6.001 0.0 90.0 0.0 0.0\n");
  // The last two take the best state the search passed, after an iteration
  // of the search that found no step to take.
  for (const std::string& input : {example, moved, fixture("plane_small_lateral.inp"),
                                   fixture("space_soilmove_small.inp"), fixture("space_uplift_fixed.inp"),
                                   fixture("space_tiny_load.inp"), fixture("space_pinned_small_si.inp")}) {
    test::ScratchDir dir;
    ASSERT_EQ(runInput(input), 0);
    std::vector<int> listed, counted;
    int last = 0;
    bool searched = false;
    for (const std::string& l : test::readLines("run.log")) {
      if (l.rfind("     ITERATION ", 0) == 0) last = std::stoi(l.substr(15));
      searched = searched || l == SEARCH_LINE;
      const std::string count = "NUMBER OF GLOBAL ITERATIONS =";
      if (const std::size_t at = l.find(count); at != std::string::npos) {
        counted.push_back(std::stoi(l.substr(at + count.size())));
        listed.push_back(last);
      }
    }
    EXPECT_EQ(searched, input != example) << input.substr(0, input.find('\n'));
    EXPECT_FALSE(counted.empty());
    EXPECT_EQ(listed, counted) << input.substr(0, input.find('\n'));
  }
}

TEST(CapSearch, ReportsAreTheSameOnOneAndOnEightThreads) {
  const char* reports[] = {"run.out", "run.sum", "run.rp2", "run.sta", "run.log", "run.itr"};
  const int threads = omp_get_max_threads();
  for (const char* input : {"plane_small_lateral.inp", "space_small_lateral.inp", "space_soilmove_small.inp",
                            "plane_soilmove_small.inp", "plane_pound_loads.inp"}) {
    SCOPED_TRACE(input);
    std::vector<Lines> one;
    {
      test::ScratchDir dir;
      omp_set_num_threads(1);
      ASSERT_EQ(runInput(fixture(input)), 0);
      for (const char* r : reports) one.push_back(untimed(r));
    }
    test::ScratchDir dir;
    omp_set_num_threads(8);
    ASSERT_EQ(runInput(fixture(input)), 0);
    for (std::size_t i = 0; i < std::size(reports); ++i) EXPECT_EQ(untimed(reports[i]), one[i]) << reports[i];
  }
  omp_set_num_threads(threads);
}

}  // namespace
}  // namespace drelm
