// The tangent that the space and the plane cap solutions share: made
// symmetric, and its off-diagonal terms limited for the bordered system.
#include "cap/capshared.h"

#include <gtest/gtest.h>

namespace drelm {
namespace {

// Off-diagonal terms beyond half their row's diagonal are cut to it, with
// their sign, on both sides of the diagonal; the others stay.
TEST(CapTangent, OffDiagonalTermsAreLimitedToHalfTheirRowsDiagonal) {
  // By columns: row 0 diagonal 10 (limit 5), row 1 diagonal 2 (limit 1),
  // row 2 diagonal 40 (limit 20).
  double K[9] = {10.0, -8.0, 3.0,   // column 0
                 -8.0, 2.0, 0.5,    // column 1
                 3.0, 0.5, 40.0};   // column 2
  limitOffDiagonal(K, 3);
  const double want[9] = {10.0, -1.0, 3.0, -1.0, 2.0, 0.5, 3.0, 0.5, 40.0};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(K[i], want[i]) << "entry " << i;

  double S[4] = {1.0, 2.0, 4.0, 3.0};
  symmetrise(S, 2);
  EXPECT_DOUBLE_EQ(S[1], 3.0);
  EXPECT_DOUBLE_EQ(S[2], 3.0);
}

}  // namespace
}  // namespace drelm
