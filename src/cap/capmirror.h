// The components of the cap's movement that vertical mirror planes through
// the cap origin hold at exactly 0, and the Newton step on the others. Held
// so, no round-off can grow into a sway that picks the factors of one side,
// and mirrored piles take mirrored displacements.
#pragma once

namespace drelm {

// The vertical planes through the cap origin a group may be symmetric
// about, as bits: the X-Z plane (its normal Y) and the X-Y plane (its
// normal Z). The plane model has only the first: the vertical through the
// origin, about which Y turns into -Y.
constexpr unsigned MIRROR_XZ = 1u;
constexpr unsigned MIRROR_XY = 2u;

// The components of the cap vector (N of them) that the mirror planes hold
// at 0: across a plane the translation along its normal and the rotations
// out of it (space X-Z: UY, RX, RZ; X-Y: UZ, RX, RY; plane: UY and the
// rotation).
class CapMirror {
 public:
  CapMirror() = default;  // no plane
  CapMirror(unsigned planes, int N);
  unsigned planes() const { return planes_; }
  bool holds() const { return nHeld_ > 0; }
  bool held(int i) const { return held_[i]; }
  // V with its held components set to 0.
  void zeroHeld(double* V) const;
  // The Newton step d = K^-1 R (K by columns) on the free components, the
  // held ones 0: false (d untouched) when the free block is singular, or
  // has a pivot at the round-off of its largest terms (invertBeyondRoundoff).
  bool solveFree(const double* K, const double* R, double* d) const;
  // The free block of K (the whole of it without a plane) has a pivot at
  // the round-off of its largest terms.
  bool freeBlockSingular(const double* K) const;
  // The bordered system A (2N square by columns) of a pass given at a
  // point on the planes: each held component and the constraint of its
  // given displacement (nil) decoupled, a row and column of the identity,
  // so that the step leaves them 0 where the right-hand side is cleared
  // there (clearHeldBordered).
  void holdBordered(double* A) const;
  void clearHeldBordered(double* rhs) const;

 private:
  unsigned planes_ = 0u;
  int n_ = 0;
  int nHeld_ = 0;
  bool held_[6] = {};
};

}  // namespace drelm
