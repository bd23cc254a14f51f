// The maths of the plane cap model against hand values: the passive block
// of an embedded cap and the bordered system of a point of definition.
#include "cap/capplanemath.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace drelm {
namespace {

TEST(PlanePassive, TrapezoidOverTheEmbeddedHeight) {
  double H, M, pos;
  passive2D(0.01, -5.0, 3.0, 2.0, 0.0, H, M, pos);
  EXPECT_NEAR(H, 2.1 * 2.0, 1e-12);
  EXPECT_NEAR(M, 2.7 * 2.0, 1e-12);
  EXPECT_NEAR(pos, -1.2857142857, 1e-9);
  passive2D(-0.01, -5.0, 3.0, 2.0, 0.0, H, M, pos);
  EXPECT_NEAR(H, -4.2, 1e-12);
  EXPECT_NEAR(M, -5.4, 1e-12);
  passive2D(0.01, 0.0, 3.0, 2.0, 1.5, H, M, pos);
  EXPECT_EQ(H, 0.0);
  EXPECT_EQ(pos, 1.5);
}

TEST(PlanePoint, BorderedSystemTiesThePointToTheCap) {
  const double K[9] = {1, 0, 0, 0, 2, 0, 0, 0, 3};
  const double X[2] = {0.0, 2.0};
  const std::int32_t KPOD[3] = {0, 1, 1};
  double A[36];
  PODSYS2D(A, K, X, KPOD);
  const double row4[6] = {1, 0, -2, 0, 0, 0};
  for (int j = 0; j < 6; ++j) EXPECT_EQ(A[3 + 6 * j], row4[j]);
  EXPECT_EQ(A[4 + 6 * 4], 1.0);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) EXPECT_EQ(A[i + 6 * j], A[j + 6 * i]);
}

}  // namespace
}  // namespace drelm
