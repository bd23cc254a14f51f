// Random small pile groups for comparing how builds complete their cases:
// space groups of 1 to 16 piles and plane groups of 1 to 4 rows, vertical
// or battered, pinned or fixed, in one to three soil layers, under loads
// from a pound to about the group's axial capacity, with moments, torsion,
// close-spacing factors and the axial-load variation on some. Each group is
// written twice, in English units and converted to SI, so that the two
// runs are of the same group.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace drelm::bench {

// A fixed generator, the same on every platform (the standard
// distributions are not).
struct CapgenRandom {
  std::uint64_t s;
  double unit() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(s >> 11) * 0x1.0p-53;
  }
  int pick(int n) { return static_cast<int>(unit() * n) % n; }
  double between(double a, double b) { return a + (b - a) * unit(); }
  // Uniform in the logarithm.
  double logBetween(double a, double b) { return std::exp(between(std::log(a), std::log(b))); }
  bool chance(double p) { return unit() < p; }
};

// The unit of a field: the factor from English to SI.
enum class Unit { None, System, Length, Dimension, Area, Inertia, Stress, Weight, Force, Moment, Deflection, Modulus, Subgrade,
                  Rigidity };

inline double toSI(Unit u) {
  constexpr double FT = 0.3048, IN = 0.0254, LB = 4.4482216152605e-3;  // m, m, kN
  switch (u) {
    case Unit::None:
    case Unit::System: return 1.0;
    case Unit::Length: return FT;
    case Unit::Dimension: return 25.4;                 // in to mm
    case Unit::Area: return 25.4 * 25.4;               // in^2 to mm^2
    case Unit::Inertia: return std::pow(25.4, 4);      // in^4 to mm^4
    case Unit::Stress: return LB / (FT * FT);          // lb/ft^2 to kPa
    case Unit::Weight: return LB / (FT * FT * FT);     // lb/ft^3 to kN/m^3
    case Unit::Force: return LB;                       // lb to kN
    case Unit::Moment: return LB * IN;                 // lb in to kN m
    case Unit::Deflection: return IN;                  // in to m
    case Unit::Modulus: return LB / (IN * IN);         // lb/in^2 to kPa
    case Unit::Subgrade: return LB / (IN * IN * IN);   // lb/in^3 to kN/m^3
    case Unit::Rigidity: return LB * IN * IN;          // lb in^2 to kN m^2
  }
  return 1.0;
}

// One input file built once, written in either unit system.
class DualInput {
 public:
  // A line of text (the same in both).
  void text(const std::string& t) { lines_.push_back({t, {}}); }
  // A line of fields: integers are given with Unit::None and kept exact.
  void fields(std::vector<std::pair<double, Unit>> f) { lines_.push_back({"", std::move(f)}); }
  std::size_t size() const { return lines_.size(); }
  // Lines FROM to TO (not included) replaced by those of WITH.
  void replace(std::size_t from, std::size_t to, const DualInput& with) {
    lines_.erase(lines_.begin() + static_cast<long>(from), lines_.begin() + static_cast<long>(to));
    lines_.insert(lines_.begin() + static_cast<long>(from), with.lines_.begin(), with.lines_.end());
  }
  std::string write(bool si) const {
    std::string s;
    for (const Line& l : lines_) {
      if (l.values.empty()) {
        s += l.text;
      } else {
        for (std::size_t i = 0; i < l.values.size(); ++i) {
          const Unit u = l.values[i].second;
          // The unit system: 1 English, 2 SI.
          const double v = u == Unit::System ? (si ? 2.0 : 1.0) : si ? l.values[i].first * toSI(u) : l.values[i].first;
          char b[40];
          std::snprintf(b, sizeof b, "%.10g", v);
          if (i > 0) s += ' ';
          s += b;
        }
      }
      s += '\n';
    }
    return s;
  }

 private:
  struct Line {
    std::string text;
    std::vector<std::pair<double, Unit>> values;
  };
  std::vector<Line> lines_;
};

// Integers of a line, kept as they are in both units.
inline std::vector<std::pair<double, Unit>> ints(std::initializer_list<int> v) {
  std::vector<std::pair<double, Unit>> f;
  for (int i : v) f.push_back({static_cast<double>(i), Unit::None});
  return f;
}

struct CapgenHead {
  double x, y, z;   // head position (ft)
  double count;     // piles the line stands for (a plane row)
};

struct CapgenCase {
  std::string what;  // a one-line description
  bool space = true;
  double diameter = 0;  // in
  double length = 0;    // of the piles, ft
  DualInput input;
  // Of a plane group with factors (planeFactors): the same group under three
  // cases, its load in the other sense at a thousandth, its load, and its
  // load mirrored about the vertical through the cap origin.
  DualInput ordered;
  std::vector<CapgenHead> heads;
};

// One soil layer's row of properties (English) of TYPE, at a depth factor
// DEEP (0 top, 1 bottom).
inline std::vector<std::pair<double, Unit>> soilRow(int type, double gamma, double c, double phi, double deep) {
  const double cc = c * (1.0 + 0.5 * deep), ph = phi + 2.0 * deep;
  // Cohesion, friction angle and J of each type: soft clays, stiff clays,
  // silt, sands.
  double coh = 0.0, angle = ph, J = 0.0;
  if (type == 1 || type == 13) {
    coh = cc, angle = 0.0, J = type == 13 ? 0.25 : 0.0;
  } else if (type == 2 || type == 3 || type == 10 || type == 14) {
    coh = 3.0 * cc, angle = 0.0, J = type == 14 ? 0.5 : 0.0;
  } else if (type == 7) {
    coh = 0.5 * cc, angle = ph - 5.0;
  }
  return {{gamma, Unit::Weight}, {coh, Unit::Stress}, {angle, Unit::None}, {0.0, Unit::Subgrade},
          {0.0, Unit::Modulus},  {0.0, Unit::None},   {J, Unit::None},     {0.0, Unit::Stress},
          {0.0, Unit::Stress},   {0.0, Unit::None}};
}

// A soil layer: its type, top and bottom (X, ft) and properties.
struct CapgenLayer {
  int type;
  double top, bottom, gamma, c, phi;
};

// NL soil layers of random types and properties from the ground line
// GROUND (X, ft) to 25 ft below the tips of piles of LENGTH.
inline std::vector<CapgenLayer> drawSoil(CapgenRandom& g, int nl, double ground, double length) {
  const int types[] = {1, 2, 3, 4, 7, 8, 10, 13, 14};
  std::vector<CapgenLayer> soil;
  const double bottom = ground + length + 25.0;
  double top = ground;
  for (int l = 0; l < nl; ++l) {
    const double b = l + 1 == nl ? bottom : top + (bottom - top) * g.between(0.25, 0.6);
    soil.push_back({types[g.pick(9)], top, b, g.between(50.0, 65.0), g.logBetween(250.0, 2000.0),
                    g.between(28.0, 38.0)});
    top = b;
  }
  return soil;
}

// A rough axial capacity of one pile (lb): side friction and tip bearing of
// the layers it crosses, enough to place the loads from a pound to about the
// group's capacity.
inline double roughCapacity(const std::vector<CapgenLayer>& soil, double ground, double length, double diameterIn) {
  const double D = diameterIn / 12.0, per = M_PI * D, area = 0.25 * M_PI * D * D;
  double q = 0.0, sigma = 0.0, tip = 0.0;
  const double tipX = ground + length;
  for (const CapgenLayer& l : soil) {
    const double a = std::fmax(l.top, ground), b = std::fmin(l.bottom, tipX);
    if (b <= a) continue;
    const bool sand = l.type == 4 || l.type == 8;
    const double c = l.type == 1 || l.type == 13 ? l.c : l.type == 7 ? 0.5 * l.c : 3.0 * l.c;
    const double mid = sigma + 0.5 * l.gamma * (b - a);
    q += per * (b - a) * (sand ? 0.7 * mid * std::tan((l.phi - 5.0) * M_PI / 180.0) : std::fmin(c, 0.5 * c + 500.0));
    sigma += l.gamma * (b - a);
    tip = area * (sand ? std::fmin(40.0 * sigma, 200000.0) : 9.0 * c);
  }
  return q + tip;
}

// The lines of a space pile of property 1 at the head H, its heads fixed
// (CONN 2) or pinned (1), with the azimuth ALPHA and the inclination BETA
// (degrees) and the ground GROUND (ft) below the head.
inline void spacePileLines(DualInput& in, int conn, const CapgenHead& h, double alpha, double beta, double ground) {
  in.fields(ints({conn, conn, 1, 0, 0, 0, 0, 0, 1, 1}));
  in.fields({{0.0, Unit::Moment}, {0.0, Unit::Moment}, {1.0, Unit::None}, {1.0, Unit::None}, {1.0, Unit::None},
             {1.0, Unit::None}, {1.0, Unit::None}});
  in.fields({{h.x, Unit::Length}, {h.y, Unit::Length}, {h.z, Unit::Length}, {alpha, Unit::None}, {beta, Unit::None},
             {0.0, Unit::None}, {ground, Unit::Length}});
}

// The lines of a plane row of INROW piles of property 1 at SPACING (ft),
// at the head H, fixed or pinned (CONN), with the SLOPE (degrees) and the
// ground GROUND (ft) below the head.
inline void planeRowLines(DualInput& in, int conn, int inRow, double spacing, const CapgenHead& h, double slope,
                          double ground) {
  in.fields(ints({conn, inRow, 1, 0, 0, 0, 1}));
  in.fields({{0.0, Unit::Moment}, {spacing, Unit::Length}, {1.0, Unit::None}, {1.0, Unit::None}, {1.0, Unit::None}});
  in.fields({{h.x, Unit::Length}, {h.y, Unit::Length}, {slope, Unit::None}, {ground, Unit::Length}});
}

// The lines from the pile properties to the end: one steel pipe pile
// property of LENGTH (ft), DIAM and WALL (in), the SOIL layers, and the
// generated head curves and moment-curvature entries of one section.
inline void pileAndSoilLines(DualInput& in, bool space, double diam, double wall, double length,
                             const std::vector<CapgenLayer>& soil) {
  const int nl = static_cast<int>(soil.size());
  in.text("PILE PROPERTIES");
  in.fields(ints({1}));
  in.fields(ints({1, 1}));
  in.fields({{40, Unit::None}, {length, Unit::Length}, {1, Unit::None}});
  in.fields({{0.0, Unit::Length}, {length, Unit::Length}, {1, Unit::None}});

  in.text("CROSS SECTIONS");
  in.fields(ints({1}));
  in.fields(ints({1, 1, 1, 0}));
  in.text("PIPE");
  const double d = diam - 2.0 * wall;
  const double A = 0.25 * M_PI * (diam * diam - d * d), I = M_PI / 64.0 * (std::pow(diam, 4) - std::pow(d, 4));
  const double E = 29.0E6, G = 11.5E6, fy = 50000.0;
  in.fields({{diam, Unit::Dimension}, {d, Unit::Dimension}, {0.0, Unit::Dimension}, {0.0, Unit::Dimension},
             {0.0, Unit::Dimension}, {0.0, Unit::Dimension}, {0.0, Unit::Dimension}, {0.0, Unit::Dimension}});
  in.fields({{G, Unit::Modulus}, {A, Unit::Area}, {I, Unit::Inertia}, {I, Unit::Inertia}, {0.0, Unit::None},
             {G * 2.0 * I, Unit::Rigidity}, {fy * (std::pow(diam, 3) - std::pow(d, 3)) / 6.0, Unit::Moment},
             {0.3 * fy * A, Unit::Force}, {E, Unit::Modulus}, {0.0, Unit::None}, {0, Unit::None}});
  in.fields({{0, Unit::None}, {0, Unit::None}, {wall, Unit::Deflection}, {0, Unit::None}, {0, Unit::None}});
  in.text("'STEEL PIPE'");

  in.text("SOIL LAYERS");
  in.fields(ints({nl}));
  for (int l = 0; l < nl; ++l) {
    const CapgenLayer& s = soil[static_cast<std::size_t>(l)];
    in.fields(ints({l + 1, s.type}));
    in.fields({{s.top, Unit::Length}, {s.bottom, Unit::Length}});
    in.fields(ints({2, 10}));
    in.fields(soilRow(s.type, s.gamma, s.c, s.phi, 0.0));
    in.fields(soilRow(s.type, s.gamma, s.c, s.phi, 1.0));
  }
  in.text("GENERATED LOAD-SETTLEMENT CURVES");
  in.fields(ints({1}));
  in.fields(ints({1}));
  if (space) {
    in.text("GENERATED TORQUE-ROTATION CURVES");
    in.fields(ints({1}));
    in.fields(ints({1}));
  }
  in.text("MOMENT-CURVATURE OF CROSS SECTIONS");
  in.fields(ints({1}));
  in.fields(ints({1, 0}));
  if (space) in.fields(ints({1, 0}));
}

inline std::string fmt(double x) {
  char b[40];
  std::snprintf(b, sizeof b, "%.4g", x);
  return b;
}

// Case number N of the stream of SEED; PLANE_FACTORS: a plane group with
// factors of closely spaced piles computed for the cap's movement, its
// horizontal load and moment reversed for half of them.
inline CapgenCase capgenCase(std::uint64_t seed, int n, bool planeFactors = false) {
  CapgenRandom g{seed * 1000003ULL + static_cast<std::uint64_t>(n) * 7919ULL + 17ULL};
  for (int i = 0; i < 4; ++i) g.unit();
  CapgenCase c;
  c.space = !g.chance(0.25) && !planeFactors;
  const bool space = c.space;

  // Layout: a grid of 1 to 4 by 1 to 4 piles (space) or 1 to 4 rows of 1 to
  // 3 piles (plane), at 3 to 6 diameters.
  const double diam = std::vector<double>{12.0, 16.0, 24.0}[g.pick(3)];
  c.diameter = diam;
  const double wall = diam / 32.0 + 0.125 * g.pick(3);
  const double spacing = diam / 12.0 * g.between(3.0, 6.0);
  const int ny = 1 + g.pick(4), nz = space ? 1 + g.pick(4) : 1, inRow = space ? 1 : 1 + g.pick(3);
  const bool spread = space ? ny > 1 && nz > 1 : ny > 1;
  const bool pinned = spread && g.chance(0.3);
  const bool battered = spread && g.chance(0.4);
  const double batter = g.between(5.0, 15.0);  // degrees from the vertical
  const double length = g.between(35.0, 80.0);
  c.length = length;
  const double ground = std::vector<double>{0.0, -2.0, 3.0}[g.pick(3)];  // head to ground (ft)
  const bool factors = planeFactors || (space && g.chance(0.3));
  const bool axvar = g.chance(1.0 / 3.0);

  // Soil: one to three layers from the ground line to below the tips.
  const int nl = 1 + g.pick(3);
  const double groundX = ground;  // heads at X = 0
  const std::vector<CapgenLayer> soil = drawSoil(g, nl, groundX, length);

  // Heads.
  for (int j = 0; j < ny; ++j)
    for (int k = 0; k < nz; ++k) {
      const double y = spacing * (j - 0.5 * (ny - 1)), z = spacing * (k - 0.5 * (nz - 1));
      c.heads.push_back({0.0, y, z, space ? 1.0 : static_cast<double>(inRow)});
    }
  const int piles = ny * nz * inRow;

  // Loads: a pound, a few pounds, or a fraction of the rough capacity.
  const double capacity = piles * roughCapacity(soil, groundX, length, diam);
  const int regime = g.pick(3);
  double V;
  if (regime == 0) V = g.chance(0.5) ? 1.0 : g.logBetween(1.0, 100.0);
  else if (regime == 1) V = capacity * g.logBetween(1.0E-4, 0.3);
  else V = capacity * g.between(0.3, 0.95);
  const double lateral = g.between(0.0, 1.0);
  double Hy = lateral < 0.3 ? 1.0 : lateral < 0.8 ? V * g.between(0.02, 0.15) : 0.0;
  double Hz = space && g.chance(0.4) ? (g.chance(0.5) ? 1.0 : Hy * g.between(0.2, 1.0)) : 0.0;
  double Mz = g.chance(0.25) ? Hy * 12.0 * g.between(1.0, 10.0) : 0.0;  // lb in
  const double radius = 12.0 * (spacing * 0.5 * (std::max(ny, nz) - 1) + diam / 24.0);
  double T = space && g.chance(1.0 / 3.0) ? V * g.logBetween(1.0E-3, 0.1) * radius : 0.0;
  // A torque alone on a symmetric group, now and then.
  const bool torqueAlone = space && spread && g.chance(0.08);
  if (torqueAlone) {
    V = 0.0;
    Hy = Hz = 0.0;
    T = std::fmax(T, g.logBetween(1.0, 1.0E5));
  }
  const double firstStep = std::vector<double>{0.25, 0.25, 0.5, 1.0}[g.pick(4)];
  // 0 - x: no negative zero in the input.
  if (planeFactors && g.chance(0.5)) {
    Hy = 0.0 - Hy;
    Mz = 0.0 - Mz;
  }

  c.what = std::string(space ? "space" : "plane") + " " + std::to_string(ny) + "x" + std::to_string(nz) +
           (space ? std::string() : std::string("x").append(std::to_string(inRow))) + " d" + fmt(diam) + " L" + fmt(length) +
           (battered ? " batter" + fmt(batter) : "") + (pinned ? " pinned" : "") + (factors ? " rf" : "") +
           (axvar ? " axvar" : "") + " soil";
  for (const CapgenLayer& l : soil) c.what.append(" ").append(std::to_string(l.type));
  c.what += " V" + fmt(V) + " Hy" + fmt(Hy) + " Hz" + fmt(Hz) + " Mz" + fmt(Mz) + " T" + fmt(T) + " cap" +
            fmt(capacity) + " step" + fmt(firstStep);

  DualInput& in = c.input;
  in.text("RANDOM GROUP " + std::to_string(seed) + "/" + std::to_string(n));
  in.text(c.what);
  in.text("CONTROLS");
  auto controls = ints({0, space ? 3 : 2, 0, 0, 0, 0, 0, factors ? 1 : 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
  controls[0].second = Unit::System;
  in.fields(controls);
  in.text("PILE CAP");
  const double capSize = spacing * std::max(ny, nz) + 4.0;
  in.fields({{capSize, Unit::Length}, {capSize, Unit::Length}, {3.0, Unit::Length}, {0.0, Unit::Length},
             {0.0, Unit::Length}, {0.0, Unit::None}});
  in.text("LOAD CASES");
  // A load case of the group: its name and the loads at the origin.
  const auto loadCase = [&](DualInput& d, const std::string& name, double v, double hy, double mz) {
    d.fields(ints({0, 0, 0, 1, 0, 100, 100}));
    d.fields({{1.0E-4, Unit::None}, {1.0E-5, Unit::Deflection}, {firstStep, Unit::None}, {0.01, Unit::None}});
    d.text(name);
    d.fields(ints({0, 0, 0, 0, 0, 0, 0, 0}));
    d.fields({{1, Unit::None}, {5, Unit::None}, {1.0, Unit::None}, {0, Unit::None}, {0.0, Unit::Deflection},
              {0.0, Unit::None}, {axvar ? 1.0 : 0.0, Unit::None}, {0, Unit::None}, {0, Unit::None}});
    d.fields(ints({0}));
    d.text("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
    d.fields(ints({1}));
    d.fields({{v, Unit::Force}, {hy, Unit::Force}, {mz, Unit::Moment}, {Hz, Unit::Force}, {0.0, Unit::Moment},
              {T, Unit::Moment}, {0.0, Unit::Length}, {0.0, Unit::Length}, {0.0, Unit::Length}});
    d.fields(ints({0}));
    d.fields(ints({0}));
  };
  const std::size_t casesFrom = in.size();
  in.fields(ints({1, 0, 0, 1, 0}));
  loadCase(in, "random load", V, Hy, Mz);
  const std::size_t casesTo = in.size();
  in.text("LOAD COMBINATIONS");
  in.fields(ints({0, 0, 0, 1, 0}));
  in.text("DISTRIBUTED LOADS");
  in.fields(ints({0}));

  in.text("PILE GROUPS");
  in.fields(ints({ny * nz}));
  const int conn = pinned ? 1 : 2;
  for (const CapgenHead& h : c.heads) {
    const bool outer = battered && (std::fabs(h.y) > 1.0E-9 || std::fabs(h.z) > 1.0E-9);
    if (space) {
      const double alpha = outer ? std::atan2(h.z, h.y) * 180.0 / M_PI : 0.0;
      spacePileLines(in, conn, h, alpha, outer ? 90.0 - batter : 90.0, ground);
    } else {
      planeRowLines(in, conn, inRow, spacing, h, outer ? (h.y > 0.0 ? batter : -batter) : 0.0, ground);
    }
  }

  pileAndSoilLines(in, space, diam, wall, length, soil);
  if (planeFactors) {
    DualInput three;
    three.fields(ints({3, 0, 0, 1, 0}));
    loadCase(three, "the other sense at a thousandth", 1.0E-3 * V, 0.0 - 1.0E-3 * Hy, 0.0 - 1.0E-3 * Mz);
    loadCase(three, "random load", V, Hy, Mz);
    loadCase(three, "random load mirrored", V, 0.0 - Hy, 0.0 - Mz);
    c.ordered = in;
    c.ordered.replace(casesFrom, casesTo, three);
  }
  return c;
}

}  // namespace drelm::bench
