/*
 * Decides when the cap iterations of a step have converged and whether their state can be
 * accepted. capNorms measures an increment against the step total, capConverged tests translations
 * and rotations by relative, nil and absolute limits, and componentsSettled adds a per-component
 * test for the fallback. CapConvergence chooses the nil size by iteration count and routes every
 * test through these functions. groupRadius, headMovement and imbalance supply the geometric
 * scales that the balance and run-off tests need.
 */
#include "cap/capconverge.h"

#include <cmath>

#include "model/model.h"
#include "model/pilework.h"
#include "report/siconv.h"

namespace drelm {

namespace {

// Size of a round-off relative to the largest component of a group.
constexpr double ROUNDOFF = 1.0E-12;

// With a nil total the increment itself stands as the error; any one of the four conditions passes
// the group, and the absolute limit counts only when IALTOL is 1.
bool groupConverged(double inc, double tot, double mx, double TINY, double altLimit) {
  const double err = tot != 0.0 ? inc / tot : inc;
  return err <= CURCTL.TOLCAP || inc <= TINY || tot <= TINY || (CURCTL.IALTOL == 1 && mx <= altLimit);
}

}  // namespace

// TINY is in inches and is converted with IN_M under IUNITS 2; rotations get TINY directly, in
// radians.
double nilLength(double TINY) { return RUNCTL.IUNITS == 2 ? TINY * IN_M : TINY; }

CapNorms capNorms(GroupNorm NRM, GroupNorm MAX, const double* d, const double* Us) {
  CapNorms m;
  NRM(d, m.incD, m.incR);
  NRM(Us, m.totD, m.totR);
  MAX(d, m.maxD, m.maxR);
  return m;
}

bool capConverged(const CapNorms& m, double TINY) {
  return groupConverged(m.incD, m.totD, m.maxD, nilLength(TINY), CURCTL.ALTDSP) &&
         groupConverged(m.incR, m.totR, m.maxR, TINY, CURCTL.ALTROT);
}

namespace {
// Every component of the Newton step d within TOLCAP of that component of U,
// or at the round-off of its group. ROTATIONS_BY_SWAY: rotations nil beside
// the translations are at the round-off of the translations over the radius.
bool componentsSettled(const double* d, const double* U, int N, bool ROTATIONS_BY_SWAY) {
  // The round-off of each group: a component that is nil by symmetry stays
  // at round-off, and no relative test passes there.
  const auto rotation = [&](int i) { return N == 3 ? i == 2 : i >= 3; };
  double size[2] = {0.0, 0.0};
  // size[0] collects the largest translation of U and size[1] the largest rotation, indexed by the
  // rotation test.
  for (int i = 0; i < N; ++i) size[rotation(i)] = std::fmax(size[rotation(i)], std::fabs(U[i]));
  // Translations nil beside the rotation (a torque on a symmetric group)
  // are the round-off of the heads' movement by the rotation.
  const double radius = groupRadius(N), turned = size[1] * radius;
  // Example: a largest translation of 0.01 and radius 2 raise the rotation size to 0.005; a
  // rotation of 0.001 lifts the translation size to 0.002.
  if (ROTATIONS_BY_SWAY && radius > 0.0) size[1] = std::fmax(size[1], size[0] / radius);
  size[0] = std::fmax(size[0], turned);
  for (int i = 0; i < N; ++i) {
    const double limit = std::fmax(CURCTL.TOLCAP * std::fabs(U[i]), ROUNDOFF * size[rotation(i)]);
    // Written negated so that a component of d that is not a number fails.
    if (!(std::fabs(d[i]) <= limit)) return false;
  }
  return true;
}
}  // namespace

bool searchConverged(const CapNorms& m, const double* d, const double* U, int N, double TINY) {
  return capConverged(m, TINY) && componentsSettled(d, U, N, false);
}

bool settledAtRoundoff(const CapNorms& m, const double* d, const double* U, int N, double TINY) {
  return capConverged(m, TINY) && componentsSettled(d, U, N, true);
}

// b > 1 keeps the first iteration, which only sets out, from settling.
bool CapConvergence::newtonSettled(std::int32_t b, const double* dU, const double* Us) const {
  return b > 1 && capConverged(norms(dU, Us), nilAfter(b));
}

bool CapConvergence::searchSettled(int searched, std::int32_t b, const double* d, const double* U,
                                   const double* Us) const {
  // searched > 0 holds the same rule for the fallback, whose first step starts from the beginning
  // of the step.
  return searched > 0 && searchConverged(norms(d, Us), d, U, n, nilAfter(b));
}

bool CapConvergence::roundoffSettled(int searched, std::int32_t b, const double* d, const double* U,
                                     const double* Us) const {
  return searched > 0 && settledAtRoundoff(norms(d, Us), d, U, n, nilAfter(b));
}

bool CapConvergence::balanced(const double* R, const double* P) const { return balances(R, P, n); }

double groupRadius(int N) {
  const bool plane = N == 3;
  double r = 0.0;
  // A plane group uses the reference coordinates with z 0; a pile whose property index is out of
  // range adds no diameter.
  for (int p = 1; p <= RUNCTL.NPILE && p <= MAXPIL; ++p) {
    const int prop = PILEAR.PROPOFPILE(p);
    const double d = prop >= 1 && prop <= MAXPRPS ? SECTAB.SDIAT(prop, 1) : 0.0;
    const double x = plane ? PILEAR.PHXREF(p) : PILEAR.PHX(p);
    const double y = plane ? PILEAR.PHYREF(p) : PILEAR.PHY(p);
    const double z = plane ? 0.0 : PILEAR.PHZ(p);
    r = std::fmax(r, std::sqrt(x * x + y * y + z * z) + 0.5 * std::fabs(d));
  }
  return r;
}

double longestPile() {
  double L = 0.0;
  for (int p = 1; p <= RUNCTL.NPILE && p <= MAXPIL; ++p) {
    const int prop = PILEAR.PROPOFPILE(p);
    // Piles whose property index is out of range are skipped, so the result stays 0 when none has
    // one.
    if (prop >= 1 && prop <= MAXPRPS) L = std::fmax(L, PILEPROP.PLEN(prop));
  }
  return L;
}

double headMovement(const double* U, int N) {
  const bool plane = N == 3;
  double moved = 0.0;
  for (int p = 1; p <= RUNCTL.NPILE && p <= MAXPIL; ++p) {
    double u[3];
    if (plane) {
      const double x = PILEAR.PHXREF(p), y = PILEAR.PHYREF(p);
      // Each head moves by the cap translation plus the rotation crossed with its arm; in the
      // plane the single rotation turns the arm (x, y).
      u[0] = U[0] - y * U[2];
      u[1] = U[1] + x * U[2];
      u[2] = 0.0;
    } else {
      const double x = PILEAR.PHX(p), y = PILEAR.PHY(p), z = PILEAR.PHZ(p);
      // Components 4 to 6 of U are the rotations about x, y and z, giving u = T + θ × (x, y, z).
      u[0] = U[0] + z * U[4] - y * U[5];
      u[1] = U[1] - z * U[3] + x * U[5];
      u[2] = U[2] + y * U[3] - x * U[4];
    }
    moved = std::fmax(moved, std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]));
  }
  return moved;
}

bool beyondPiles(const double* U, int N) {
  const double L = longestPile();
  // Not a number is no state either.
  return L > 0.0 && !(headMovement(U, N) <= L);
}

double imbalance(const double* R, const double* P, int N) {
  const int nf = N == 3 ? 2 : 3;
  double F = 0.0, M = 0.0, dF = 0.0, dM = 0.0;
  for (int i = 0; i < N; ++i) {
    if (!std::isfinite(R[i])) return INFINITY;
    if (i < nf) {
      F = std::fmax(F, std::fabs(P[i]));
      dF = std::fmax(dF, std::fabs(R[i]));
    } else {
      M = std::fmax(M, std::fabs(P[i]));
      dM = std::fmax(dM, std::fabs(R[i]));
    }
  }
  // A nil load has no scale to judge against and counts as balanced.
  if (F == 0.0 && M == 0.0) return 0.0;
  const double r = groupRadius(N);
  // With r 0 the force scale is F alone, and with F also 0 any residual force gives an infinite
  // ratio.
  const double forceScale = r > 0.0 ? std::fmax(F, M / r) : F;
  const double momentScale = std::fmax(M, forceScale * r);
  const double f = forceScale > 0.0 ? dF / forceScale : (dF > 0.0 ? INFINITY : 0.0);
  const double m = momentScale > 0.0 ? dM / momentScale : (dM > 0.0 ? INFINITY : 0.0);
  return std::fmax(f, m);
}

bool balances(const double* R, const double* P, int N) { return imbalance(R, P, N) <= BALANCE_TOL; }

}  // namespace drelm
