// The point of definition: the bordered system, the transfer to the point,
// and the marks.
#include "cap/pod.h"

#include <gtest/gtest.h>

#include "numeric/matrix.h"

namespace drelm {
namespace {

// Symmetric, with each diagonal term 10 i well above the off-diagonal terms 0.5 / (i + j) of its
// row, so both K and the bordered matrix built from it can be inverted.
double K6(int i, int j) { return i == j ? 10.0 * i : 0.5 / (i + j); }

TEST(PointOfDefinition, AllLoadsGivenSolvesTheOrdinarySystem) {
  double K[36], A[144], Kinv[36];
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i) K[(i - 1) + 6 * (j - 1)] = K6(i, j);
  const double X[3] = {1.0, 2.0, 3.0};
  const std::int32_t KPOD[6] = {1, 1, 1, 1, 1, 1};
  PODSYS(A, K, X, KPOD);
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      // With every load given, the 12 by 12 matrix holds K in its upper-left block and the
      // identity in the rest.
      const double e = i < 6 && j < 6 ? K[i + 6 * j] : (i == j ? 1.0 : 0.0);
      EXPECT_EQ(A[i + 12 * j], e);
    }
  std::int32_t flag = 0;
  MATINV(A, 12, 12, flag);
  for (int i = 0; i < 36; ++i) Kinv[i] = K[i];
  MATINV(Kinv, 6, 6, flag);
  const double R[6] = {1, -2, 3, -4, 5, -6}, F[6] = {}, U[6] = {}, UPOD[6] = {};
  double rhs[12], aux[12], s[12], dU[6];
  PODRHS(rhs, aux, R, F, UPOD, U, X, KPOD);
  PODSOL(s, A, rhs, 12);
  MATVEC6(dU, Kinv, R, 1);
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(s[i], dU[i], 1e-12);
  // The bordered unknowns come out zero, so the solution is just K^-1 R.
  for (int i = 6; i < 12; ++i) EXPECT_EQ(s[i], 0.0);
}

TEST(PointOfDefinition, VerticalDisplacementGivenOffTheOrigin) {
  double K[36] = {}, A[144];
  for (int i = 0; i < 6; ++i) K[i + 6 * i] = 5.0;
  const double X[3] = {0.0, 2.0, 0.0};
  const std::int32_t KPOD[6] = {0, 1, 1, 1, 1, 1};
  PODSYS(A, K, X, KPOD);
  // The displacement 1 carried to the point (0, 2, 0) is U1 - Y U6 + Z U5, giving coefficient 1 on
  // U1 and -2 on U6.
  const double row7[6] = {1, 0, 0, 0, 0, -2};
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(A[6 + 12 * j], row7[j]);
    EXPECT_EQ(A[j + 12 * 6], row7[j]);  // symmetric
  }
  for (int j = 6; j < 12; ++j) EXPECT_EQ(A[6 + 12 * j], 0.0);
  // One Newton step of a linear cap reaches the given displacement.
  std::int32_t flag = 0;
  MATINV(A, 12, 12, flag);
  ASSERT_EQ(flag, 0);
  const double R[6] = {}, F[6] = {}, U[6] = {}, UPOD[6] = {0.3, 0, 0, 0, 0, 0};
  double rhs[12], aux[12], s[12];
  PODRHS(rhs, aux, R, F, UPOD, U, X, KPOD);
  // The given displacement is placed in the bordered row it constrains.
  EXPECT_EQ(aux[6], 0.3);
  PODSOL(s, A, rhs, 12);
  EXPECT_NEAR(s[0] - 2.0 * s[5], 0.3, 1e-14);
}

TEST(PointOfDefinition, TransferToThePoint) {
  const double U[6] = {1, 2, 3, 0.1, 0.2, 0.3};
  const double X[3] = {4.0, 5.0, 6.0};
  double P[6] = {10, 20, 30, 40, 50, 60}, UP[6], PP[6];
  const double PPOD[6] = {-1, -2, -3, -4, -5, -6};
  {
    const std::int32_t KPOD[6] = {0, 0, 0, 0, 0, 0};
    double Pc[6];
    // TOPOINT writes given loads back into P, so a copy keeps P intact for the next block.
    std::copy(P, P + 6, Pc);
    std::int32_t flag = 0;
    TOPOINT(U, Pc, X, UP, PP, PPOD, KPOD, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_DOUBLE_EQ(UP[0], 1 - 5 * 0.3 + 6 * 0.2);
    EXPECT_DOUBLE_EQ(UP[1], 2 - 6 * 0.1 + 4 * 0.3);
    EXPECT_DOUBLE_EQ(UP[2], 3 - 4 * 0.2 + 5 * 0.1);
    EXPECT_DOUBLE_EQ(PP[3], 40 - 5 * 30 + 6 * 20);
    EXPECT_DOUBLE_EQ(PP[4], 50 + 4 * 30 - 6 * 10);
    EXPECT_DOUBLE_EQ(PP[5], 60 - 4 * 20 + 5 * 10);
  }
  {
    // Loads given: the given values, and P(1..3) replaced by them.
    const std::int32_t KPOD[6] = {1, 0, 0, 1, 0, 0};
    std::int32_t flag = 0;
    TOPOINT(U, P, X, UP, PP, PPOD, KPOD, flag);
    EXPECT_EQ(PP[0], -1.0);
    EXPECT_EQ(P[0], -1.0);
    EXPECT_EQ(PP[3], -4.0);
    // The moment uses P(1) = 10 as it was on entry, not the given -1 written into it.
    EXPECT_DOUBLE_EQ(PP[4], 50 + 4 * 30 - 6 * 10);  // with P(1) as it was on entry
  }
  {
    const double O[3] = {0, 0, 0};
    const std::int32_t KPOD[6] = {};
    std::int32_t flag = 7;
    TOPOINT(U, P, O, UP, PP, PPOD, KPOD, flag);
    // At the origin the flag is reset to 0 whatever it held on entry.
    EXPECT_EQ(flag, 0);
  }
}

TEST(PointOfDefinition, MarksOfTheGivenQuantities) {
  const std::int32_t KPOD[6] = {0, 1, 1, 0, 1, 0};
  char r1[6], r2[6];
  PODMARK(KPOD, r1, r2, 6);
  // The first row marks given quantities (KPOD 1), the second marks free ones (KPOD 0).
  EXPECT_EQ(std::string(r1, 6), " ** * ");
  EXPECT_EQ(std::string(r2, 6), "*  * *");
}

}  // namespace
}  // namespace drelm
