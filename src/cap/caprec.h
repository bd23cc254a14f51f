// The coded result records of the cap solutions: those of a unit-load point
// of the stiffness estimation, on the result and the flexibility scratch
// files. The space and the plane solution write them alike.
#pragma once

#include <cstdint>
#include <string>

namespace drelm {

// One coded result record: 5X, I5 the record number, 2X, then each value in
// 1PG18.8 followed by 3X.
void codedRecord(int unit, std::int32_t number, const double* v, int n);
std::string codedRecordText(std::int32_t number, const double* v, int n);

// Coded records of a point of the stiffness estimation with N cap degrees of
// freedom: X, the value of the point's degree of freedom, with the N values
// V; then V over X, or V itself when RAW (the full load of the degree of
// freedom about 0) or X is 0, again on the flexibility scratch with FLEX.
void pointRecords(double X, bool RAW, const double* V, int N, bool FLEX);
// The records of a point whose first step never converged: zeros under the
// negative point number, and with FLEX the unit vector of the point's
// degree of freedom on the flexibility scratch.
void failedPointRecords(int N, bool FLEX);

}  // namespace drelm
