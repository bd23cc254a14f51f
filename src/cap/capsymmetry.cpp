#include "cap/capsymmetry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cap/capconverge.h"
#include "model/model.h"
#include "pile/headcrv.h"
#include "pile/transf.h"

namespace drelm {

namespace {

bool nearBy(double a, double b, double scale) { return std::fabs(a - b) <= MIRROR_TOL * scale; }
bool same(double a, double b) { return nearBy(a, b, std::fmax(std::fabs(a), std::fabs(b))); }

// A pile (row) and the one it mirrors into about one plane.
struct Mirror {
  int p, q;
  // The lateral direction (0 or 1) of the pile whose sense turns in its
  // mirror image: the distributed loads along it change sign.
  int turned;
};

// What a pile's mirror image is compared on, in one analysis type about
// one plane. The normal of the plane is the global axis NORMAL (1 Y, 2 Z).
class MirrorTest {
 public:
  MirrorTest(int N, int normal) : space_(N == 6), normal_(normal), size_(groupRadius(N)) {
    for (int p = 1; p <= piles(); ++p)
      for (int l = 1; l <= std::clamp<int>(DLNODE.NDLNOD(p), 0, MAXDLP); ++l)
        qmax_ = std::fmax(qmax_, std::fmax(std::fabs(DLNODE.DLQ1(p, l)), std::fabs(DLNODE.DLQ2(p, l))));
  }

  static int piles() { return std::clamp<int>(RUNCTL.NPILE, 0, MAXPIL); }
  double lengthTol() const { return MIRROR_TOL * size_; }

  // The head of pile p: X, the coordinate along the normal, the other one.
  std::array<double, 3> head(int p) const {
    if (!space_) return {PILEAR.PHXREF(p), PILEAR.PHYREF(p), 0.0};
    const double y = PILEAR.PHY(p), z = PILEAR.PHZ(p);
    return {PILEAR.PHX(p), normal_ == 1 ? y : z, normal_ == 1 ? z : y};
  }

  // The lateral direction whose sense turns where q is p's mirror image,
  // -1 where it is not.
  int mirrors(int p, int q) const {
    const std::array<double, 3> a = head(p), b = head(q);
    const double t = lengthTol();
    if (!(std::fabs(a[0] - b[0]) <= t && std::fabs(a[1] + b[1]) <= t && std::fabs(a[2] - b[2]) <= t)) return -1;
    const int turned = space_ ? turnedAxis(p, q) : planeAxis(p, q);
    if (turned < 0 || !sameData(p, q) || !sameFactors(p, q) || !mirroredLoads(p, q, turned)) return -1;
    return turned;
  }

 private:
  // The axis of q is that of p mirrored, with one lateral axis turned (a
  // reflection keeps the pile's own axes right-handed only so): rows of
  // the rotation to pile axes, Q_q = D Q_p M, D turning row 2 or 3.
  int turnedAxis(int p, int q) const {
    double A[3][3], B[3][3];
    PILEROT(p, A);
    PILEROT(q, B);
    for (int r = 0; r < 3; ++r) A[r][normal_] = -A[r][normal_];
    for (int turned = 0; turned < 2; ++turned) {
      bool ok = true;
      for (int r = 0; r < 3 && ok; ++r) {
        const double s = r == turned + 1 ? -1.0 : 1.0;
        for (int c = 0; c < 3 && ok; ++c) ok = std::fabs(B[r][c] - s * A[r][c]) <= MIRROR_AXIS_TOL;
      }
      if (ok) return turned;
    }
    return -1;
  }

  // A plane row's mirror leans the other way: its lateral direction turns.
  static int planeAxis(int p, int q) {
    const double a = PILEAR.PBATT(p), b = PILEAR.PBATT(q);
    const bool ok = std::fabs(std::sin(a) + std::sin(b)) <= MIRROR_AXIS_TOL &&
                    std::fabs(std::cos(a) - std::cos(b)) <= MIRROR_AXIS_TOL;
    return ok ? 0 : -1;
  }

  bool sameData(int p, int q) const {
    const PILEAR_T& A = PILEAR;
    const bool ints = A.PROPOFPILE(p) == A.PROPOFPILE(q) && A.IPYSET(p) == A.IPYSET(q) &&
                      A.ILSCRV(p) == A.ILSCRV(q) && A.IRFSET(p) == A.IRFSET(q) && A.ILSGEN(p) == A.ILSGEN(q) &&
                      PCONN.CONNECTY(p) == PCONN.CONNECTY(q);
    if (!ints || !same(A.GRPNP(p), A.GRPNP(q)) || !same(A.HSPR1(p), A.HSPR1(q)) ||
        !same(A.PAXFAC(p), A.PAXFAC(q)) || !nearBy(A.PGRND(p), A.PGRND(q), size_))
      return false;
    if (!space_) return nearBy(GRPFAC.GRPSPC(p), GRPFAC.GRPSPC(q), size_);
    return A.ITRCRV(p) == A.ITRCRV(q) && A.ITRGEN(p) == A.ITRGEN(q) && PCONN.CONNECTZ(p) == PCONN.CONNECTZ(q) &&
           same(A.HSPR2(p), A.HSPR2(q));
  }

  // Factors of closely spaced piles that the input gives (or that are
  // computed once for a defined direction) are the same; those computed
  // for the cap's movement follow the positions. The space cap combines
  // the tables of movement along Y and Z (options 2 to 4) into the factors
  // it uses; without factors (option 0), and in the plane cap, the factors
  // themselves are used.
  bool sameFactors(int p, int q) const {
    const GRPFAC_T& G = GRPFAC;
    if (CAPCTL.IRFOPT == 1) return true;
    if (space_ && CAPCTL.IRFOPT >= 2)
      return same(G.GRPPFY(p), G.GRPPFY(q)) && same(G.GRPYFY(p), G.GRPYFY(q)) && same(G.GRPPFZ(p), G.GRPPFZ(q)) &&
             same(G.GRPYFZ(p), G.GRPYFZ(q));
    return same(G.GRPPF(p), G.GRPPF(q)) && same(G.GRPYF(p), G.GRPYF(q));
  }

  // The distributed loads of q are those of p, the one along the turned
  // direction reversed.
  bool mirroredLoads(int p, int q, int turned) const {
    const DLNODE_T& D = DLNODE;
    const int n = std::clamp<int>(D.NDLNOD(p), 0, MAXDLP);
    if (D.NDLNOD(p) != D.NDLNOD(q) || !same(D.DLPAX(p), D.DLPAX(q))) return false;
    const auto sameLoad = [&](double a, double b) { return nearBy(a, b, qmax_); };
    for (int l = 1; l <= n; ++l) {
      const double s1 = turned == 0 ? -1.0 : 1.0, s2 = turned == 1 ? -1.0 : 1.0;
      if (!nearBy(D.DLPOS(p, l), D.DLPOS(q, l), size_) || !sameLoad(D.DLQ1(q, l), s1 * D.DLQ1(p, l)) ||
          !sameLoad(D.DLQ2(q, l), s2 * D.DLQ2(p, l)))
        return false;
    }
    return true;
  }

  bool space_;
  int normal_;
  double size_;
  double qmax_ = 0.0;
};

// The piles by the cells of their heads' mirror-invariant coordinates (X,
// the distance from the plane, the other coordinate), cells twice the
// tolerance wide: a pile's mirror image lies in its own cell or a
// neighbouring one.
class HeadCells {
 public:
  explicit HeadCells(const MirrorTest& t) : test_(t), w_(std::fmax(2.0 * t.lengthTol(), 1.0E-300)) {
    for (int p = 1; p <= MirrorTest::piles(); ++p) {
      Key k{};
      if (!keyOf(p, k)) {
        valid_ = false;
        return;
      }
      cells_.push_back({k, p});
    }
    std::sort(cells_.begin(), cells_.end());
  }
  bool valid() const { return valid_; }

  // Every pile whose head lies within a cell of p's mirror image,
  // ascending.
  std::vector<int> around(int p) const {
    std::vector<int> out;
    Key k{};
    keyOf(p, k);
    for (long long i = -1; i <= 1; ++i)
      for (long long j = -1; j <= 1; ++j)
        for (long long m = -1; m <= 1; ++m) {
          const Key c{k[0] + i, k[1] + j, k[2] + m};
          auto it = std::lower_bound(cells_.begin(), cells_.end(), Member{c, 0});
          for (; it != cells_.end() && it->key == c; ++it) out.push_back(it->pile);
        }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  using Key = std::array<long long, 3>;
  struct Member {
    Key key;
    int pile;
    bool operator<(const Member& o) const { return key != o.key ? key < o.key : pile < o.pile; }
  };
  bool keyOf(int p, Key& k) const {
    const std::array<double, 3> h = test_.head(p);
    const double v[3] = {h[0], std::fabs(h[1]), h[2]};
    for (int i = 0; i < 3; ++i) {
      const double c = std::floor(v[i] / w_);
      if (!(std::fabs(c) < 4.0E18)) return false;
      k[static_cast<std::size_t>(i)] = static_cast<long long>(c);
    }
    return true;
  }

  const MirrorTest& test_;
  double w_;
  bool valid_ = true;
  std::vector<Member> cells_;
};

// Each pile paired with its mirror image about the plane whose normal is
// NORMAL (1 Y, 2 Z), in pile order: false where some pile has none.
bool pairUp(int N, int normal, std::vector<Mirror>& pairs) {
  const MirrorTest test(N, normal);
  const HeadCells cells(test);
  if (!cells.valid()) return false;
  const int n = MirrorTest::piles();
  std::vector<bool> taken(static_cast<std::size_t>(n) + 1, false);
  for (int p = 1; p <= n; ++p) {
    if (taken[static_cast<std::size_t>(p)]) continue;
    bool found = false;
    for (int q : cells.around(p)) {
      if (taken[static_cast<std::size_t>(q)] || q < p) continue;
      const int turned = test.mirrors(p, q);
      if (turned < 0) continue;
      taken[static_cast<std::size_t>(p)] = taken[static_cast<std::size_t>(q)] = true;
      pairs.push_back({p, q, turned});
      found = true;
      break;
    }
    if (!found) return false;
  }
  return true;
}

// A torque-rotation curve that is odd: its points in opposite pairs.
bool oddCurve(const HeadCurve& c) {
  double xs = 0.0, ys = 0.0;
  for (int k = 1; k <= c.n; ++k) {
    xs = std::fmax(xs, std::fabs(c.X(k)));
    ys = std::fmax(ys, std::fabs(c.Y(k)));
  }
  for (int k = 1; k <= c.n; ++k) {
    const int m = c.n + 1 - k;
    if (!nearBy(c.X(m), -c.X(k), xs) || !nearBy(c.Y(m), -c.Y(k), ys)) return false;
  }
  return true;
}

bool noSoilMovementAlong(int normal) {
  const int n = std::clamp<int>(SMOV.NSMOV, 0, MAXSMV);
  double scale = 0.0;
  for (int k = 1; k <= n; ++k) scale = std::fmax(scale, std::fmax(std::fabs(SMOV.SMVYIN(k)), std::fabs(SMOV.SMVZIN(k))));
  for (int k = 1; k <= n; ++k)
    if (!nearBy(normal == 1 ? SMOV.SMVYIN(k) : SMOV.SMVZIN(k), 0.0, scale)) return false;
  return true;
}

// The normal of a plane: 1 Y, 2 Z.
int normalOf(unsigned plane) { return plane == MIRROR_XZ ? 1 : 2; }

// The load P0 (N components) has no antisymmetric part about PLANE: the
// components it holds are nil beside the load, forces against its largest
// force (or moment over the group's radius), moments against its largest
// moment (or force times the radius).
bool loadRespects(unsigned plane, const double* P0, int N) {
  const CapMirror m(plane, N);
  const int nf = N == 3 ? 2 : 3;
  double f = 0.0, mo = 0.0;
  for (int i = 0; i < N; ++i) {
    double& big = i < nf ? f : mo;
    big = std::fmax(big, std::fabs(P0[i]));
  }
  const double r = groupRadius(N);
  const double fs = std::fmax(f, r > 0.0 ? mo / r : 0.0), ms = std::fmax(mo, f * r);
  for (int i = 0; i < N && i < 6; ++i)
    if (m.held(i) && !nearBy(P0[i], 0.0, i < nf ? fs : ms)) return false;
  return true;
}

// The point of a pass given at a point lies on PLANE, and what it gives
// there has no component across the plane or out of it: each given
// displacement the plane holds nil beside the largest given (rotations
// times the group's radius).
bool pointRespects(unsigned plane, const GivenPoint& point, int N) {
  const double r = groupRadius(N);
  const double across = point.XPOD[normalOf(plane)];
  if (!nearBy(across, 0.0, r)) return false;
  const int nt = N == 3 ? 2 : 3;
  const auto size = [&](int i) { return std::fabs(point.UPOD[i]) * (i < nt ? 1.0 : r); };
  double largest = 0.0;
  for (int i = 0; i < N; ++i)
    if (point.KPOD[i] == 0) largest = std::fmax(largest, size(i));
  const CapMirror m(plane, N);
  for (int i = 0; i < N; ++i)
    if (m.held(i) && point.KPOD[i] == 0 && !(size(i) <= MIRROR_TOL * largest)) return false;
  return true;
}

// The group is symmetric about the plane whose normal is NORMAL; with
// TWISTS its mirrored piles, which twist in opposite senses where the cap
// turns about an axis in the plane, have odd torque-rotation curves too.
bool symmetricAbout(int N, int normal, bool twists) {
  std::vector<Mirror> pairs;
  if (!noSoilMovementAlong(normal) || !pairUp(N, normal, pairs)) return false;
  if (twists)
    for (const Mirror& m : pairs)
      if (m.p != m.q && !oddCurve(trCurve(m.p))) return false;
  return true;
}

}  // namespace

unsigned groupMirrors(int N, unsigned candidates) {
  if (RUNCTL.NPILE < 1) return 0u;
  unsigned planes = 0u;
  for (unsigned plane : {MIRROR_XZ, MIRROR_XY})
    if ((candidates & plane) != 0u && (N == 6 || plane == MIRROR_XZ) && symmetricAbout(N, normalOf(plane), false))
      planes |= plane;
  // One plane alone leaves the cap free to turn about an axis in it.
  if (N == 6 && (planes == MIRROR_XZ || planes == MIRROR_XY) && !symmetricAbout(N, normalOf(planes), true))
    return 0u;
  return planes;
}

unsigned passMirrors(const double* P0, int N, const GivenPoint& POINT) {
  unsigned candidates = 0u;
  for (unsigned plane : {MIRROR_XZ, MIRROR_XY})
    if ((N == 6 || plane == MIRROR_XZ) && loadRespects(plane, P0, N) && (!POINT.given || pointRespects(plane, POINT, N)))
      candidates |= plane;
  if (candidates == 0u) return 0u;
  return groupMirrors(N, candidates);
}

std::string mirrorWords(unsigned planes, int N) {
  if (N == 3) return "THE VERTICAL THROUGH THE CAP ORIGIN";
  if (planes == (MIRROR_XZ | MIRROR_XY)) return "THE X-Y AND X-Z PLANES";
  return planes == MIRROR_XZ ? "THE X-Z PLANE" : "THE X-Y PLANE";
}

}  // namespace drelm
