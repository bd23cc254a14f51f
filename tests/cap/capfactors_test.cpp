#include "cap/capfactors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/model.h"
#include "model/tables.h"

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

// Two piles of 12 in on the Y axis, 3 diameters apart, in a space group:
// along Y one leads (0.931429) and the other trails (0.728698), along Z
// they stand side by side (0.929825). Multipliers given per direction:
// 0.8 along Y, 0.7 along Z. The cap tolerance 1E-4 of a cap settling
// 0.2 in leaves a sway of up to 2E-5 in unresolved.
void twoPilesAlongY(std::int32_t option) {
  clearTables();
  RUNCTL.IANTYP = 3;
  RUNCTL.NPILE = 2;
  CAPCTL.IRFOPT = option;
  CURCTL.TOLCAP = 1.0E-4;
  SECTAB.SDIAT(1, 1) = 12.0;
  for (int p = 1; p <= 2; ++p) {
    PILEAR.PROPOFPILE(p) = 1;
    PILEAR.GRPNP(p) = 1.0;
    PILEAR.PHY(p) = p == 1 ? -18.0 : 18.0;
    GRPFAC.GRPPFY(p) = 0.8;
    GRPFAC.GRPYFY(p) = 1.0;
    GRPFAC.GRPPFZ(p) = 0.7;
    GRPFAC.GRPYFZ(p) = 1.0;
  }
}

constexpr double SETTLES = 0.2;
constexpr double UNRESOLVED = 1.0E-4 * SETTLES;  // the tolerance of the cap's movement

// A sway within the cap's tolerance of its movement has no direction: the
// factors follow the load's instead, whatever the sign or direction that
// round-off gives the sway; a sway beyond it decides. Below, at and above
// the tolerance, for given factors (option 2) and computed ones (option 1),
// with and without a horizontal load.
TEST(CapFactorsAt, ASwayWithinTheCapsToleranceHasNoDirection) {
  const double lead = 0.931429, trail = 0.728698, side = 0.929825;
  const struct {
    const char* name;
    std::int32_t option;
    double uy, uz;  // the sway
    double py, pz;  // the horizontal load
    double pf1, pf2;
  } cases[] = {
      // Given factors: no direction and no load sideways takes those along Y.
      {"given, below, along Z", 2, 0.0, 0.5 * UNRESOLVED, 0.0, 0.0, 0.8, 0.8},
      {"given, at, along Z", 2, 0.0, UNRESOLVED, 0.0, 0.0, 0.8, 0.8},
      {"given, above, along Z", 2, 0.0, 2.0 * UNRESOLVED, 0.0, 0.0, 0.7, 0.7},
      {"given, at, along Y, a load along Z", 2, -UNRESOLVED, 0.0, 0.0, 50.0, 0.7, 0.7},
      {"given, above, along Y, a load along Z", 2, -2.0 * UNRESOLVED, 0.0, 0.0, 50.0, 0.8, 0.8},
      // Computed factors: the load's sense where the sway has none.
      {"computed, at, towards +Y, a load towards -Y", 1, UNRESOLVED, 0.0, -50.0, 0.0, lead, trail},
      {"computed, below, towards +Y, a load towards -Y", 1, 0.5 * UNRESOLVED, 0.0, -50.0, 0.0, lead, trail},
      {"computed, above, towards +Y, a load towards -Y", 1, 2.0 * UNRESOLVED, 0.0, -50.0, 0.0, trail, lead},
      {"computed, at, along Z, a load towards -Y", 1, 0.0, -UNRESOLVED, -50.0, 0.0, lead, trail},
      {"computed, at, towards -Y, no load sideways", 1, -UNRESOLVED, 0.0, 0.0, 0.0,
       0.25 * (lead + trail + 2.0 * side), 0.25 * (lead + trail + 2.0 * side)},
      {"computed, above, towards -Y, no load sideways", 1, -2.0 * UNRESOLVED, 0.0, 0.0, 0.0, lead, trail},
  };
  for (const auto& c : cases) {
    twoPilesAlongY(c.option);
    const double U[6] = {SETTLES, c.uy, c.uz, 0.0, 0.0, 0.0};
    const double P0[6] = {1.0E5, c.py, c.pz, 0.0, 0.0, 0.0};
    capFactorsAt(U, P0);
    EXPECT_NEAR(GRPFAC.GRPPF(1), c.pf1, 1.0E-6) << c.name;
    EXPECT_NEAR(GRPFAC.GRPPF(2), c.pf2, 1.0E-6) << c.name;
    EXPECT_EQ(GRPFAC.GRPYF(1), 1.0) << c.name;
  }
  clearTables();
}

// Under a torque each pile follows its own movement by the cap's rotation;
// a pile on the axis that only round-off of the other rotations moves (its
// head below the cap origin) has no direction and takes the mean of its
// four factors, 0.75 of given ones, where the sign of that round-off picked
// those along Y or Z.
TEST(CapFactorsAt, APileTheRotationMovesByRoundOffOnlyHasNoDirection) {
  twoPilesAlongY(2);
  RUNCTL.NPILE = 3;
  PILEAR.PHX(3) = 24.0;
  PILEAR.GRPNP(3) = 1.0;
  PILEAR.PROPOFPILE(3) = 1;
  GRPFAC.GRPPFY(3) = 0.8;
  GRPFAC.GRPYFY(3) = 1.0;
  GRPFAC.GRPPFZ(3) = 0.7;
  GRPFAC.GRPYFZ(3) = 1.0;
  const double P0[6] = {1.0E5, 0.0, 0.0, 1.0E6, 0.0, 0.0};
  for (const double roundOff : {1.0E-15, -1.0E-15, 1.0E-11}) {
    const double U[6] = {0.0, 0.0, 0.0, 1.0E-3, 0.0, roundOff};
    capFactorsAt(U, P0);
    // The outer piles move along Z.
    EXPECT_NEAR(GRPFAC.GRPPF(1), 0.7, 1.0E-9) << roundOff;
    EXPECT_NEAR(GRPFAC.GRPPF(2), 0.7, 1.0E-9) << roundOff;
    EXPECT_DOUBLE_EQ(GRPFAC.GRPPF(3), 0.75) << roundOff;
  }
  // A movement the iterations resolve decides: along Y.
  const double U[6] = {0.0, 0.0, 0.0, 1.0E-3, 0.0, 1.0E-5};
  capFactorsAt(U, P0);
  EXPECT_NEAR(GRPFAC.GRPPF(3), 0.8, 1.0E-9);
  clearTables();
}

// The sense of a plane cap's factors: the sway's where the iterations
// resolve it beside the cap's movement, else the load's, else none.
TEST(PlaneSense, ASwayWithinTheCapsToleranceHasNoSense) {
  clearTables();
  CURCTL.TOLCAP = 1.0E-4;
  const struct {
    double uy, py, sense;
  } cases[] = {
      {0.5 * UNRESOLVED, -5.0, -1.0}, {UNRESOLVED, -5.0, -1.0}, {2.0 * UNRESOLVED, -5.0, 1.0},
      {-UNRESOLVED, 5.0, 1.0},        {0.0, 5.0, 1.0},          {-2.0 * UNRESOLVED, 5.0, -1.0},
      {UNRESOLVED, 0.0, 0.0},         {-0.5 * UNRESOLVED, 0.0, 0.0}, {-2.0 * UNRESOLVED, 0.0, -1.0},
  };
  for (const auto& c : cases) EXPECT_EQ(planeSense(c.uy, c.py, SETTLES), c.sense) << c.uy << " under " << c.py;
  // A cap that does not move resolves only beyond a nil movement.
  EXPECT_EQ(planeSense(2.0E-12, 0.0, 0.0), 1.0);
  EXPECT_EQ(planeSense(0.5E-12, 0.0, 0.0), 0.0);
  clearTables();
}

}  // namespace
}  // namespace drelm
