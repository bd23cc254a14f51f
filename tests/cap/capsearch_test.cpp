// The fallback's test of progress: its expected work must fall tenfold over
// its span; the patient search of a last attempt must also come nearer
// balance than every iteration before the span.
#include "cap/capsearch.h"

#include <gtest/gtest.h>

#include <vector>

namespace drelm {
namespace {

// The iteration (counted from 0) at which the search stalls, or -1.
int stallsAt(int span, bool balanced, const std::vector<double>& G, const std::vector<double>& M) {
  SearchProgress p;
  p.span = span;
  p.balanced = balanced;
  for (std::size_t k = 0; k < G.size(); ++k)
    if (p.stalled(G[k], M[k])) return static_cast<int>(k);
  return -1;
}

// G falling by RATE an iteration, 40 iterations.
std::vector<double> falling(double rate) {
  std::vector<double> g(40);
  double v = 1.0;
  for (double& x : g) x = v, v *= rate;
  return g;
}

TEST(SearchProgress, TheWorkMustFallAndThePatientSearchMustComeNearerBalance) {
  // Tenfold in 20 iterations, not in 5; and tenfold in 5.
  const std::vector<double> G = falling(0.75), fast = falling(0.5);
  const std::vector<double> stuck(40, 0.0944);  // the out-of-balance never moves
  std::vector<double> nearing(40), bouncing(40);
  for (int k = 0; k < 40; ++k) {
    nearing[k] = 1.0 / (1 + k);
    // Up and down, a new best now and then: a search that converges slowly.
    bouncing[k] = (k % 7 == 3 ? 10.0 : 1.0) / (1 + k / 6);
  }
  const std::vector<double> flat(40, 1.0);
  const struct {
    const char* name;
    int span;
    bool balanced;
    const std::vector<double>& G;
    const std::vector<double>& M;
    int at;
  } cases[] = {
      {"ordinary: the work falls, the balance is not asked", SEARCH_SPAN, false, fast, stuck, -1},
      {"ordinary: the work falls, not tenfold in 5", SEARCH_SPAN, false, G, nearing, SEARCH_SPAN},
      {"ordinary: the work does not fall tenfold in 5", SEARCH_SPAN, false, flat, nearing, SEARCH_SPAN},
      {"patient: the work falls but no iterate comes nearer balance", PATIENT_SPAN, true, G, stuck, PATIENT_SPAN},
      {"patient: the work falls and the balance improves", PATIENT_SPAN, true, G, nearing, -1},
      {"patient: new bests now and then", PATIENT_SPAN, true, G, bouncing, -1},
      {"patient: the work does not fall tenfold in 20", PATIENT_SPAN, true, flat, nearing, PATIENT_SPAN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stallsAt(c.span, c.balanced, c.G, c.M), c.at);
  }
}

}  // namespace
}  // namespace drelm
