// Small dense matrix routines. Matrices are stored by columns with leading
// dimension ld; element (i, j), counted from 1, is a[(i-1) + (j-1)*ld].
#pragma once

#include <cstdint>

namespace drelm {

// In-place inverse by Gauss-Jordan elimination with full pivoting (n <= 50).
// flag = 1 when the matrix is singular; A is then unusable.
void GJINV(double* A, std::int32_t n, std::int32_t ld, std::int32_t& flag);
void MATINV(double* A, std::int32_t n, std::int32_t ld, std::int32_t& flag);
// The round-off of the largest terms of A (n x n, leading dimension ld): n
// times the machine epsilon times the largest |a_ij|. A pivot that small is
// what the elimination's rounding of those terms leaves of a zero.
double roundoffPivot(const double* A, std::int32_t n, std::int32_t ld);
// As MATINV, a pivot at or below roundoffPivot of the matrix given counting
// as singular too: a stiffness that leaves a degree of freedom nothing but
// round-off beside its other terms has no inverse that means anything (its
// Newton step runs off by the inverse of the round-off). The inverse is
// MATINV's wherever no pivot is that small.
void invertBeyondRoundoff(double* A, std::int32_t n, std::int32_t ld, std::int32_t& flag);
// A (n x n by columns, n <= 6; left as it is) has a pivot at or below the
// round-off of its largest terms (invertBeyondRoundoff).
bool singularBeyondRoundoff(const double* A, std::int32_t n);
void CAPNRM(const double v[6], double& et, double& er);
void CAPMAX(const double v[6], double& mt, double& mr);
// Y(:,k) = A X(:,k) for k = 1..n, 6 x 6 matrix by columns.
void MATVEC6(double* Y, const double* A, const double* X, std::int32_t n);
// Y = -X (6 values).
void VNEG6(const double* X, double* Y);
// The N x N matrix K (by columns) made symmetric by averaging.
void symmetrise(double* K, int N);
// Off-diagonal terms limited row by row to half the diagonal, so that a
// bordered system built on K stays well conditioned.
void limitOffDiagonal(double* K, int N);

}  // namespace drelm
