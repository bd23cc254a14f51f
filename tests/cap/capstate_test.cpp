// The best state of a step's iterations: the one that balanced the load
// best is kept, and it is the step's only where the iterations settled out
// of balance and it balances within the tolerance.
#include "cap/capstate.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "model/tables.h"

namespace drelm {
namespace {

TEST(CapBestState, KeepsTheStateThatBalancedBest) {
  clearTables();  // no piles: the group's radius is 0, forces judge forces
  const double P[3] = {100.0, 0.0, 0.0}, K[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const struct {
    double u, R0;  // a state offered and its out-of-balance force
  } offers[] = {{1.0, 1.0}, {2.0, 1.0E-5}, {3.0, 1.0E-3}, {4.0, 5.0E-5}};
  BestState<3> best;
  best.start();
  for (const auto& o : offers) {
    const double U[3] = {o.u, 0, 0}, R[3] = {o.R0, 0, 0};
    best.offer(U, U, R, P, K);
  }
  EXPECT_DOUBLE_EQ(best.U[0], 2.0);
  EXPECT_DOUBLE_EQ(best.measure, 1.0E-7);
  // Iterations that ran out or met a singular tangent did not settle: no
  // state of theirs is the step's.
  EXPECT_FALSE(best.balanced());
  best.settled = true;
  EXPECT_TRUE(best.balanced());

  // The best of a step that never came within the tolerance is not taken.
  best.start();
  const double U[3] = {1, 0, 0}, R[3] = {1.0E-3, 0, 0};
  best.offer(U, U, R, P, K);
  best.settled = true;
  EXPECT_FALSE(best.balanced());

  // A nil load (a soil movement alone) is judged by the increments alone.
  best.start();
  const double nil[3] = {};
  best.offer(U, U, nil, nil, K);
  best.settled = true;
  EXPECT_FALSE(best.valid);
  EXPECT_FALSE(best.balanced());
  clearTables();
}

}  // namespace
}  // namespace drelm
