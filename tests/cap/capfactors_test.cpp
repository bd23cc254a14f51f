#include "cap/capfactors.h"

#include <gtest/gtest.h>

#include "model/model.h"

namespace drelm {
namespace {

// The copy of an accepted step's factors gives back every table of the
// group's piles and leaves the slots past the group alone.
TEST(PileFactorsCopy, GivesBackEveryTableOfTheGroupsPiles) {
  RUNCTL.NPILE = 3;
  FArray<double, MAXPIL1>* tables[] = {&GRPFAC.GRPPF,  &GRPFAC.GRPYF,  &GRPFAC.GRPPFY, &GRPFAC.GRPYFY,
                                       &GRPFAC.GRPPFZ, &GRPFAC.GRPYFZ, &GRPFAC.GRPSPC};
  const auto fill = [&](double base) {
    for (int t = 0; t < 7; ++t)
      for (int p = 1; p <= 4; ++p) (*tables[t])(p) = base + 10 * t + p;
  };
  fill(0.0);
  PileFactorsCopy copy;
  EXPECT_FALSE(copy.taken());
  copy.take();
  EXPECT_TRUE(copy.taken());
  fill(1000.0);
  copy.putBack();
  for (int t = 0; t < 7; ++t) {
    for (int p = 1; p <= 3; ++p) EXPECT_EQ((*tables[t])(p), 10 * t + p) << "table " << t << " pile " << p;
    EXPECT_EQ((*tables[t])(4), 1000.0 + 10 * t + 4) << "table " << t;
  }
}

}  // namespace
}  // namespace drelm
