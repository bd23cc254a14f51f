#include "cap/capfactors.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cap/capconverge.h"
#include "model/model.h"
#include "soil/grprf.h"

namespace drelm {

namespace {

// The sideways movement of the head of pile P by the rotation of V
// (components 4 to 6): along Y into my, along Z into mz.
void turnedHead(const double* V, int p, double& my, double& mz) {
  const double x = PILEAR.PHX(p), y = PILEAR.PHY(p), z = PILEAR.PHZ(p);
  my = V[5] * x - V[3] * z;
  mz = V[3] * y - V[4] * x;
}

// True when the rotation of V moves some pile head sideways by more than
// FLOOR and the sideways translation of V is nil beside that movement.
bool swayNil(const double* V, double floor) {
  double w = 0.0;
  for (int p = 1; p <= RUNCTL.NPILE; ++p) {
    double my, mz;
    turnedHead(V, p, my, mz);
    w = std::fmax(w, std::hypot(my, mz));
  }
  return w > floor && std::hypot(V[1], V[2]) <= NIL_SWAY * w;
}

// The factors of one pile from those for movement along Y (fy, yy) and Z
// (fz, yz) combined by the direction (cy, cz) of unit length.
void combine(int p, double cy, double cz, double fy, double yy, double fz, double yz) {
  GRPFAC.GRPPF(p) = std::sqrt(std::pow(fy * cy, 2) + std::pow(fz * cz, 2));
  GRPFAC.GRPYF(p) = std::sqrt(std::pow(yy * cy, 2) + std::pow(yz * cz, 2));
}

// Each pile's factors for its own movement by the rotation of V; a pile
// that moves by at most FLOOR has no direction.
void perPileFactors(const double* V, double floor) {
  const int n = RUNCTL.NPILE;
  const bool computed = CAPCTL.IRFOPT == 1;
  // Per sense (0 towards +, 1 towards -): p- and y-factors along Y and Z.
  std::vector<double> py[2], yy[2], pz[2], yz[2];
  for (int s = 0; s < 2; ++s) {
    if (computed) {
      const double sense = s == 0 ? 1.0 : -1.0;
      GRPRFY(sense);
      GRPRFZ(sense);
    }
    for (int p = 1; p <= n; ++p) {
      py[s].push_back(computed ? GRPFAC.GRPPF(p) : GRPFAC.GRPPFY(p));
      yy[s].push_back(computed ? GRPFAC.GRPYF(p) : GRPFAC.GRPYFY(p));
      pz[s].push_back(GRPFAC.GRPPFZ(p));
      yz[s].push_back(GRPFAC.GRPYFZ(p));
    }
  }
  for (int p = 1; p <= n; ++p) {
    const std::size_t i = static_cast<std::size_t>(p - 1);
    double my, mz;
    turnedHead(V, p, my, mz);
    const double m = std::hypot(my, mz);
    const bool still = !(m > floor);
    if (still) {
      // No movement, no direction: the mean of the four.
      GRPFAC.GRPPF(p) = 0.25 * (py[0][i] + py[1][i] + pz[0][i] + pz[1][i]);
      GRPFAC.GRPYF(p) = 0.25 * (yy[0][i] + yy[1][i] + yz[0][i] + yz[1][i]);
    } else {
      const int sy = my < 0.0, sz = mz < 0.0;
      combine(p, std::fabs(my) / m, std::fabs(mz) / m, py[sy][i], yy[sy][i], pz[sz][i], yz[sz][i]);
    }
    if (computed) {
      // The tables of movement along Y and Z hold those the pile took.
      const int sy = !still && my < 0.0, sz = !still && mz < 0.0;
      GRPFAC.GRPPFY(p) = py[sy][i];
      GRPFAC.GRPYFY(p) = yy[sy][i];
      GRPFAC.GRPPFZ(p) = pz[sz][i];
      GRPFAC.GRPYFZ(p) = yz[sz][i];
    }
  }
}

}  // namespace

void capFactorsAt(const double* U, const double* P0) {
  const std::int32_t opt = CAPCTL.IRFOPT;
  const int n = RUNCTL.NPILE;
  const bool followsCap = opt == 1 || opt == 2;
  // The sideways movement the factors follow: the cap's, or the horizontal
  // load's where the cap's is one its iterations cannot resolve.
  double along[2] = {U[1], U[2]};
  if (followsCap) {
    const double moved = capMovement(U, 6);
    if (swayNil(U, nilLength(NIL_MOVEMENT))) {
      perPileFactors(U, unresolvedBelow(moved));
      return;
    }
    if (swayUnresolved(std::hypot(U[1], U[2]), moved)) {
      const double r = groupRadius(6);
      const double r2 = r > 0.0 ? r * r : 1.0;
      const double load[6] = {P0[0], P0[1], P0[2], P0[3] / r2, 0.0, 0.0};
      if (swayNil(load, 0.0)) {
        perPileFactors(load, 0.0);
        return;
      }
      if (opt == 1 && P0[1] == 0.0 && P0[2] == 0.0) {
        // Nothing moves a pile: each takes the mean of its four senses.
        const double still[6] = {};
        perPileFactors(still, 0.0);
        return;
      }
      along[0] = P0[1];
      along[1] = P0[2];
    }
  }
  if (opt == 1) {
    GRPRFY(along[0] < 0.0 ? -1.0 : 1.0);
    GRPRFZ(along[1] < 0.0 ? -1.0 : 1.0);
    for (int p = 1; p <= n; ++p) {
      GRPFAC.GRPPFY(p) = GRPFAC.GRPPF(p);
      GRPFAC.GRPYFY(p) = GRPFAC.GRPYF(p);
    }
  }
  double cy, cz;
  if (opt == 3 || opt == 4) {
    cy = std::fabs(CAPCTL.RFDIRY);
    cz = std::fabs(CAPCTL.RFDIRZ);
    if (cy == 0.0 && cz == 0.0) cy = cz = 1.0;
  } else {
    cy = std::fabs(along[0]);
    cz = std::fabs(along[1]);
    if (cy == 0.0 && cz == 0.0) {
      cy = std::fabs(P0[1]);
      cz = std::fabs(P0[2]);
    }
    if (cy == 0.0 && cz == 0.0) cy = 1.0;
  }
  const double c = std::sqrt(cy * cy + cz * cz);
  cy /= c;
  cz /= c;
  for (int p = 1; p <= n; ++p) combine(p, cy, cz, GRPFAC.GRPPFY(p), GRPFAC.GRPYFY(p), GRPFAC.GRPPFZ(p), GRPFAC.GRPYFZ(p));
}

namespace {

using FactorTable = FArray<double, MAXPIL1> GRPFAC_T::*;
constexpr FactorTable FACTOR_TABLES[] = {&GRPFAC_T::GRPPF,  &GRPFAC_T::GRPYF,  &GRPFAC_T::GRPPFY, &GRPFAC_T::GRPYFY,
                                         &GRPFAC_T::GRPPFZ, &GRPFAC_T::GRPYFZ, &GRPFAC_T::GRPSPC};

// Every table of the group factors is in the list.
static_assert(sizeof(GRPFAC_T) == std::size(FACTOR_TABLES) * sizeof(FArray<double, MAXPIL1>));

std::size_t pilesInTables() { return static_cast<std::size_t>(std::clamp<int>(RUNCTL.NPILE, 0, MAXPIL1)); }

}  // namespace

void PileFactorsCopy::take() {
  const std::size_t n = pilesInTables();
  v_.resize(n * std::size(FACTOR_TABLES));
  double* to = v_.data();
  for (FactorTable t : FACTOR_TABLES) to = std::copy_n((GRPFAC.*t).data(), n, to);
  taken_ = true;
}

void PileFactorsCopy::putBack() const {
  const std::size_t n = v_.size() / std::size(FACTOR_TABLES);
  const double* from = v_.data();
  for (FactorTable t : FACTOR_TABLES) {
    std::copy_n(from, n, (GRPFAC.*t).data());
    from += n;
  }
}

double capMovement(const double* U, int N) {
  const bool plane = N == 3;
  const double translation = plane ? std::hypot(U[0], U[1]) : std::sqrt(U[0] * U[0] + U[1] * U[1] + U[2] * U[2]);
  const double rotation = plane ? std::fabs(U[2]) : std::sqrt(U[3] * U[3] + U[4] * U[4] + U[5] * U[5]);
  return std::fmax(translation, rotation * groupRadius(N));
}

double unresolvedBelow(double MOVED) { return std::fmax(nilLength(NIL_MOVEMENT), CURCTL.TOLCAP * MOVED); }

bool swayUnresolved(double SWAY, double MOVED) { return SWAY <= unresolvedBelow(MOVED); }

double planeSense(double UY, double PY, double MOVED) {
  if (!swayUnresolved(std::fabs(UY), MOVED)) return UY < 0.0 ? -1.0 : 1.0;
  if (PY != 0.0) return PY < 0.0 ? -1.0 : 1.0;
  return 0.0;
}

void PlaneFactors::at(double UY, double PY, double MOVED) {
  if (CAPCTL.IRFOPT != 1) return;
  const double sense = planeSense(UY, PY, MOVED);
  PileFactorsCopy& f = of_[sense > 0.0 ? 0 : sense < 0.0 ? 1 : 2];
  if (f.taken()) {
    f.putBack();
    return;
  }
  if (sense != 0.0) {
    GRPRFY(sense);
  } else {
    // No sense to take them for: each row the mean of the two, so that a
    // group symmetric about the cap origin stays symmetric.
    at(1.0, 0.0);
    const int n = RUNCTL.NPILE;
    std::vector<double> pf(static_cast<std::size_t>(std::max(n, 0))), yf(pf.size());
    for (int p = 1; p <= n; ++p) {
      pf[static_cast<std::size_t>(p - 1)] = GRPFAC.GRPPF(p);
      yf[static_cast<std::size_t>(p - 1)] = GRPFAC.GRPYF(p);
    }
    at(-1.0, 0.0);
    for (int p = 1; p <= n; ++p) {
      GRPFAC.GRPPF(p) = 0.5 * (pf[static_cast<std::size_t>(p - 1)] + GRPFAC.GRPPF(p));
      GRPFAC.GRPYF(p) = 0.5 * (yf[static_cast<std::size_t>(p - 1)] + GRPFAC.GRPYF(p));
    }
  }
  f.take();
}

}  // namespace drelm
