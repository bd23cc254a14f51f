// Whole runs with factors of closely spaced piles that follow the cap: the
// state a case reports carries the factors of its own translation.
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../analysis/wholerun.h"
#include "cap/capfactors.h"
#include "model/model.h"
#include "support/balance.h"

namespace drelm {
namespace {

using namespace test::wholerun;

// Eight closely spaced battered piles, the load at 42 degrees, the cap
// moving at about 13 degrees. The stepping gives up near the full load;
// the last attempt found a balance with the factors held along the load and
// reported it complete, its rotation about X five times that with factors
// that follow the cap. Now the state reported, whatever its fraction,
// balances with the factors the rule gives for its displacement.
TEST(CapFactors, ReportedStateHasTheFactorsOfItsTranslation) {
  test::ScratchDir dir;
  // Eight piles run fastest on one thread (the reports are the same on any).
  const int threads = omp_get_max_threads();
  omp_set_num_threads(1);
  const std::int32_t rc = runInput(fixture("space_factors_skew.inp"));
  omp_set_num_threads(threads);
  ASSERT_EQ(rc, 0);
  const std::string status = test::readLines("run.sta").back();
  ASSERT_TRUE(status.rfind("    1 ", 0) == 0 || status.rfind("    2 ", 0) == 0) << status;
  EXPECT_TRUE(test::balanced(test::readLines("run.rp2")));
  const auto U = capDisplacements();
  const auto P = capLoads();
  ASSERT_EQ(U.size(), 1u);
  ASSERT_EQ(P.size(), 1u);
  // The cap moves well away from the load's direction.
  const double cap = std::atan2(U[0][2], U[0][1]) * 180.0 / M_PI;
  EXPECT_LT(cap, 20.0);
  std::vector<double> pf;
  for (int p = 1; p <= RUNCTL.NPILE; ++p) pf.push_back(GRPFAC.GRPPF(p));
  capFactorsAt(U[0].data(), P[0].data());
  for (int p = 1; p <= RUNCTL.NPILE; ++p) EXPECT_NEAR(pf[p - 1], GRPFAC.GRPPF(p), 1.0E-6) << "pile " << p;
}

}  // namespace
}  // namespace drelm
