/*
 * Derives, from the mirror-plane bits, which of the N cap components are held at zero. It applies
 * that choice to vectors, to the Newton solve on the free block and to a 2N bordered system. held_
 * is set once in the constructor, and every other method only reads it.
 */
#include "cap/capmirror.h"

#include <cstdint>
#include <initializer_list>

#include "numeric/matrix.h"

namespace drelm {

CapMirror::CapMirror(unsigned planes, int N) : planes_(planes), n_(N) {
  // The X-Y plane counts only in the space model (N == 6).
  const bool xz = (planes & MIRROR_XZ) != 0u, xy = N == 6 && (planes & MIRROR_XY) != 0u;
  if (N == 3) {
    held_[1] = held_[2] = xz;
  } else {
    held_[1] = held_[5] = xz;
    held_[2] = held_[4] = xy;
    // With both planes in the space model, components 1 to 5 are held, nHeld_ is 5, and only
    // component 0 stays free.
    held_[3] = xz || xy;
  }
  for (int i = 0; i < N; ++i) nHeld_ += held_[i] ? 1 : 0;
}

void CapMirror::zeroHeld(double* V) const {
  for (int i = 0; i < n_; ++i)
    if (held_[i]) V[i] = 0.0;
}

namespace {

// The free components F (K of them) of a cap vector of N, and the block KF
// (K x K by columns) of the N x N matrix A on them.
int freeBlock(const bool* held, int n, const double* A, int* f, double* Kf) {
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (!held[i]) f[k++] = i;
  for (int j = 0; j < k; ++j)
    for (int i = 0; i < k; ++i) Kf[i + k * j] = A[f[i] + n * f[j]];
  return k;
}

}  // namespace

bool CapMirror::freeBlockSingular(const double* K) const {
  int f[6];
  double Kf[36];
  const int k = freeBlock(held_, n_, K, f, Kf);
  return singularBeyondRoundoff(Kf, k);
}

bool CapMirror::solveFree(const double* K, const double* R, double* d) const {
  int f[6];
  double Kf[36];
  const int k = freeBlock(held_, n_, K, f, Kf);
  std::int32_t singular = 0;
  invertBeyondRoundoff(Kf, k, k, singular);
  if (singular != 0) return false;
  // Held components of d come out 0; each free one is its row of the inverted block times R
  // gathered on the free indices.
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
      // The component and its border constraint each become a row and column of the identity.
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
