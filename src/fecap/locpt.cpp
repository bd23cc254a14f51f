// The element of the plate mesh that holds each point of a list, and the
// point's local coordinates in it. Elements are tried in element order and
// the first that holds a point keeps it; an element is tried only on the
// points inside a box that holds its whole image, which a grid of the points
// finds, so that a large mesh is not searched point by point.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "fecap/shape.h"
#include "fecap/slabin.h"

namespace drelm {
namespace {

// A point on a side or at a node of two elements belongs to the first.
constexpr double EDGE = 1.0E-9;

// Local coordinates (s, t) of the point (X, Y) in the element whose nodes
// are in ELXY, by Newton's method from the centre; true when they converge
// to a point of the element.
bool inverseMap(int nn, double X, double Y, double& s, double& t) {
  FESOLV_T& S = FESOLV;
  s = 0, t = 0;
  for (S.ITER = 0; S.ITER < 50;) {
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
    // Newton step with the whole Jacobian: the sides of an element need
    // not run along the plate axes.
    const double det = xs * yt - xt * ys;
    if (det == 0.0 || !std::isfinite(det)) return false;
    const double ds = ((X - x) * yt - xt * (Y - y)) / det;
    const double dt = (xs * (Y - y) - ys * (X - x)) / det;
    const double s0 = s, t0 = t;
    s += ds;
    t += dt;
    ++S.ITER;
    if (S.ITER < 2) continue;
    const double rs = s0 != 0.0 ? ds / s0 : ds, rt = t0 != 0.0 ? dt / t0 : dt;
    if (std::fabs(rs) < 1.0E-10 && std::fabs(rt) < 1.0E-10)
      return std::fabs(s) <= 1.0 + EDGE && std::fabs(t) <= 1.0 + EDGE;
  }
  return false;
}

struct Box {
  double lo[2], hi[2];
  bool finite() const {
    return std::isfinite(lo[0]) && std::isfinite(lo[1]) && std::isfinite(hi[0]) && std::isfinite(hi[1]);
  }
  bool holds(double x, double y) const { return x >= lo[0] && x <= hi[0] && y >= lo[1] && y <= hi[1]; }
};

// The map of every element is a polynomial of at most second degree in s
// and in t. Its coefficients in the Bernstein basis over a square a little
// larger than the one the inversion accepts bound its image there: WEIGHTS
// gives them from the element's nodal coordinates.
class ImageBound {
 public:
  explicit ImageBound(int nn) : nn_(nn) {
    // Values of the map on the 3 x 3 grid of the square determine it; the
    // Bernstein coefficients of a quadratic with values f0, f1, f2 at the
    // ends and the middle are f0, 2 f1 - (f0 + f2) / 2, f2.
    constexpr double A = 1.0 + 1.0E-6;
    const double grid[3] = {-A, 0.0, A};
    const double T[3][3] = {{1, 0, 0}, {-0.5, 2, -0.5}, {0, 0, 1}};
    double N[3][3][9] = {};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        SHAPEF(grid[i], grid[j], nn);
        for (int k = 0; k < nn; ++k) N[i][j][k] = FESOLV.SHPVAL(k + 1);
      }
    for (int p = 0; p < 3; ++p)
      for (int q = 0; q < 3; ++q)
        for (int k = 0; k < nn; ++k) {
          double w = 0;
          for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) w += T[p][i] * T[q][j] * N[i][j][k];
          W_[3 * p + q][k] = w;
        }
  }

  // A box holding the image of element e, with room for the rounding of
  // the inversion and of the coefficients.
  Box of(int e, PlateArrays& A) const {
    Box b{};
    for (int c = 0; c < 2; ++c) {
      double lo = 0, hi = 0, scale = 0;
      for (int m = 0; m < 9; ++m) {
        double v = 0;
        for (int k = 0; k < nn_; ++k) v += W_[m][k] * A.NODXY(c + 1, A.ELNOD(k + 1, e));
        lo = m == 0 ? v : std::min(lo, v);
        hi = m == 0 ? v : std::max(hi, v);
      }
      for (int k = 0; k < nn_; ++k) scale = std::max(scale, std::fabs(A.NODXY(c + 1, A.ELNOD(k + 1, e))));
      const double room = 1.0E-6 * (hi - lo) + 1.0E-9 * scale;
      b.lo[c] = lo - room;
      b.hi[c] = hi + room;
    }
    return b;
  }

 private:
  int nn_;
  double W_[9][9] = {};
};

// The finite points of a list in a grid of about one point a cell over
// their bounding box; each cell lists its points in their order.
class PointGrid {
 public:
  PointGrid(std::int32_t count, PArr<double>& PNT) {
    for (int j = 1; j <= count; ++j) {
      const double x = PNT(1, j), y = PNT(2, j);
      if (!std::isfinite(x) || !std::isfinite(y)) continue;
      if (pts_.empty()) lo_ = {x, y}, hi_ = {x, y};
      lo_ = {std::min(lo_[0], x), std::min(lo_[1], y)};
      hi_ = {std::max(hi_[0], x), std::max(hi_[1], y)};
      pts_.push_back(j);
    }
    const std::size_t n = pts_.size();
    span_ = {hi_[0] - lo_[0], hi_[1] - lo_[1]};
    g_ = 1;
    if (std::isfinite(span_[0]) && std::isfinite(span_[1]))
      while (g_ < 1024 && static_cast<std::size_t>(g_) * g_ < n) ++g_;
    start_.assign(static_cast<std::size_t>(g_) * g_ + 1, 0);
    std::vector<int> cellOf(n);
    for (std::size_t i = 0; i < n; ++i) {
      const int j = pts_[i];
      cellOf[i] = cell(PNT(1, j), 0) + g_ * cell(PNT(2, j), 1);
      ++start_[static_cast<std::size_t>(cellOf[i]) + 1];
    }
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    std::vector<int> fill(start_.begin(), start_.end() - 1), sorted(n);
    for (std::size_t i = 0; i < n; ++i) sorted[static_cast<std::size_t>(fill[cellOf[i]]++)] = pts_[i];
    pts_.swap(sorted);
  }

  // FN(j) for every point in the cells that B overlaps (every point when B
  // is not finite), in the order of the cells; false when FN is.
  template <typename Fn>
  bool eachNear(const Box& B, Fn&& fn) const {
    if (pts_.empty()) return true;
    if (!B.finite()) {
      for (int j : pts_)
        if (!fn(j)) return false;
      return true;
    }
    for (int c = 0; c < 2; ++c)
      if (B.hi[c] < lo_[c] || B.lo[c] > hi_[c]) return true;
    for (int cy = cell(B.lo[1], 1); cy <= cell(B.hi[1], 1); ++cy)
      for (int cx = cell(B.lo[0], 0); cx <= cell(B.hi[0], 0); ++cx) {
        const std::size_t c = static_cast<std::size_t>(cx) + static_cast<std::size_t>(g_) * cy;
        for (int i = start_[c]; i < start_[c + 1]; ++i)
          if (!fn(pts_[static_cast<std::size_t>(i)])) return false;
      }
    return true;
  }

 private:
  // The column (axis 0) or row (axis 1) of v: never decreasing in v, so the
  // cells between those of a box's corners hold every point inside it.
  int cell(double v, int axis) const {
    if (g_ == 1 || !(span_[axis] > 0.0)) return 0;
    const double c = std::floor((v - lo_[axis]) / span_[axis] * g_);
    return c < 0.0 ? 0 : c >= g_ ? g_ - 1 : static_cast<int>(c);
  }

  std::vector<int> pts_, start_;
  std::array<double, 2> lo_{}, hi_{}, span_{};
  int g_ = 1;
};

}  // namespace

void LOCPT(std::int32_t count, PArr<double>& PNT, PArr<std::int32_t>& ELM, PlateArrays& A) {
  FESOLV_T& S = FESOLV;
  const int nn = S.NNODE;
  for (int j = 1; j <= count; ++j) ELM(j) = 0;
  if (count <= 0) return;
  StopPoll stop;
  const ImageBound bound(nn);
  const PointGrid grid(count, PNT);
  int found = 0;
  for (int e = 1; e <= S.NELEM && found < count; ++e) {
    stopCheck(stop);
    const Box B = bound.of(e, A);
    const bool anywhere = !B.finite();
    bool loaded = false;  // ELXY holds element e
    grid.eachNear(B, [&](int j) {
      if (ELM(j) != 0 || !(anywhere || B.holds(PNT(1, j), PNT(2, j)))) return true;
      stopCheck(stop);
      if (!loaded) {
        for (int k = 1; k <= nn; ++k) {
          const int n = A.ELNOD(k, e);
          S.ELXY(1, k) = A.NODXY(1, n);
          S.ELXY(2, k) = A.NODXY(2, n);
        }
        loaded = true;
      }
      double s = 0, t = 0;
      if (!inverseMap(nn, PNT(1, j), PNT(2, j), s, t)) return true;
      ELM(j) = e;
      PNT(1, j) = std::max(-1.0, std::min(1.0, s));
      PNT(2, j) = std::max(-1.0, std::min(1.0, t));
      return ++found < count;
    });
  }
}

}  // namespace drelm
