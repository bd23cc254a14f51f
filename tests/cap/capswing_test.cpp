// Whether the factors of closely spaced piles swing between two iterates of
// the space cap: only a sway the iterations resolve beside the cap's
// movement has a sense; a sign that round-off gives it swings nothing.
#include <gtest/gtest.h>

#include "cap/capspace.h"
#include "model/model.h"
#include "model/tables.h"

namespace drelm {
namespace {

TEST(SpaceCapSwing, OnlyASwayResolvedBesideTheCapsMovementHasASense) {
  clearTables();
  RUNCTL.NPILE = 2;
  PILEAR.PHY(1) = 36.0;
  PILEAR.PHY(2) = -36.0;
  CAPCTL.IRFOPT = 1;
  CURCTL.TOLCAP = 1.0E-5;
  double pcap[6] = {1.0E5, 0, 0, 0, 0, 0}, upod[6] = {}, xpod[3] = {};
  const double ppod[6] = {};
  const std::int32_t kpod[6] = {};
  std::int32_t istat = 0;
  const SpaceCap cap(0, istat, false, pcap, ppod, upod, xpod, kpod);
  const struct {
    const char* name;
    double ay, az, by, bz;
    bool swings;
  } cases[] = {
      {"round-off along Y", 1.0E-15, 0.0, -1.0E-15, 0.0, false},
      {"round-off along Z", 0.0, 2.0E-16, 0.0, -3.0E-16, false},
      {"a measurable sway along Y that turns", 1.0E-2, 0.0, -1.0E-2, 0.0, true},
      {"a measurable sway along Z that turns", 0.0, -5.0E-3, 0.0, 5.0E-3, true},
      {"measurable on one side only", 1.0E-2, 0.0, -1.0E-15, 0.0, false},
      {"the same sense", 1.0E-2, 1.0E-2, 2.0E-2, 2.0E-2, false},
  };
  for (const auto& c : cases) {
    const double A[6] = {0.1, c.ay, c.az, 0, 0, 0}, B[6] = {0.1, c.by, c.bz, 0, 0, 0};
    EXPECT_EQ(cap.factorsSwing(A, B), c.swings) << c.name;
  }
  // Factors that do not follow the cap never swing.
  CAPCTL.IRFOPT = 2;
  const double A[6] = {0.1, 1.0E-2, 0, 0, 0, 0}, B[6] = {0.1, -1.0E-2, 0, 0, 0, 0};
  EXPECT_FALSE(cap.factorsSwing(A, B));
  clearTables();
}

}  // namespace
}  // namespace drelm
