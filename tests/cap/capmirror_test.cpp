// The components the mirror planes hold, and the Newton step on the others.
#include "cap/capmirror.h"

#include <gtest/gtest.h>

namespace drelm {
namespace {

constexpr unsigned BOTH = MIRROR_XZ | MIRROR_XY;

// The Newton step on the free components solves their block of the tangent;
// the held ones are exactly 0, whatever the residual there.
TEST(CapMirror, SolvesTheFreeBlockAndHoldsTheRest) {
  double K[36];
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 6; ++i) K[i + 6 * j] = i == j ? 10.0 + i : 1.0 / (1.0 + i + 2 * j);
  const double R[6] = {1.0, 2.0E-9, -3.0, 4.0E-9, 5.0, -6.0E-9};
  for (unsigned planes : {MIRROR_XZ, MIRROR_XY, BOTH}) {
    const CapMirror m(planes, 6);
    double d[6];
    ASSERT_TRUE(m.solveFree(K, R, d));
    for (int i = 0; i < 6; ++i) {
      if (m.held(i)) {
        EXPECT_EQ(d[i], 0.0) << planes << " component " << i;
        continue;
      }
      double r = 0.0;
      for (int j = 0; j < 6; ++j) r += K[i + 6 * j] * d[j];
      EXPECT_NEAR(r, R[i], 1.0E-12) << planes << " component " << i;
    }
  }
  EXPECT_EQ(CapMirror(MIRROR_XZ, 6).held(0), false);
  EXPECT_EQ(CapMirror(MIRROR_XZ, 6).held(3), true);
  EXPECT_EQ(CapMirror(MIRROR_XY, 6).held(1), false);
  EXPECT_EQ(CapMirror(MIRROR_XY, 6).held(4), true);
  // The plane: only the vertical is free.
  const double K3[9] = {4.0, 1.0, 2.0, 1.0, 5.0, 1.0, 2.0, 1.0, 6.0}, R3[3] = {8.0, 1.0E-9, -1.0E-9};
  double d3[3];
  ASSERT_TRUE(CapMirror(MIRROR_XZ, 3).solveFree(K3, R3, d3));
  EXPECT_DOUBLE_EQ(d3[0], 2.0);
  EXPECT_EQ(d3[1], 0.0);
  EXPECT_EQ(d3[2], 0.0);
  // A free block without stiffness is singular.
  const double K0[9] = {0.0, 1.0, 2.0, 1.0, 5.0, 1.0, 2.0, 1.0, 6.0};
  EXPECT_FALSE(CapMirror(MIRROR_XZ, 3).solveFree(K0, R3, d3));
}

}  // namespace
}  // namespace drelm
