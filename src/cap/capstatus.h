// The case status lines of the cap solutions (unit 19).
#pragma once

#include <cstdint>

namespace drelm {

// Case status lines (unit 19).
void statusCompleted();                  // "    1 ANALYSIS COMPLETED"
void statusPartial(double Tp);           // "    2 SOLUTION AT ... % OF THE TOTAL LOAD"
void statusNoCapConvergence();           // "    3 NO CONVERGENCE ON PILE CAP"
void statusNoPileConvergence();          // "    6 NO CONVERGENCE ON PILES   "
void statusSingular();                   // "    7 SINGULAR STIFFNESS MATRIX "
void statusTargetOff();                  // "    10 ANALYSIS COMPLETED"

}  // namespace drelm
