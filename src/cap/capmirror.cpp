#include "cap/capmirror.h"

#include <cstdint>
#include <initializer_list>

#include "numeric/matrix.h"

namespace drelm {

CapMirror::CapMirror(unsigned planes, int N) : planes_(planes), n_(N) {
  const bool xz = (planes & MIRROR_XZ) != 0u, xy = N == 6 && (planes & MIRROR_XY) != 0u;
  if (N == 3) {
    held_[1] = held_[2] = xz;
  } else {
    held_[1] = held_[5] = xz;
    held_[2] = held_[4] = xy;
    held_[3] = xz || xy;
  }
  for (int i = 0; i < N; ++i) nHeld_ += held_[i] ? 1 : 0;
}

void CapMirror::zeroHeld(double* V) const {
  for (int i = 0; i < n_; ++i)
    if (held_[i]) V[i] = 0.0;
}

bool CapMirror::solveFree(const double* K, const double* R, double* d) const {
  int f[6], k = 0;
  for (int i = 0; i < n_; ++i)
    if (!held_[i]) f[k++] = i;
  double Kf[36];
  for (int j = 0; j < k; ++j)
    for (int i = 0; i < k; ++i) Kf[i + k * j] = K[f[i] + n_ * f[j]];
  std::int32_t singular = 0;
  MATINV(Kf, k, k, singular);
  if (singular != 0) return false;
  for (int i = 0; i < n_; ++i) d[i] = 0.0;
  for (int i = 0; i < k; ++i) {
    double s = 0.0;
    for (int j = 0; j < k; ++j) s += Kf[i + k * j] * R[f[j]];
    d[f[i]] = s;
  }
  return true;
}

void CapMirror::holdBordered(double* A) const {
  const int M = 2 * n_;
  for (int i = 0; i < n_; ++i) {
    if (!held_[i]) continue;
    for (const int r : {i, n_ + i}) {
      for (int k = 0; k < M; ++k) A[r + M * k] = A[k + M * r] = 0.0;
      A[r + M * r] = 1.0;
    }
  }
}

void CapMirror::clearHeldBordered(double* rhs) const {
  for (int i = 0; i < n_; ++i)
    if (held_[i]) rhs[i] = rhs[n_ + i] = 0.0;
}

}  // namespace drelm
