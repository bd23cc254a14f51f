// The cap envelope of a space series: the first analysed case starts it,
// the later ones widen it.
#include "pile/envpil.h"

#include <gtest/gtest.h>

#include "model/tables.h"

namespace drelm {
namespace {

TEST(CapEnvelope, FirstCaseStartsItAndLaterCasesWidenIt) {
  clearTables();
  ENVPIL.ENVFST = 1;
  const double P1[6] = {1, 2, 3, 4, 5, 6}, U1[6] = {-1, -2, -3, -4, -5, -6};
  CAPENV(P1, U1);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(ENVPIL.CAPFMN(i), ENVPIL.CAPFMX(i));
    EXPECT_EQ(ENVPIL.CAPDMN(i), U1[i - 1]);
  }
  ENVPIL.ENVFST = 2;
  const double P2[6] = {0, 9, 0, 9, 0, 9}, U2[6] = {};
  CAPENV(P2, U2);
  EXPECT_EQ(ENVPIL.CAPFMN(1), 0.0);
  EXPECT_EQ(ENVPIL.CAPFMX(1), 1.0);
  EXPECT_EQ(ENVPIL.CAPFMX(2), 9.0);
  EXPECT_EQ(ENVPIL.CAPDMX(3), 0.0);
  EXPECT_EQ(ENVPIL.CAPDMN(3), -3.0);
}

}  // namespace
}  // namespace drelm
