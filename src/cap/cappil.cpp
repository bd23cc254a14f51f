/*
 * Treats the cap as one more pile at slot NPILE + 1. CAPPILK perturbs each cap displacement and
 * calls CAPPILF, which carries the displacement to the member head through TRANSF's matrices and
 * calls CAPPILR. CAPPILR checks the increment count, writes the member's property and node tables
 * into the shared pile tables, then has CAPPILS run the soil response over the member's nodes and
 * sum it into head forces. CAPPILR then scales those forces by GRPNP and rotates them back. The
 * tables must be written before PYSOIL reads them, which fixes the order of these calls.
 */
#include "cap/cappil.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cap/caplines.h"
#include "cap/pilehk.h"
#include "numeric/matrix.h"
#include "pile/transf.h"
#include "report/writers.h"
#include "model/fileio.h"
#include "model/model.h"
#include "report/prpftl.h"
#include "soil/pysoil.h"

namespace drelm {

using cap::text;

namespace {

void belowDeepestLayer() { belowProfileBlock(CAPSOL.CAPTHK); }

// The member's increments and length, and the cap width as its diameter,
// under the property slot the soil response reads for it.
void memberProperty(int c) {
  const int t = CAPPROP;
  PILEAR.PROPOFPILE(c) = t;
  PILEPROP.NINC(t) = CAPSOL.NCAPIN;
  PILEPROP.PLEN(t) = CAPSOL.CAPTHK;
  // With CAPTHK 2.0 and NCAPIN 4, each increment is 0.5 and the member has five nodes.
  PILEPROP.DXINC(t) = CAPSOL.CAPTHK / CAPSOL.NCAPIN;
  PILEPROP.NSECT(t) = 1;
  SECTAB.SXFROM(t, 1) = 0.0;
  SECTAB.SXTO(t, 1) = CAPSOL.CAPTHK;
  SECTAB.SDIAT(t, 1) = SECTAB.SDIAB(t, 1) = CAPSOL.CAPWID;
}

// Node positions of the member and the node range of every soil layer, by
// the rules of the pile node set-up. False when the member reaches below the
// deepest layer.
bool memberNodes(int c, std::int32_t& ISTAT) {
  const int ninc = CAPSOL.NCAPIN;
  const int nn = ninc + 1;
  const double h = CAPSOL.CAPTHK / ninc;
  const double x0 = PILEAR.PHX(c);
  // Node i lies (i - 1) h past the head PHX, so with h 0.5 node 5 sits at PHX + 2.0, the member's
  // foot.
  for (int i = 1; i <= nn; ++i) PILENODE.XNODE(c, i) = PILENODE.XPILE(c, i) = x0 + (i - 1) * h;
  const int nl = std::min<int>(SOILCOM.NLAYER, MAXLNL);
  for (int L = 1; L <= nl; ++L) LAYNODE.LNODE1(c, L) = LAYNODE.LNODE2(c, L) = 0;
  // Here the layer ranges stay 0 and no depth check is made.
  if (RUNCTL.IUSRPY == 1) return true;
  if (nl < 1 || PILENODE.XNODE(c, nn) > SOILCOM.LBOT(nl)) {
    belowDeepestLayer();
    ISTAT = STAT_NODE_BELOW;
    return false;
  }
  SOILCOM.LTOP(nl + 1) = SOILCOM.LBOT(nl);
  int j = 1;
  // Each layer starts at the first node at or past its top. Because j advances at most once per
  // node, a node starts at most one layer.
  for (int i = 1; i <= nn; ++i)
    if (j <= nl && PILENODE.XNODE(c, i) >= SOILCOM.LTOP(j)) LAYNODE.LNODE1(c, j++) = i;
  // A layer whose top no node reached starts at the foot node.
  if (j <= nl) LAYNODE.LNODE1(c, j) = nn;
  for (int L = 1; L < nl; ++L) LAYNODE.LNODE2(c, L) = LAYNODE.LNODE1(c, L + 1) - 1;
  for (int L = 1; L <= nl; ++L)
    if (SOILCOM.LBOT(L) >= PILENODE.XNODE(c, nn)) LAYNODE.LNODE2(c, L) = nn;
  LAYNODE.LNODE2(c, nl) = nn;
  return true;
}

std::string num(double x) {
  std::string s(1, ' ');
  s += exponentField(14, 6, x);
  return s;
}

}  // namespace

void CAPPILS(const double& Y1, const double& S1, const double& Y2, const double& S2, double& V1,
             double& V2, double& M3, double& M2, std::int32_t& ISTAT) {
  const int c = RUNCTL.NPILE + 1;
  const int ninc = CAPSOL.NCAPIN;
  const double h = CAPSOL.CAPTHK / ninc;
  NodeArray ydef, es, ys1, ys2, psmov, psoil, y1, y2;
  for (int i = 0; i <= ninc; ++i) {
    const double z = i * h;
    // Over the rigid member the deflection is linear in depth: with Y1 0.01, S1 0.002 and z 0.5,
    // y1 is 0.011. PYSOIL gets the resultant of both directions.
    y1(i + 1) = Y1 + z * S1;
    y2(i + 1) = Y2 - z * S2;
    ydef(i + 1) = std::sqrt(y1(i + 1) * y1(i + 1) + y2(i + 1) * y2(i + 1));
  }
  // KCAPPY is 1 only while PYSOIL runs, and it is reset before any error return.
  CAPSOL.KCAPPY = 1;
  PYSOIL(CAPPROP, ISTAT, c, c, ydef, es, ys1, ys2, psmov, psoil);
  CAPSOL.KCAPPY = 0;
  if (ISTAT != 0) return;

  double s1 = 0, s2 = 0, t1 = 0, t2 = 0;
  io::endRecord(U_RESULTS);
  io::line(U_RESULTS, "REACTIONS CAP");
  for (int i = 0; i <= ninc; ++i) {
    const double k = es(i + 1);
    const double p1 = k * y1(i + 1), p2 = k * y2(i + 1);
    // The FORCE and MOMENT lines show the sums before this node's share is added.
    io::line(U_RESULTS, std::to_string(i + 4) + num(k) + num(h));
    io::line(U_RESULTS, "DISP  " + num(y1(i + 1)) + num(y2(i + 1)));
    io::line(U_RESULTS, "RES   " + num(p1) + num(p2));
    io::line(U_RESULTS, "FORCE " + num(s1) + num(s2));
    io::line(U_RESULTS, "MOMENT" + num(t1) + num(-t2));
    const bool end = i == 0 || i == ninc;
    const double w = end ? h / 2.0 : h;
    // Trapezoidal weights. End nodes take h/2, acting at the middle of their half interval: with
    // ninc 4 and h 0.5, node 0 has weight 0.25 at arm 0.125, and node 4 has weight 0.25 at arm
    // 1.875.
    const double a = i == 0 ? h / 4.0 : (i == ninc ? (ninc - 0.25) * h : i * h);
    s1 += w * p1;
    s2 += w * p2;
    t1 += w * a * p1;
    t2 += w * a * p2;
  }
  io::line(U_RESULTS, "FORCE " + num(s1) + num(s2));
  io::line(U_RESULTS, "MOMENT" + num(t1) + num(-t2));
  // The member's forces oppose the soil resistance. M2 keeps t2's sign, whose negation the report
  // prints.
  V1 = -s1;
  V2 = -s2;
  M3 = -t1;
  M2 = t2;
}

void CAPPILR(double* F, const double* UH, std::int32_t& ISTAT) {
  const int c = RUNCTL.NPILE + 1;
  for (int i = 0; i < 6; ++i) F[i] = 0.0;
  // An increment count outside 1..MAXINC is reported to both units as fatal, and F stays zero.
  if (CAPSOL.NCAPIN < 1 || CAPSOL.NCAPIN > MAXINC) {
    for (int u : {U_RESULTS, U_LOG}) {
      io::endRecord(u);
      text(u, "     **** FATAL ERROR ****");
      text(u, "     INCREMENTS OF THE PILE CAP AS A PILE: " + std::to_string(CAPSOL.NCAPIN) +
                  ", ALLOWED 1 TO " + std::to_string(MAXINC));
    }
    ISTAT = STAT_CAPACITY;
    return;
  }
  double TF[36], TU[36], RT[36], R[36], ul[6];
  TRANSF(c, TF, TU, RT, R);
  // The head displacement in member axes. Components 1 and 2 are the lateral deflections, and 5
  // and 4 the rotations passed as S1 and S2.
  MATVEC6(ul, R, UH, 1);
  CAPSOL.CAPX0 = PILEAR.PHX(c);
  memberProperty(c);
  if (!memberNodes(c, ISTAT)) return;
  // A status that was already set also ends the call with zero force.
  if (ISTAT != 0) return;
  double V1 = 0, V2 = 0, M3 = 0, M2 = 0;
  CAPPILS(ul[1], ul[5], ul[2], ul[4], V1, V2, M3, M2, ISTAT);
  if (ISTAT != 0) return;
  const double n = PILEAR.GRPNP(c);
  // The one member's reaction times GRPNP, with no axial force and no torsion.
  const double fl[6] = {0.0, n * V1, n * V2, 0.0, n * M2, n * M3};
  MATVEC6(F, RT, fl, 1);
}

void CAPPILF(const double* U, double* F, std::int32_t& ISTAT) {
  const int c = RUNCTL.NPILE + 1;
  for (int i = 0; i < 6; ++i) F[i] = 0.0;
  double TF[36], TU[36], RT[36], R[36], uh[6], fh[6];
  TRANSF(c, TF, TU, RT, R);
  MATVEC6(uh, TU, U, 1);
  CAPPILR(fh, uh, ISTAT);
  if (ISTAT != 0) return;
  double f[6];
  MATVEC6(f, TF, fh, 1);
  for (int i = 0; i < 6; ++i) F[i] += f[i];
}

void CAPPILK(const double* U, double* K, std::int32_t& ISTAT) {
  // A translation step is a length: the same physical step in either unit
  // system, so that one cap gives one tangent.
  const double ht = translationStep();
  double u[6], fp[6], fm[6];
  for (int i = 0; i < 6; ++i) u[i] = U[i];
  for (int j = 0; j < 6; ++j) {
    const double h = j < 3 ? ht : CAPPIL_ROTSTEP;
    u[j] = U[j] + h;
    CAPPILF(u, fp, ISTAT);
    u[j] = U[j] - h;
    CAPPILF(u, fm, ISTAT);
    u[j] = U[j];
    // Column j is the central difference over ±h in component j alone; u[j] is restored before the
    // next column.
    for (int i = 0; i < 6; ++i) K[i + 6 * j] = (fp[i] - fm[i]) / (2.0 * h);
  }
}

}  // namespace drelm
