// Whole runs of a torque on symmetric groups. The factors of closely spaced
// piles follow the cap's translation, which the torque leaves at round-off:
// they flipped with it and turned the sway by a right angle at every
// iteration, and no step balanced. Where the translation is nil beside the
// rotation, each pile takes the factors of its own movement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "../analysis/wholerun.h"
#include "support/balance.h"

namespace drelm {
namespace {

using namespace test::wholerun;
using Lines = std::vector<std::string>;

// Every case and combination of the run completed, and the reported head
// reactions carried to the origin balance the load of each to 1E-6.
void expectCompletedAndBalanced(std::size_t cases) {
  const Lines status = test::readLines("run.sta");
  std::size_t completed = 0;
  for (const std::string& l : status) completed += l == "    1 ANALYSIS COMPLETED";
  EXPECT_EQ(completed, cases);
  const std::vector<test::CaseBalance> b = test::caseBalances(test::readLines("run.rp2"));
  EXPECT_EQ(b.size(), cases);
  EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
}

// Centrally symmetric groups in soft clay under a torque alone and with a
// vertical load. Where the cap's translation is nil beside its rotation,
// each pile takes the factors of closely spaced piles for its own movement,
// so that symmetric piles resist alike: the cap turns without swaying
// (held along +Y, a 3x3 group swayed by 4.7 % of its turn).
TEST(CapTorque, SymmetricGroupTurnsWithoutSway) {
  const double s = 8.523821712;  // the fixture's spacing
  struct Group {
    const char* name;
    std::vector<std::pair<double, double>> heads;  // Y, Z
  };
  const Group groups[] = {
      {"3x3", {{-s, -s}, {-s, 0}, {-s, s}, {0, -s}, {0, 0}, {0, s}, {s, -s}, {s, 0}, {s, s}}},
      {"2x3", {{-s / 2, -s}, {-s / 2, 0}, {-s / 2, s}, {s / 2, -s}, {s / 2, 0}, {s / 2, s}}},
      {"on the axes", {{-s, 0}, {0, -s}, {0, s}, {s, 0}}},
  };
  const std::string base = fixture("space_torque_3x3_clay.inp");
  const std::string head = " 0.0 90.0 0.0 -0.8069583672";
  for (const Group& g : groups)
    for (const char* vertical : {"0.0", "100000.0"}) {
      SCOPED_TRACE(std::string(g.name) + ", V " + vertical);
      std::string piles = std::to_string(g.heads.size()) + "\n";
      for (const auto& [y, z] : g.heads) {
        char at[64];
        std::snprintf(at, sizeof at, "0.0 %.10g %.10g", y, z);
        piles += "3 3 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n" + std::string(at) + head + "\n";
      }
      std::string input = replaced(base, "0.0 0.0 0.0 0.0 0.0 547798.2477 0.0 0.0 0.0",
                                   std::string(vertical) + " 0.0 0.0 0.0 0.0 547798.2477 0.0 0.0 0.0");
      const std::size_t from = input.find("PILE GROUPS\n") + 12, to = input.find("PILE PROPERTIES\n");
      input.replace(from, to - from, piles);
      test::ScratchDir dir;
      ASSERT_EQ(runInput(input), 0);
      expectCompletedAndBalanced(1);
      const auto U = capDisplacements();
      ASSERT_EQ(U.size(), 1u);
      ASSERT_EQ(U[0].size(), 6u);
      EXPECT_GT(U[0][3], 0.0);
      const double turn = U[0][3] * test::groupRadius();
      EXPECT_LE(std::hypot(U[0][1], U[0][2]), 1.0E-4 * turn);
    }
}

// The shipped example, with a torque added to its first case (1,800 kips
// down): 100 kip-in ended at 37.5 % of the load, 1,000 kip-in with no
// step at all. Its other case and its combination complete as before.
TEST(CapTorque, ShippedExampleWithATorqueCompletes) {
  const std::string example = test::readFile(std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp");
  for (const char* torque : {"100000.0", "1000000.0"}) {
    SCOPED_TRACE(torque);
    test::ScratchDir dir;
    // At most 20 cap iterations in the first case (100 as shipped): the
    // stepping gives up, and the last attempt comes, sooner.
    const std::string fewer = replaced(example, "0 0 0 1 0 100 100", "0 0 0 1 0 20 100");
    ASSERT_EQ(runInput(replaced(fewer, "1800000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                std::string("1800000.0 0.0 0.0 0.0 0.0 ") + torque + " 0.0 0.0 0.0")),
              0);
    expectCompletedAndBalanced(3);
    const auto load = capLoads();
    ASSERT_FALSE(load.empty());
    EXPECT_EQ(load[0][3], std::stod(torque));
  }
}

}  // namespace
}  // namespace drelm
