#include "cap/capsum.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "model/casecur.h"
#include "results/nthrds.h"
#include "cap/pilehk.h"
#include "cap/pileloop.h"
#include "numeric/matrix.h"
#include "pile/pilehd.h"
#include "pile/transf.h"
#include "model/fileio.h"
#include "model/model_run.h"
#include "model/tables.h"
#include "report/timing.h"
#include "soil/pysoil.h"

namespace drelm {

// Contribution of each pile to the last force and stiffness sums.
struct CAPSUM_T {
  FArray2<double, 6, MAXPIL1> FPILE;
  FArray2<double, 36, MAXPIL1> KPILE;
};
DRELM_ZERO_TABLE(CAPSUM_T, CAPSUM);

namespace {

bool statusSet(std::int32_t& ISTAT) {
  return std::atomic_ref<std::int32_t>(ISTAT).load(std::memory_order_relaxed) != 0;
}

// The last force sum, for the stiffness sum that follows it at the same cap
// displacement: a pile's head solution depends only on the pile, its head
// displacement and the case's inputs, so the stiffness need not solve the
// base point again where the force sum's solution of the pile wrote nothing
// but curve warnings (a message must be written again; the curve warnings
// of a force sum go to the warnings file alone, which the stiffness sum
// neither writes nor has open), outside a reporting pass (which stores every
// solution) and with the engine's own head response.
// A table cleared with the others: the piles' solutions a sum leaves
// behind are cleared at the start of a run, and so is what vouches for them.
struct SolvedForces {
  bool valid;
  double U[6];
  double relative;  // the closure of the piles' solutions
};
DRELM_ZERO_TABLE(SolvedForces, lastForces);
std::vector<char> quietPiles;  // per pile: its solution wrote no other message

bool reusesForces(const double* U, int n, PileClosure closure) {
  const SolvedForces& s = lastForces;
  if (!s.valid || s.relative != closure.relative || RUNCTL.IOUTPS != 0 || headResponse() != &PILEHD || io::connected(U_WARN)) return false;
  if (quietPiles.size() != static_cast<std::size_t>(std::max(n, 0))) return false;
  return std::memcmp(s.U, U, sizeof s.U) == 0;
}

}  // namespace

void FVEC(double* F, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE) {
  const int n = RUNCTL.NPILE;
  double u[6];
  for (int i = 0; i < 6; ++i) {
    F[i] = 0.0;
    u[i] = U[i];
  }
  NTHRDS(CURCTL.NTHLIM, TIMBLK.NTHUSE, TIMBLK.NTHRUN, n, 0);
  const HeadResponse head = headResponse();
  const double t0 = wallClock();
  lastForces.valid = false;
  quietPiles.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
  forEachPile(n, [&](int p, const io::Capture& o) {
    double TF[36], TU[36], RT[36], R[36], uh[6], fh[6];
    TRANSF(p, TF, TU, RT, R);
    MATVEC6(uh, TU, u, 1);
    head(p, fh, uh, ISTAT, CLOSURE);
    double* slot = &CAPSUM.FPILE(1, p);
    if (statusSet(ISTAT)) {
      for (int i = 0; i < 6; ++i) slot[i] = 0.0;
    } else {
      MATVEC6(slot, TF, fh, 1);
    }
    quietPiles[static_cast<std::size_t>(p - 1)] = o.holdsOnly(U_WARN);
  });
  lastForces.valid = RUNCTL.IOUTPS == 0 && !statusSet(ISTAT);
  for (int i = 0; i < 6; ++i) lastForces.U[i] = U[i];
  lastForces.relative = CLOSURE.relative;
  for (int p = 1; p <= n; ++p)
    for (int i = 0; i < 6; ++i) F[i] += CAPSUM.FPILE(i + 1, p);
  TIMBLK.TPARAL += wallClock() - t0;
}

void STIFF(double* K, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE, bool SCALED) {
  const int n = RUNCTL.NPILE;
  double u[6];
  for (int i = 0; i < 6; ++i) u[i] = U[i];
  for (int i = 0; i < 36; ++i) K[i] = 0.0;
  const bool reuse = reusesForces(U, n, CLOSURE);
  lastForces.valid = false;
  NTHRDS(CURCTL.NTHLIM, TIMBLK.NTHUSE, TIMBLK.NTHRUN, n, 0);
  const double t0 = wallClock();
  // The springs' inputs stay the same through the sum: the 13 solutions of
  // a pile evaluate its soil once.
  const PySprings::SumScope springsScope;
  forEachPile(n, [&](int p, const io::Capture&) {
    double TF[36], TU[36], RT[36], R[36], uh[6], KH[36], KT[36];
    TRANSF(p, TF, TU, RT, R);
    MATVEC6(uh, TU, u, 1);
    PILEHK(p, KH, uh, ISTAT, reuse && quietPiles[static_cast<std::size_t>(p - 1)], SCALED, CLOSURE);
    MATVEC6(KT, KH, TU, 6);
    MATVEC6(&CAPSUM.KPILE(1, p), TF, KT, 6);
  });
  for (int p = 1; p <= n; ++p)
    for (int i = 0; i < 36; ++i) K[i] += CAPSUM.KPILE(i + 1, p);
  const double dt = wallClock() - t0;
  if (RUNCTL.IOUTPS != 0)
    TIMBLK.TPRINT += dt;
  else
    TIMBLK.TPARAL += dt;
}

// A work file that cannot be opened ends the pass: its records would be
// missing from the reports.
void sumWithWarnings(ForceSum sum, double* F, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE) {
  if (!io::openChecked(U_WARN, FNAMES.FNU(U_WARN).trimmed(), io::Access::Work)) {
    ISTAT = STAT_OPEN_FAILED;
    return;
  }
  RUNCTL.IWRNPS = 1;
  sum(F, U, ISTAT, CLOSURE);
  io::CLOSE(U_WARN);
  RUNCTL.IWRNPS = 0;
}

void reportingSum(ForceSum sum, const double* U, std::int32_t& ISTAT, PileClosure CLOSURE) {
  double F[6];
  if (!io::openChecked(U_PILSCR, FNAMES.FNU(U_PILSCR).trimmed(), io::Access::Work)) {
    ISTAT = STAT_OPEN_FAILED;
    return;
  }
  sum(F, U, ISTAT, CLOSURE);
  io::CLOSE(U_PILSCR);
}

void storePrintLevel() {
  ENVOPT.IPRLVS = CURCTL.IPRLEV;
  ENVOPT.NPRNDS = CURCTL.NPRNOD;
}

}  // namespace drelm
