// Plane lateral pile solver. The pile is the finite-difference beam-column
// (R y'')'' + Q y'' + k y = w of the space solver in one lateral direction,
// solved by the same recursion without assembling the band. The secant soil
// moduli are updated from the p-y curves until two solutions agree within
// TOLPIL.
#include "pile/llp2d.h"

#include <cmath>
#include <string>

#include "pile/envpil.h"
#include "pile/eqstiff.h"
#include "pile/llp2dset.h"
#include "pile/llpres.h"
#include "pile/nodesvc.h"
#include "pile/pilestore.h"
#include "pile/solve2d.h"
#include "report/writers.h"
#include "model/fileio.h"
#include "model/model.h"
#include "soil/lookup.h"
#include "soil/pysoil.h"
#include "soil/soilmove.h"

namespace drelm {

namespace {

// Work arrays of one call, all in slot form (node k in slot k + 3) except the
// arrays exchanged with the p-y evaluation, which hold node k in entry k.
struct Work : Beam2D {
  NodeArray q;
  NodeArray ydefl, esoil, ysoil1, ysoil2, psmov, psoil;
};

// Secant soil moduli of the p-y curves at the deflections in ydefl.
void pyModuli(Work& W, int p, int t, int nn, std::int32_t& ISTAT) {
  PYSOIL(t, ISTAT, p, p, W.ydefl, W.esoil, W.ysoil1, W.ysoil2, W.psmov, W.psoil);
  if (statusOf(ISTAT) != 0) return;
  for (int j = 1; j <= nn; ++j) W.k(j + 3) = W.esoil(j);
}

// Moduli of a row with its own p-y curves by depth; they take and return
// slot-form arrays, so the soil movement is shifted into slot form.
void tableModuli(Work& W, int p, int nn) {
  NodeArray ys1{}, ys2{}, es{}, psm{}, ps{};
  for (int j = 1; j <= nn; ++j) {
    ys1(j + 3) = W.ysoil1(j);
    ys2(j + 3) = W.ysoil2(j);
  }
  PYTABES(p, W.y, es, ys1, ys2, psm, ps);
  for (int j = 1; j <= nn; ++j) W.k(j + 3) = es(j + 3);
}

}  // namespace

void LLP2D(const std::int32_t& IPILE, const double& YT1, const double& ST1, const double& PX,
           double& VT1, double& MT1, std::int32_t& ISTAT, const double (&ULOC)[3],
           const double (&T)[9], const NodeArray& AXMOV, const NodeArray& AXLOAD, PileClosure CLOSURE) {
  const int p = IPILE;
  const std::int32_t t = PILEAR.PROPOFPILE(p);
  const int n = PILEPROP.NINC(t);
  if (!incrementsFit2D(n, ISTAT)) return;
  const int nn = n + 1;
  const double h = PILEPROP.DXINC(t);
  const bool ownCurves = PYBYDEP(p);
  const bool movement = SMOV.NSMOV > 0;

  // Set-up. Every array starts cleared.
  Work W{};
  const NodeArray &ax = AXMOV, &al = AXLOAD;

  if (movement) {
    SMVPLOC(p);
    CLRNOD1(p, W.ysoil1);
    CLRNOD2(p, W.ysoil2);
    SMVNOD1(p, W.ysoil1);
    for (int j = 1; j <= nn; ++j) W.ys(j + 3) = W.ysoil1(j);
  }

  distLoad2D(p, nn, W.q, W.w);

  if (ownCurves) {
    for (int j = 0; j <= n; ++j) W.k(j + 4) = j * h;
  } else {
    for (int j = 0; j <= n; ++j) W.ydefl(j + 1) = YT1 * (1.0 - static_cast<double>(j) / n);
    pyModuli(W, p, t, nn, ISTAT);
    if (statusOf(ISTAT) != 0) return;
  }

  // New moduli after every solution.
  const auto moduli = [&] {
    if (ownCurves) {
      tableModuli(W, p, nn);
    } else {
      for (int j = 1; j <= nn; ++j) W.ydefl(j) = W.y(j + 3);
      pyModuli(W, p, t, nn, ISTAT);
      if (statusOf(ISTAT) != 0) return false;
    }
    // The springs act on the deflection relative to the moving soil, so the
    // movement loads the row through them, also with curves by depth.
    if (movement)
      for (int j = 1; j <= nn; ++j) W.w(j + 3) = W.k(j + 3) * W.ysoil1(j) + W.q(j);
    return true;
  };
  if (!solve2D(p, t, n, h, PX, AXLOAD, YT1, ST1, W, moduli, CLOSURE, ISTAT)) return;
  const int m = n + 4;  // tip slot

  // Head moment, and head shear by equilibrium: the total soil reaction
  // less the applied load.
  MT1 = -W.R(4) * (W.y(3) - 2.0 * W.y(4) + W.y(5)) / (h * h);
  VT1 = HEADSHR(m, h, W.k, W.y, W.w);
  if (RUNCTL.IOUTPS != 1 && RUNCTL.IOUTPS != 2) return;

  // Slope, moment, shear and soil reaction at the nodes, and the section
  // checks, as the space solver forms them with its second direction at
  // rest; only the reporting passes store them.
  LLPRES r{};
  r.NN = nn;
  r.Y[0] = W.y;
  r.R[0] = W.R;
  r.Q[0] = W.Q;
  r.ESOIL = W.k;
  LLPFORC(h, r);
  const NodeArray &M = r.M[0], &V = r.V[0], &P = r.P[0];

  if (RUNCTL.IOUTPS == 2) {
    for (int j = 1; j <= nn; ++j) r.YREL(j + 3) = std::fabs(W.y(j + 3) - W.ysoil1(j));
    if (smallDeflectionSprings(p, t, r, nullptr, ISTAT)) storeEquivalentPlane(p, PX, ULOC, r);
    return;
  }

  LLPSECT(p, r);

  // Pile-top values in global and row axes.
  const double y4 = W.y(4);
  double ugv = 0.0, ugh = 0.0;
  ROTGLB2D(p, ULOC[0], y4, ugv, ugh);
  const double FL[3] = {PX, VT1, MT1};
  double FG[3];
  for (int i = 0; i < 3; ++i) FG[i] = T[i] * FL[0] + T[i + 3] * FL[1] + T[i + 6] * FL[2];
  PENV2D(p, ugv, ugh, ST1, ULOC[0], y4, ST1, FG[0], FG[1], MT1, PX,
         VT1, MT1, r.CSTRESS(4));

  // Values along the pile for the report: the moment in the report's sign;
  // the force of the spring the solution used, k y, or where the soil moves
  // at the node the soil's push on the pile, k times the deflection
  // relative to the soil and against it; the axial solution's force and
  // movement only where it ran.
  const bool keepAxial = CURCTL.IAXVAR != 0 && PILEAR.ILSCRV(p) <= 0;
  const bool ratios = CASECUR.ICOMB != 0;
  NodeArray mr{}, pr{}, br{}, sr{}, a{}, f{}, gv{}, gh{}, q{};
  for (int s = 4; s <= m; ++s) {
    a(s) = keepAxial ? ax(s) : 0.0;
    f(s) = keepAxial ? al(s) : PX;
    ROTGLB2D(p, a(s), W.y(s), gv(s), gh(s));
    mr(s) = -M(s);
    const bool moves = movement && W.ysoil1(s - 3) != 0.0;
    pr(s) = moves ? -W.k(s) * (W.y(s) - W.ysoil1(s - 3)) : P(s);
    br(s) = ratios ? r.BRATIO(s) : 0.0;
    sr(s) = ratios ? r.SRATIO(s) : 0.0;
    q(s) = W.q(s - 3);
  }
  NodeBlock blk;
  LLPPACK2D(blk, W.y, mr, V, pr, r.CSTRESS, W.R, br, sr, a, f, gv, gh, q);
  NODENV(p, m, blk);
}

}  // namespace drelm
