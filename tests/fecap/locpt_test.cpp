// The location of points in the plate mesh against the plain search, which
// tries every element in order on every point: on meshes of 4, 8 and 9 node
// elements with distorted, curved, folded, overlapping and degenerate
// elements, the same element and the same local coordinates, to the last
// bit, for points inside, on sides and nodes, outside, not finite, far off
// and all at one place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "fecap/shape.h"
#include "fecap/slabin.h"

namespace drelm {
namespace {

// The plain search: every element in order, every point not yet placed.
void plainSearch(std::int32_t count, PArr<double>& PNT, PArr<std::int32_t>& ELM, PlateArrays& A) {
  FESOLV_T& S = FESOLV;
  const int nn = S.NNODE;
  int found = 0;
  for (int j = 1; j <= count; ++j) ELM(j) = 0;
  for (int e = 1; e <= S.NELEM && found < count; ++e) {
    for (int k = 1; k <= nn; ++k) {
      S.ELXY(1, k) = A.NODXY(1, A.ELNOD(k, e));
      S.ELXY(2, k) = A.NODXY(2, A.ELNOD(k, e));
    }
    for (int j = 1; j <= count; ++j) {
      if (ELM(j) != 0) continue;
      const double X = PNT(1, j), Y = PNT(2, j);
      double s = 0, t = 0;
      for (int it = 0; it < 50;) {
        SHAPEF(s, t, nn);
        double x = 0, y = 0, xs = 0, xt = 0, ys = 0, yt = 0;
        for (int k = 1; k <= nn; ++k) {
          x += S.SHPVAL(k) * S.ELXY(1, k);
          y += S.SHPVAL(k) * S.ELXY(2, k);
          xs += S.SHPDER(1, k) * S.ELXY(1, k);
          xt += S.SHPDER(2, k) * S.ELXY(1, k);
          ys += S.SHPDER(1, k) * S.ELXY(2, k);
          yt += S.SHPDER(2, k) * S.ELXY(2, k);
        }
        const double det = xs * yt - xt * ys;
        if (det == 0.0 || !std::isfinite(det)) break;
        const double ds = ((X - x) * yt - xt * (Y - y)) / det;
        const double dt = (xs * (Y - y) - ys * (X - x)) / det;
        const double s0 = s, t0 = t;
        s += ds;
        t += dt;
        if (++it < 2) continue;
        const double rs = s0 != 0.0 ? ds / s0 : ds, rt = t0 != 0.0 ? dt / t0 : dt;
        if (std::fabs(rs) < 1.0E-10 && std::fabs(rt) < 1.0E-10) {
          if (std::fabs(s) <= 1.0 + 1.0E-9 && std::fabs(t) <= 1.0 + 1.0E-9) {
            ELM(j) = e;
            PNT(1, j) = std::max(-1.0, std::min(1.0, s));
            PNT(2, j) = std::max(-1.0, std::min(1.0, t));
            ++found;
          }
          break;
        }
      }
    }
  }
}

const double SK[9] = {-1, 1, 1, -1, 0, 1, 0, -1, 0};
const double TK[9] = {-1, -1, 1, 1, -1, 0, 1, 0, 0};

// A mesh of nx x ny elements of NN nodes, each with nodes of its own (so
// that a side may be curved differently in its two elements, and elements
// may overlap): corners moved by up to JIT of an element, midside and centre
// nodes by up to BOW, the whole turned by ANGLE; LAYERS copies of it, each
// shifted by half an element.
struct Mesh {
  int nn, nx, ny, layers;
  double jit, bow, angle;
  std::vector<std::array<double, 2>> xy;  // by node, from 0
  PlateArrays A;

  void build(std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const int ne = nx * ny * layers;
    FESOLV_T& F = FESOLV;
    F = FESOLV_T{};
    F.NNODE = nn, F.NELEM = ne, F.NPOIN = ne * nn, F.NDIME = 2;
    A.NODXY.alloc(2, F.NPOIN);
    A.ELNOD.alloc(nn, ne);
    // Shared corner positions, so that neighbours meet along straight sides.
    std::vector<std::array<double, 2>> corner((nx + 1) * (ny + 1));
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        const bool edge = i == 0 || j == 0 || i == nx || j == ny;
        corner[j * (nx + 1) + i] = {i + (edge ? 0 : jit * u(rng)), j + (edge ? 0 : jit * u(rng))};
      }
    const double c = std::cos(angle), s = std::sin(angle);
    int e = 0, n = 0;
    for (int l = 0; l < layers; ++l)
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          ++e;
          const std::array<double, 2> K[4] = {corner[j * (nx + 1) + i], corner[j * (nx + 1) + i + 1],
                                              corner[(j + 1) * (nx + 1) + i + 1], corner[(j + 1) * (nx + 1) + i]};
          for (int k = 0; k < nn; ++k) {
            // Bilinear position of the node, then moved off it.
            const double a = SK[k], b = TK[k];
            double p[2];
            for (int d = 0; d < 2; ++d)
              p[d] = ((1 - a) * (1 - b) * K[0][d] + (1 + a) * (1 - b) * K[1][d] + (1 + a) * (1 + b) * K[2][d] +
                      (1 - a) * (1 + b) * K[3][d]) / 4;
            if (k >= 4) p[0] += bow * u(rng), p[1] += bow * u(rng);
            p[0] += 0.5 * l, p[1] += 0.5 * l;
            ++n;
            A.ELNOD(k + 1, e) = n;
            A.NODXY(1, n) = c * p[0] - s * p[1];
            A.NODXY(2, n) = s * p[0] + c * p[1];
          }
        }
  }
};

// Points of every kind: random over the mesh and around it, every node, and
// points on the sides of every element (at its own local coordinate +-1).
std::vector<std::array<double, 2>> pointsFor(Mesh& m, std::mt19937& rng) {
  std::vector<std::array<double, 2>> P;
  FESOLV_T& F = FESOLV;
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  for (int n = 1; n <= F.NPOIN; ++n)
    for (int d = 0; d < 2; ++d) lo[d] = std::min(lo[d], m.A.NODXY(d + 1, n)), hi[d] = std::max(hi[d], m.A.NODXY(d + 1, n));
  std::uniform_real_distribution<double> ux(lo[0] - 1, hi[0] + 1), uy(lo[1] - 1, hi[1] + 1), r(-1, 1);
  for (int k = 0; k < 300; ++k) P.push_back({ux(rng), uy(rng)});
  for (int n = 1; n <= F.NPOIN; n += 3) P.push_back({m.A.NODXY(1, n), m.A.NODXY(2, n)});
  for (int e = 1; e <= F.NELEM; e += 2) {
    const double s = r(rng), side = r(rng) < 0 ? -1.0 : 1.0;
    const bool alongS = r(rng) < 0;
    SHAPEF(alongS ? s : side, alongS ? side : s, F.NNODE);
    double x = 0, y = 0;
    for (int k = 1; k <= F.NNODE; ++k) {
      x += F.SHPVAL(k) * m.A.NODXY(1, m.A.ELNOD(k, e));
      y += F.SHPVAL(k) * m.A.NODXY(2, m.A.ELNOD(k, e));
    }
    P.push_back({x, y});
  }
  return P;
}

// The points P located in mesh M by LOCPT and by the plain search: the same
// element and local coordinates, bit for bit. E receives the elements found,
// from 1.
void locateAsThePlainSearch(Mesh& m, const std::vector<std::array<double, 2>>& P, std::vector<std::int32_t>& E) {
  const int count = static_cast<int>(P.size());
  PArr<double> mine, plain;
  PArr<std::int32_t> mineE, plainE;
  mine.alloc(2, count), plain.alloc(2, count), mineE.alloc(count), plainE.alloc(count);
  for (int j = 1; j <= count; ++j)
    for (int d = 1; d <= 2; ++d) mine(d, j) = plain(d, j) = P[j - 1][d - 1];
  LOCPT(count, mine, mineE, m.A);
  plainSearch(count, plain, plainE, m.A);
  E.assign(static_cast<std::size_t>(count) + 1, 0);
  for (int j = 1; j <= count; ++j) {
    ASSERT_EQ(mineE(j), plainE(j)) << "nodes " << m.nn << " point " << j;
    ASSERT_EQ(std::memcmp(&mine(1, j), &plain(1, j), 2 * sizeof(double)), 0) << "nodes " << m.nn << " point " << j;
    E[static_cast<std::size_t>(j)] = mineE(j);
  }
}

TEST(PlatePointLocation, FindsWhatThePlainSearchFindsBitForBit) {
  std::mt19937 rng(20261212);
  struct Case {
    int nn, nx, ny, layers;
    double jit, bow, angle;
  };
  const Case cases[] = {
      {4, 6, 5, 1, 0.0, 0.0, 0.0},  {8, 6, 5, 1, 0.0, 0.0, 0.0},  {9, 5, 4, 1, 0.0, 0.0, 0.0},
      {4, 7, 6, 1, 0.3, 0.0, 0.4},  {8, 7, 6, 1, 0.25, 0.2, 0.7}, {9, 6, 6, 1, 0.25, 0.2, -0.3},
      {8, 5, 5, 2, 0.2, 0.15, 0.2}, {4, 5, 4, 3, 0.2, 0.0, 1.1},  {9, 4, 4, 2, 0.1, 0.25, 2.0},
  };
  for (const Case& c : cases) {
    Mesh m{c.nn, c.nx, c.ny, c.layers, c.jit, c.bow, c.angle, {}, {}};
    m.build(rng);
    const std::vector<std::array<double, 2>> P = pointsFor(m, rng);
    const int count = static_cast<int>(P.size());
    std::vector<std::int32_t> E;
    ASSERT_NO_FATAL_FAILURE(locateAsThePlainSearch(m, P, E));
    int placed = 0, later = 0;
    for (int j = 1; j <= count; ++j) {
      placed += E[j] != 0;
      later += E[j] > c.nx * c.ny;
    }
    // Many points lie in the mesh, and the points on a later layer only
    // where the first does not reach.
    EXPECT_GT(placed, count / 3);
    if (c.layers > 1) {
      EXPECT_GT(later, 0);
    }
  }
}

// Elements that map no area (every node on one line, or at one point), and
// 8 and 9 node elements whose middle nodes lie so far out that they fold
// over themselves, their image far outside the hull of their nodes: the
// same as the plain search, for the points above and for points that are
// not finite, far off, or all at one place (the grid of the points then has
// no extent).
TEST(PlatePointLocation, FindsWhatThePlainSearchFindsOnDegenerateAndFoldedElements) {
  std::mt19937 rng(49005);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  for (int nn : {4, 8, 9})
    for (int kind : {0, 1, 2}) {
      Mesh m{nn, 5, 4, 1, 0.2, nn == 4 ? 0.0 : 1.2, 0.3, {}, {}};
      m.build(rng);
      FESOLV_T& F = FESOLV;
      // Every third element collapsed: onto the line through its first two
      // corners (kind 1) or onto its first corner (kind 2).
      for (int e = 1; kind > 0 && e <= F.NELEM; e += 3) {
        const int a = m.A.ELNOD(1, e), b = m.A.ELNOD(2, e);
        for (int k = 2; k <= nn; ++k) {
          const int n = m.A.ELNOD(k, e);
          const double w = kind == 1 ? 0.5 + u(rng) : 0.0;
          for (int d = 1; d <= 2; ++d) m.A.NODXY(d, n) = m.A.NODXY(d, a) + w * (m.A.NODXY(d, b) - m.A.NODXY(d, a));
        }
      }
      std::vector<std::array<double, 2>> P = pointsFor(m, rng);
      P.push_back({nan, 1.0}), P.push_back({1.0, nan}), P.push_back({inf, -inf}), P.push_back({1.0E300, -1.0E300});
      std::vector<std::int32_t> E;
      ASSERT_NO_FATAL_FAILURE(locateAsThePlainSearch(m, P, E)) << "nodes " << nn << " kind " << kind;
      const std::array<double, 2> one = P[P.size() / 2];
      ASSERT_NO_FATAL_FAILURE(locateAsThePlainSearch(m, std::vector<std::array<double, 2>>(40, one), E))
          << "nodes " << nn << " kind " << kind;
      // A corner of several elements, asked for many times: every time it
      // goes where the plain search puts it.
      const std::array<double, 2> node = {m.A.NODXY(1, m.A.ELNOD(3, 7)), m.A.NODXY(2, m.A.ELNOD(3, 7))};
      ASSERT_NO_FATAL_FAILURE(locateAsThePlainSearch(m, std::vector<std::array<double, 2>>(10, node), E))
          << "nodes " << nn << " kind " << kind;
    }
}

}  // namespace
}  // namespace drelm
