#include "cap/capstatus.h"

#include "cap/caplines.h"
#include "report/writers.h"
#include "model/model.h"

namespace drelm {

using namespace cap;

void statusCompleted() { text(U_STATUS, "    1 ANALYSIS COMPLETED"); }
void statusPartial(double Tp) {
  text(U_STATUS, "    2 SOLUTION AT " + fixedField(8, 2, 100.0 * Tp) + " % OF THE TOTAL LOAD");
}
void statusNoCapConvergence() { text(U_STATUS, "    3 NO CONVERGENCE ON PILE CAP"); }
void statusNoPileConvergence() { text(U_STATUS, "    6 NO CONVERGENCE ON PILES   "); }
void statusSingular() { text(U_STATUS, "    7 SINGULAR STIFFNESS MATRIX "); }
void statusTargetOff() { text(U_STATUS, "    10 ANALYSIS COMPLETED"); }

}  // namespace drelm
