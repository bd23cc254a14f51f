/*
 * Logs the fallback's lines and judges whether its iterations stall. It also searches along a
 * Newton step for the fraction at which the residual along the step vanishes. A step that does not
 * lead downhill is first replaced by a diagonal step, and trial residuals come from the caller's
 * callback.
 */
#include "cap/capsearch.h"

#include <algorithm>

#include "cap/caplines.h"
#include "model/fileio.h"
#include "model/model.h"
#include "numeric/linesearch.h"

namespace drelm {

using cap::text;

void logSearch() {
  text(U_LOG, "     NEWTON ITERATION WITH LINE SEARCH FROM THE START OF THE STEP");
  io::FLUSH(U_LOG);
}

void logAtPileLength(bool search) {
  text(U_LOG, search ? "     LINE SEARCH ENDS AT THE LENGTH OF THE PILES"
                     : "     PLAIN NEWTON ENDS AT THE LENGTH OF THE PILES");
  io::FLUSH(U_LOG);
}

bool SearchProgress::stalled(double g, double m) {
  G.push_back(g);
  imbalance.push_back(m);
  const std::size_t n = G.size(), s = static_cast<std::size_t>(span);
  if (n <= s) return false;
  // With span 5, the sixth record compares G[5] with G[0]; anything above a tenth of it, NaN
  // included, counts as stalled.
  if (!(G[n - 1] <= 0.1 * G[n - 1 - span])) return true;
  if (!balanced) return false;
  // Balance judged too: stalled unless the best of the last span imbalances beats every earlier
  // one.
  const double before = *std::min_element(imbalance.begin(), imbalance.end() - span);
  const double lately = *std::min_element(imbalance.end() - span, imbalance.end());
  return !(lately < before);
}

double searchAlong(int N, double SIGN, const double* K, const double* U, double* d, const double* R,
                   const TrialResidual& residualAt, double& G0) {
  const auto along = [&](const double* r) {
    double g = 0.0;
    for (int i = 0; i < N; ++i) g += d[i] * r[i];
    return SIGN * g;
  };
  double g0 = along(R);
  // A non-positive or NaN g0 means d is not downhill.
  if (!(g0 > 0.0)) {
    for (int i = 0; i < N; ++i) {
      const double k = SIGN * K[i + N * i];
      d[i] = k > 0.0 ? SIGN * R[i] / k : 0.0;
    }
    g0 = along(R);
    G0 = g0;
    if (!(g0 > 0.0)) return 0.0;
  }
  G0 = g0;
  const LineResidual g = [&](double t, double& gt) {
    // Fixed arrays of six require N to be at most 6.
    double Ut[6], Rt[6];
    for (int i = 0; i < N; ++i) Ut[i] = U[i] + t * d[i];
    if (!residualAt(Ut, Rt)) return false;
    gt = along(Rt);
    return true;
  };
  return lineSearch(g0, g, 8, 0.05);
}

}  // namespace drelm
