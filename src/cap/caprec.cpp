/*
 * Writes the coded records of the cap solutions as text lines: a record number, then each value in
 * a fixed general field. pointRecords writes a record of X with the values and then one of the
 * values per unit of X.
 */
#include "cap/caprec.h"

#include <string>

#include "cap/caplines.h"
#include "report/gfield.h"
#include "report/writers.h"
#include "model/model.h"

namespace drelm {

using namespace cap;

void pointRecords(double X, bool RAW, const double* V, int N, bool FLEX) {
  // r1 holds X and up to six values, so N must not exceed 6.
  double r1[7] = {X}, r2[6];
  for (int k = 0; k < N; ++k) {
    r1[k + 1] = V[k];
    // With X = 2 and V = 4 the record holds 2. A zero X writes V unscaled instead of dividing.
    r2[k] = RAW || X == 0.0 ? V[k] : V[k] / X;
  }
  codedRecord(U_CLDSCR, CASECUR.LOOPNO, r1, N + 1);
  codedRecord(U_CLDSCR, CASECUR.LOOPNO, r2, N);
  if (FLEX) codedRecord(U_FLXSCR, CASECUR.LOOPNO, r2, N);
}

void failedPointRecords(int N, bool FLEX) {
  const double z[7] = {};
  // The negative loop number marks the point as failed.
  codedRecord(U_CLDSCR, -CASECUR.LOOPNO, z, N + 1);
  codedRecord(U_CLDSCR, -CASECUR.LOOPNO, z, N);
  if (!FLEX) return;
  double e[6] = {};
  // When IPOINT is outside 1..N, the flexibility record stays all zeros.
  if (CASECUR.IPOINT >= 1 && CASECUR.IPOINT <= N) e[CASECUR.IPOINT - 1] = 1.0;
  codedRecord(U_FLXSCR, CASECUR.LOOPNO, e, N);
}

std::string codedRecordText(std::int32_t number, const double* v, int n) {
  std::string s = "     " + intField(5, number) + "  ";
  for (int i = 0; i < n; ++i) s += generalField(18, 8, v[i]) + "   ";
  return s;
}

void codedRecord(int unit, std::int32_t number, const double* v, int n) {
  text(unit, codedRecordText(number, v, n));
}

}  // namespace drelm
