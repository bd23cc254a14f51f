// The mirror planes of a group and its load.
#include "cap/capsymmetry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/model.h"

namespace drelm {
namespace {

constexpr double DEG = M_PI / 180.0;
constexpr unsigned BOTH = MIRROR_XZ | MIRROR_XY;

// A space pile: head (in) and angles (degrees).
struct Pile {
  double x, y, z, alpha, beta, theta;
};

// Lays the piles out with the same data otherwise: fixed heads, property
// 1 of 24 in, no curves of their own, factors computed for the movement, no
// soil movement and no distributed loads.
void layGroup(const std::vector<Pile>& piles, bool space = true) {
  RUNCTL.NPILE = static_cast<std::int32_t>(piles.size());
  RUNCTL.IANTYP = space ? 3 : 2;
  CAPCTL.IRFOPT = 1;
  SMOV.NSMOV = 0;
  SECTAB.SDIAT(1, 1) = 24.0;
  for (int p = 1; p <= RUNCTL.NPILE; ++p) {
    const Pile& s = piles[static_cast<std::size_t>(p - 1)];
    PILEAR.PHX(p) = PILEAR.PHXREF(p) = s.x;
    PILEAR.PHY(p) = PILEAR.PHYREF(p) = s.y;
    PILEAR.PHZ(p) = s.z;
    PILEAR.ALPHA(p) = s.alpha * DEG;
    PILEAR.BETA(p) = s.beta * DEG;
    PILEAR.THETA(p) = s.theta * DEG;
    PILEAR.PBATT(p) = s.alpha * DEG;  // a plane row's slope
    PILEAR.GRPNP(p) = 1.0;
    PILEAR.PROPOFPILE(p) = 1;
    PILEAR.IPYSET(p) = PILEAR.ILSCRV(p) = PILEAR.ITRCRV(p) = PILEAR.IRFSET(p) = 0;
    PILEAR.ILSGEN(p) = PILEAR.ITRGEN(p) = 1;
    PILEAR.HSPR1(p) = PILEAR.HSPR2(p) = 0.0;
    PILEAR.PAXFAC(p) = 1.0;
    PILEAR.PGRND(p) = 0.0;
    PCONN.CONNECTY(p) = PCONN.CONNECTZ(p) = CONN_FIX;
    GRPFAC.GRPPF(p) = GRPFAC.GRPYF(p) = GRPFAC.GRPPFY(p) = GRPFAC.GRPYFY(p) = 1.0;
    GRPFAC.GRPPFZ(p) = GRPFAC.GRPYFZ(p) = 1.0;
    GRPFAC.GRPSPC(p) = 36.0;
    DLNODE.NDLNOD(p) = 0;
    DLNODE.DLPAX(p) = 0.0;
  }
}

// A 2 x 3 group, Y at +-36 in and Z at -72, 0, 72 in, the rows battered
// outwards along Y by BATTER degrees from the vertical.
std::vector<Pile> battered2x3(double batter = 7.0) {
  std::vector<Pile> g;
  for (double y : {-36.0, 36.0})
    for (double z : {-72.0, 0.0, 72.0}) g.push_back({0.0, y, z, y < 0.0 ? 180.0 : 0.0, 90.0 - batter, 0.0});
  return g;
}

// The planes of the group, under a vertical load.
unsigned planesUnderVerticalLoad(int N = 6) {
  const double P[6] = {1.0E6, 0.0, 0.0, 0.0, 0.0, 0.0};
  return passMirrors(P, N, {});
}

TEST(GroupMirrors, PlanesOfSpaceGroupsFollowTheirPilesPositionsAndAxes) {
  struct Case {
    std::string what;
    std::vector<Pile> piles;
    unsigned planes;
  };
  std::vector<Case> cases;
  cases.push_back({"2 x 3 battered outwards along Y", battered2x3(), BOTH});
  {
    std::vector<Pile> g;
    for (double y : {-36.0, 36.0})
      for (double z : {-36.0, 36.0}) g.push_back({0.0, y, z, std::atan2(z, y) / DEG, 80.0, 0.0});
    cases.push_back({"2 x 2 battered radially", g, BOTH});
  }
  {
    std::vector<Pile> g = battered2x3();
    for (Pile& p : g) p.alpha = 0.0;
    cases.push_back({"every row battered towards +Y", g, MIRROR_XY});
  }
  {
    std::vector<Pile> g = battered2x3();
    for (Pile& p : g)
      if (p.y < 0.0) p.beta = 90.0;
    cases.push_back({"only the row at +Y battered", g, MIRROR_XY});
  }
  {
    std::vector<Pile> g = battered2x3();
    for (Pile& p : g) p.alpha = p.y < 0.0 ? 270.0 : 90.0, p.beta = 80.0;
    cases.push_back({"rows at -Y and +Y battered towards -Z and +Z", g, 0u});
  }
  {
    std::vector<Pile> g = battered2x3();
    g[5].z += 1.0E-4 * 72.0;
    cases.push_back({"a corner pile moved by 1E-4 of the spacing along Z", g, 0u});
    g[5].z = 72.0 * (1.0 + 1.0E-13);
    cases.push_back({"a corner pile off by round-off", g, BOTH});
  }
  {
    std::vector<Pile> g = battered2x3();
    g[5].beta += 1.0E-4;
    cases.push_back({"a corner's batter 1E-4 degrees off", g, 0u});
    g = battered2x3();
    g[4].beta += 1.0E-4;
    cases.push_back({"the batter of a pile on the X-Y plane 1E-4 degrees off", g, MIRROR_XY});
  }
  {
    std::vector<Pile> g = battered2x3();
    g[1].theta = 30.0;
    cases.push_back({"a section on the X-Y plane turned 30 degrees", g, 0u});
    // Its own mirror image about X-Y, that of its partner about X-Z
    // only where the lateral axes mirror too.
    g[1].theta = 90.0;
    cases.push_back({"a section on the X-Y plane turned 90 degrees", g, MIRROR_XY});
    g[1].theta = 180.0;
    cases.push_back({"a section on the X-Y plane turned 180 degrees", g, BOTH});
  }
  {
    std::vector<Pile> g{{0.0, 0.0, 0.0, 0.0, 90.0, 0.0}};
    cases.push_back({"one vertical pile at the origin", g, BOTH});
    g[0].beta = 80.0;
    cases.push_back({"one pile at the origin battered along Y", g, MIRROR_XY});
    g[0].alpha = 45.0;
    cases.push_back({"one pile at the origin battered between Y and Z", g, 0u});
  }
  for (const Case& c : cases) {
    layGroup(c.piles);
    EXPECT_EQ(planesUnderVerticalLoad(), c.planes) << c.what;
  }
}

// Any datum of a pile that differs from its mirror image's breaks the
// symmetry; given factors count, computed ones follow the positions.
TEST(GroupMirrors, PileDataThatDiffersFromItsMirrorImageBreaksTheSymmetry) {
  struct Change {
    const char* what;
    void (*apply)();
  };
  const Change changes[] = {
      {"property", [] { PILEAR.PROPOFPILE(6) = 2; }},
      {"connection", [] { PCONN.CONNECTZ(6) = CONN_PIN; }},
      {"rotational spring", [] { PILEAR.HSPR1(6) = 1.0E6; }},
      {"ground line", [] { PILEAR.PGRND(6) = 12.0; }},
      {"axial factor", [] { PILEAR.PAXFAC(6) = 0.9; }},
      {"user p-y set", [] { PILEAR.IPYSET(6) = 1; }},
      {"generated load-settlement curve", [] { PILEAR.ILSGEN(6) = 2; }},
      {"torque-rotation curve", [] { PILEAR.ITRGEN(6) = 2; }},
      {"given p-multiplier", [] { CAPCTL.IRFOPT = 0, GRPFAC.GRPPF(6) = 0.8; }},
      {"given multiplier along Z", [] { CAPCTL.IRFOPT = 2, GRPFAC.GRPPFZ(6) = 0.8; }},
      {"given multiplier along Z, with a defined direction", [] { CAPCTL.IRFOPT = 4, GRPFAC.GRPPFZ(6) = 0.8; }},
      {"multiplier along Z computed for a defined direction", [] { CAPCTL.IRFOPT = 3, GRPFAC.GRPYFZ(6) = 0.8; }},
  };
  for (const Change& c : changes) {
    layGroup(battered2x3());
    c.apply();
    EXPECT_EQ(planesUnderVerticalLoad(), 0u) << c.what;
  }
  // A computed factor of the last pass left in the tables is not data.
  layGroup(battered2x3());
  GRPFAC.GRPPF(6) = 0.8;
  EXPECT_EQ(planesUnderVerticalLoad(), BOTH);
}

// Soil movement across a plane and distributed loads that are not mirrored
// break it; mirrored ones do not.
TEST(GroupMirrors, SoilMovementAndDistributedLoadsMustBeMirrored) {
  layGroup(battered2x3());
  SMOV.NSMOV = 2;
  SMOV.SMVYIN(1) = SMOV.SMVYIN(2) = 0.0;
  SMOV.SMVZIN(1) = 0.5;
  SMOV.SMVZIN(2) = 0.0;
  EXPECT_EQ(planesUnderVerticalLoad(), MIRROR_XZ);
  SMOV.SMVYIN(2) = 0.1;
  EXPECT_EQ(planesUnderVerticalLoad(), 0u);

  // Along each pile's first lateral direction, outwards along Y on both
  // rows: mirrored about both planes.
  layGroup(battered2x3());
  const auto load = [](int p, double q) {
    DLNODE.NDLNOD(p) = 3;
    for (int l = 1; l <= 3; ++l) {
      DLNODE.DLPOS(p, l) = 100.0 * (l - 1);
      DLNODE.DLQ1(p, l) = q;
      DLNODE.DLQ2(p, l) = 0.0;
    }
  };
  for (int p = 1; p <= 6; ++p) load(p, 50.0);
  EXPECT_EQ(planesUnderVerticalLoad(), BOTH);
  for (int p = 1; p <= 3; ++p) load(p, 0.0);
  EXPECT_EQ(planesUnderVerticalLoad(), MIRROR_XY) << "on the row at +Y only";
  load(6, 49.0);
  EXPECT_EQ(planesUnderVerticalLoad(), 0u) << "and unequal along it";
}

// One plane alone leaves the cap free to turn out of the other, and its
// mirrored piles to twist in opposite senses: their torque-rotation curve
// must be odd.
TEST(GroupMirrors, OnePlaneAloneNeedsOddTorqueCurves) {
  std::vector<Pile> g = battered2x3();
  for (Pile& p : g) p.alpha = 0.0;  // symmetric about X-Y only
  layGroup(g);
  TRCRV.TRNCRV = 1;
  TRCRV.TRNPT(1) = 3;
  const double rot[3] = {-0.1, 0.0, 0.1}, odd[3] = {-5.0E5, 0.0, 5.0E5}, skew[3] = {-4.0E5, 0.0, 5.0E5};
  for (int p = 1; p <= 6; ++p) PILEAR.ITRCRV(p) = 1;
  for (const double* torque : {odd, skew}) {
    for (int k = 1; k <= 3; ++k) {
      TRCRV.TRROT(1, k) = rot[k - 1];
      TRCRV.TRTOR(1, k) = torque[k - 1];
    }
    EXPECT_EQ(planesUnderVerticalLoad(), torque == odd ? MIRROR_XY : 0u);
  }
  // About both planes the cap does not turn: any curve will do; a load
  // that keeps one of them lets it turn again.
  layGroup(battered2x3());
  for (int p = 1; p <= 6; ++p) PILEAR.ITRCRV(p) = 1;
  EXPECT_EQ(planesUnderVerticalLoad(), BOTH);
  const double pushed[6] = {1.0E6, 1.0E4, 0.0, 0.0, 0.0, 0.0};
  EXPECT_EQ(passMirrors(pushed, 6, {}), 0u);
  TRCRV.TRTOR(1, 1) = -5.0E5;
  EXPECT_EQ(passMirrors(pushed, 6, {}), MIRROR_XY);
  TRCRV.TRNCRV = 0;
}

// A load keeps the planes about which it has no antisymmetric component
// beside its own size.
TEST(GroupMirrors, LoadsKeepThePlanesTheyRespect) {
  layGroup(battered2x3());
  struct Case {
    const char* what;
    double P[6];
    unsigned planes;
  };
  const Case cases[] = {
      {"vertical", {1.0E6, 0, 0, 0, 0, 0}, BOTH},
      {"along Y", {1.0E6, 1.0E4, 0, 0, 0, 0}, MIRROR_XY},
      {"along Z", {1.0E6, 0, 1.0E4, 0, 0, 0}, MIRROR_XZ},
      {"torque", {1.0E6, 0, 0, 1.0E5, 0, 0}, 0u},
      {"moment about Y", {1.0E6, 0, 0, 0, 1.0E5, 0}, MIRROR_XZ},
      {"moment about Z", {1.0E6, 0, 0, 0, 0, 1.0E5}, MIRROR_XY},
      {"round-off along Y", {1.0E6, 1.0E-7, 0, 0, 0, 1.0E-5}, BOTH},
      {"a pound along Y", {1.0E6, 1.0, 0, 0, 0, 0}, MIRROR_XY},
      {"along Y alone", {0, 1.0E4, 0, 0, 0, 0}, MIRROR_XY},
      {"no load", {0, 0, 0, 0, 0, 0}, BOTH},
  };
  for (const Case& c : cases) EXPECT_EQ(passMirrors(c.P, 6, {}), c.planes) << c.what;
}

// A pass given at a point is solved as symmetric about a plane the point
// lies on, where it gives no displacement across the plane or out of it.
// Under a vertical load at the point (its load at the origin has no
// component across either plane wherever the point lies on them).
TEST(GroupMirrors, APointKeepsThePlanesItLiesOnAndGivesNothingAcross) {
  layGroup(battered2x3());
  const double vertical[6] = {1.0E6, 0, 0, 0, 0, 0};
  const std::int32_t loads[6] = {1, 1, 1, 1, 1, 1};
  const double none[6] = {};
  const struct {
    const char* what;
    double x, y, z;
    int given;       // the component whose displacement is given (-1 none)
    double u;        // that displacement
    unsigned planes;
  } cases[] = {
      {"loads at the origin", 0, 0, 0, -1, 0, BOTH},
      {"loads above the origin", -36, 0, 0, -1, 0, BOTH},
      {"loads within round-off of both planes", 0, 1.0E-8, -1.0E-8, -1, 0, BOTH},
      {"loads off the X-Z plane", 0, 12, 0, -1, 0, MIRROR_XY},
      {"loads off the X-Y plane", 0, 0, 12, -1, 0, MIRROR_XZ},
      {"a settlement given", 0, 0, 0, 0, 0.5, BOTH},
      {"no movement along Y given", 0, 0, 0, 1, 0.0, BOTH},
      {"a movement along Y given", 0, 0, 0, 1, 0.01, MIRROR_XY},
      {"a turn about X given", 0, 0, 0, 3, 1.0E-3, 0u},
      {"a turn about Y given", 0, 0, 0, 4, 1.0E-3, MIRROR_XZ},
  };
  for (const auto& c : cases) {
    const double X[3] = {c.x, c.y, c.z};
    std::int32_t K[6];
    double U[6];
    for (int i = 0; i < 6; ++i) {
      K[i] = i == c.given ? 0 : loads[i];
      U[i] = i == c.given ? c.u : none[i];
    }
    EXPECT_EQ(passMirrors(vertical, 6, {true, X, K, U}), c.planes) << c.what;
  }
}

// Plane rows: mirrored heads and slopes, and a load without a horizontal
// force or a moment.
TEST(GroupMirrors, PlaneRowsAreSymmetricAboutTheVerticalThroughTheOrigin) {
  const std::vector<Pile> rows{{0.0, -60.0, 0.0, -14.0, 0.0, 0.0},
                               {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
                               {0.0, 60.0, 0.0, 14.0, 0.0, 0.0}};
  const double vertical[3] = {1.0E5, 0.0, 0.0}, pushed[3] = {1.0E5, 1.0E3, 0.0}, turned[3] = {1.0E5, 0.0, 1.0E4};
  layGroup(rows, false);
  EXPECT_EQ(passMirrors(vertical, 3, {}), MIRROR_XZ);
  EXPECT_EQ(passMirrors(pushed, 3, {}), 0u);
  EXPECT_EQ(passMirrors(turned, 3, {}), 0u);
  PILEAR.GRPNP(3) = 2.0;
  EXPECT_EQ(passMirrors(vertical, 3, {}), 0u) << "piles in a row";
  layGroup(rows, false);
  GRPFAC.GRPSPC(1) = 40.0;
  EXPECT_EQ(passMirrors(vertical, 3, {}), 0u) << "spacing in a row";
  layGroup(rows, false);
  PILEAR.PBATT(3) = 13.0 * DEG;
  EXPECT_EQ(passMirrors(vertical, 3, {}), 0u) << "slope";
  // A row's factors, given or computed for a defined direction, are its
  // own whatever the option; computed for the cap's movement they follow
  // the positions.
  for (std::int32_t option : {0, 1, 2, 3, 4}) {
    layGroup(rows, false);
    CAPCTL.IRFOPT = option;
    GRPFAC.GRPPF(3) = 0.8;
    EXPECT_EQ(passMirrors(vertical, 3, {}), option == 1 ? MIRROR_XZ : 0u) << "p-multiplier, option " << option;
  }
}

}  // namespace
}  // namespace drelm
