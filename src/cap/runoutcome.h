// The run's outcome of an evaluation: the outcome word of the piles and the
// counters of the piles warned in bearing, pull-out and torsion. Every
// iteration starts them afresh; a fallback that fails puts back those of the
// iterations before it.
#pragma once

#include <cstdint>

namespace drelm {

struct RunOutcome {
  // TORSION: the torsion counter takes part (the space solution; the plane
  // one leaves it alone).
  explicit RunOutcome(bool TORSION) : torsion(TORSION) {}
  // A sound outcome and no warned pile.
  void clear() const;
  // The outcome as it stands, kept for restore().
  void save();
  void restore() const;

 private:
  bool torsion;
  std::int32_t word = 0, bearing = 0, pullout = 0, twisted = 0;
};

}  // namespace drelm
