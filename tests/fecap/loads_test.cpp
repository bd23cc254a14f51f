// The nodal loads of the plate deck in the element vectors: each goes whole
// to the first element, in element order, that holds its node, at the
// node's first place in it; loads on one node add up.
#include <gtest/gtest.h>

#include "fecap/fedata.h"
#include "fecap/loads.h"

namespace drelm {
namespace {

TEST(PlateLoads, ANodalLoadGoesToTheFirstElementHoldingItsNode) {
  FESOLV_T& F = FESOLV;
  F = FESOLV_T{};
  // Three 4-node elements in a row, numbered out of their order in space:
  // element 1 the middle one, so that node 2 lies in elements 1 and 3, at
  // its second and its first place, and node 5 in elements 1 and 2.
  F.NPOIN = 8, F.NELEM = 3, F.NNODE = 4, F.NEVAB = 24, F.NNLOD = 4;
  F.TINI = 0, F.TEND = 1, F.TCUR = 0.5;
  PlateArrays A;
  A.NLNOD.alloc(F.NNLOD);
  A.NLVAL.alloc(6, F.NNLOD);
  A.ELNOD.alloc(F.NNODE, F.NELEM);
  A.ELRHS.alloc(F.NEVAB, F.NELEM);
  const int nodes[3][4] = {{1, 2, 5, 6}, {5, 7, 8, 6}, {2, 3, 4, 5}};
  for (int e = 1; e <= 3; ++e)
    for (int k = 1; k <= 4; ++k) A.ELNOD(k, e) = nodes[e - 1][k - 1];
  // Two loads on node 2, one on node 5 and one on node 4 (element 3 only).
  const int at[4] = {2, 5, 2, 4};
  for (int j = 1; j <= 4; ++j) {
    A.NLNOD(j) = at[j - 1];
    for (int d = 1; d <= 6; ++d) A.NLVAL(d, j) = 10.0 * j + d;
  }
  SLABLOAD(A);
  // Scaled by the load factor of TCUR, 0.5.
  for (int d = 1; d <= 6; ++d) {
    EXPECT_EQ(A.ELRHS(6 * (2 - 1) + d, 1), 0.5 * ((10.0 + d) + (30.0 + d))) << d;
    EXPECT_EQ(A.ELRHS(6 * (3 - 1) + d, 1), 0.5 * (20.0 + d)) << d;
    EXPECT_EQ(A.ELRHS(6 * (3 - 1) + d, 3), 0.5 * (40.0 + d)) << d;
  }
  double whole = 0;
  for (double v : A.ELRHS.v) whole += v;
  double loads = 0;
  for (double v : A.NLVAL.v) loads += 0.5 * v;
  EXPECT_DOUBLE_EQ(whole, loads);
  // Nothing in element 2, nor at node 2's place in element 3.
  for (int r = 1; r <= F.NEVAB; ++r) EXPECT_EQ(A.ELRHS(r, 2), 0.0) << r;
  for (int d = 1; d <= 6; ++d) EXPECT_EQ(A.ELRHS(d, 3), 0.0) << d;
  F = FESOLV_T{};
}

}  // namespace
}  // namespace drelm
