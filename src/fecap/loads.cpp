/*
 * Adds the deck's loads into each element's right-hand side ELRHS, and supplies the vector helpers
 * of the plate solution. SLABLOAD handles loads in four groups: nodal, distributed (integrated
 * over Gauss points), concentrated (through shape values at the load's point) and edge loads
 * (through edgeLoop). It polls for a stop before each load. ASMVEC then scatters ELRHS into a
 * global vector by node number. The 6 (k - 1) + d index is used throughout: six components per
 * node.
 */
#include "fecap/loads.h"

#include <cmath>
#include <vector>

#include "fecap/edge.h"
#include "fecap/shape.h"

namespace drelm {

void SLABLOAD(PlateArrays& A) {
  FESOLV_T& F = FESOLV;
  const int nn = F.NNODE;
  // Load factor of the current pseudo-time, e.g. TINI 0, TEND 10, TCUR 4 gives 0.4; equal ends
  // give 1 rather than a division by zero.
  const double FLOAD = F.TEND == F.TINI ? 1.0 : (F.TCUR - F.TINI) / (F.TEND - F.TINI);
  StopPoll stop;
  // A nodal load goes to the first element, in element order, that holds
  // its node: found once for every node, not by a search for every load.
  std::vector<int> firstE, firstK;
  if (F.NNLOD > 0) {
    firstE.assign(static_cast<std::size_t>(F.NPOIN) + 1, 0);
    firstK.assign(static_cast<std::size_t>(F.NPOIN) + 1, 0);
    // Walking elements and nodes backwards lets the earliest element and position overwrite later
    // ones, so each node ends with its first holder.
    for (int e = F.NELEM; e >= 1; --e)
      for (int k = nn; k >= 1; --k) {
        const int n = A.ELNOD(k, e);
        if (n >= 1 && n <= F.NPOIN) firstE[n] = e, firstK[n] = k;
      }
  }
  for (int j = 1; j <= F.NNLOD; ++j) {
    stopCheck(stop);
    const int n = A.NLNOD(j);
    // A load on a node outside the mesh or in no element is dropped.
    if (n < 1 || n > F.NPOIN || firstE[n] == 0) continue;
    const int e = firstE[n], k = firstK[n];
    for (int d = 1; d <= 6; ++d) {
      const double p = FLOAD * A.NLVAL(d, j);
      // Components below 1.0E-30 in magnitude are not added.
      if (std::fabs(p) >= 1.0E-30) A.ELRHS(6 * (k - 1) + d, e) += p;
    }
  }
  for (int j = 1; j <= F.NDLOD; ++j) {
    stopCheck(stop);
    const int e = A.DLELM(j);
    for (int k = 1; k <= nn; ++k) {
      const int n = A.ELNOD(k, e);
      F.ELXY(1, k) = A.NODXY(1, n);
      F.ELXY(2, k) = A.NODXY(2, n);
    }
    // KG numbers the Gauss points 1 to NGAUS squared in loop order.
    int KG = 0;
    for (int i = 1; i <= F.NGAUS; ++i)
      for (int l = 1; l <= F.NGAUS; ++l) {
        SHAPEF(F.GAUSSP(i), F.GAUSSP(l), nn);
        double DETJ = 0;
        JACOB2(e, DETJ, ++KG);
        const double w = DETJ * F.GAUSSW(i) * F.GAUSSW(l);
        for (int k = 1; k <= nn; ++k)
          for (int d = 1; d <= 6; ++d) {
            const double p = FLOAD * A.DLDVAL(d, j);
            if (std::fabs(p) >= 1.0E-30) A.ELRHS(6 * (k - 1) + d, e) += F.SHPVAL(k) * w * p;
          }
      }
  }
  for (int j = 1; j <= F.NCLOD; ++j) {
    stopCheck(stop);
    const int e = A.CLELM(j);
    if (e < 1) continue;  // the deck reader stops on a load outside the mesh
    SHAPEF(A.CLPNT(1, j), A.CLPNT(2, j), nn);
    for (int k = 1; k <= nn; ++k)
      for (int d = 1; d <= 6; ++d) {
        const double p = FLOAD * A.CLVAL(d, j);
        if (std::fabs(p) >= 1.0E-30) A.ELRHS(6 * (k - 1) + d, e) += F.SHPVAL(k) * p;
      }
  }
  for (int j = 1; j <= F.NELOD; ++j) {
    stopCheck(stop);
    // Edge loads are not scaled by FLOAD.
    const int e = A.EDLINT(1, j), q = A.EDLINT(2, j), d = A.EDLINT(3, j);
    const double q1 = A.EDLVAL(1, j), q2 = A.EDLVAL(2, j), q3 = A.EDLVAL(3, j);
    edgeLoop(A, e, q, [&](const int (&pos)[3], const double (&f)[3], int npos, double wl) {
      // S is the edge load interpolated at this point from its two or three values, times the line
      // weight.
      const double S = (q1 * f[0] + q2 * f[1] + (npos == 3 ? q3 * f[2] : 0.0)) * wl;
      for (int i = 0; i < npos; ++i) A.ELRHS(6 * (pos[i] - 1) + d, e) += f[i] * S;
    });
  }
}

void ASMVEC(PlateArrays& A, PArr<double>& G) {
  const FESOLV_T& F = FESOLV;
  for (int e = 1; e <= F.NELEM; ++e)
    for (int k = 1; k <= F.NNODE; ++k) {
      const int n = A.ELNOD(k, e);
      // G is added to, not set: the caller zeroes it.
      for (int d = 1; d <= 6; ++d) G(6 * (n - 1) + d) += A.ELRHS(6 * (k - 1) + d, e);
    }
}

void VADD(double* a, const double* b, std::int32_t n) {
  for (int i = 0; i < n; ++i) a[i] += b[i];
}

void VFILL(double* a, std::int32_t n, double c) {
  for (int i = 0; i < n; ++i) a[i] = c;
}

void VNORM6(const double* v, double& t, double& r, std::int32_t n) {
  double st = 0, sr = 0;
  // Only whole blocks count: n = 14 sums two nodes and ignores the last two entries.
  for (int b = 0; b < n / 6; ++b) {
    for (int i = 0; i < 3; ++i) st += v[6 * b + i] * v[6 * b + i];
    for (int i = 3; i < 6; ++i) sr += v[6 * b + i] * v[6 * b + i];
  }
  t = std::sqrt(st);
  r = std::sqrt(sr);
}

}  // namespace drelm
