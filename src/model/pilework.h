// The work of the lateral pile solutions: how many iterations each pile's
// solutions took, summed over the run. A cap solution measures the work of
// a last attempt against that of the stepping before it.
#pragma once

#include <cstdint>

#include "model/farray.h"
#include "model/model_piles.h"

namespace drelm {

// Slot p is written only by the solutions of pile p (the cap slot too).
struct PILEWORK_T {
  FArray<std::int64_t, MAXPIL1> LATIT;
};
extern PILEWORK_T PILEWORK;

// One more iteration of a lateral solution of pile P.
void countLateralIteration(int p);
// The iterations of every pile so far (outside the loops over piles).
std::int64_t lateralWork();

}  // namespace drelm
