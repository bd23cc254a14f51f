// Symmetric families for comparing how builds solve groups that are
// mirror-symmetric about the cap origin: square space grids of 2 x 2 to
// 5 x 5 piles battered outwards along Y, along Z or radially, and plane
// groups of 2 to 5 rows battered outwards, each under vertical loads from a
// tenth of its rough axial capacity to past it, with factors of closely
// spaced piles computed for the cap's movement. The seed picks the pile,
// the spacing, the batter, the soil and the head fixity of each design;
// case n is design (n - 1) / LOADS at load (n - 1) % LOADS. Past capacity,
// the same designs from their capacity to 1.5 times it. Written in English
// and in SI, as capgen's groups are.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "capgen.h"

namespace drelm::bench {

// Vertical loads of each design, as fractions of its rough capacity; with
// PAST, from its capacity to half as much again.
inline const std::vector<double>& symmetricLoads(bool past = false) {
  static const std::vector<double> f{0.1, 0.3, 0.5, 0.7, 0.9, 1.05};
  static const std::vector<double> beyond{1.0, 1.1, 1.2, 1.3, 1.4, 1.5};
  return past ? beyond : f;
}
// Designs: 4 grid sizes times 3 batters in space, 4 plane groups.
constexpr int SYMMETRIC_DESIGNS = 16;

inline CapgenCase symmetricCase(std::uint64_t seed, int n, bool past = false) {
  const int loads = static_cast<int>(symmetricLoads(past).size());
  const int design = ((n - 1) / loads) % SYMMETRIC_DESIGNS;
  const double fraction = symmetricLoads(past)[static_cast<std::size_t>((n - 1) % loads)];
  // The same design draws the same group under each of its loads.
  CapgenRandom g{seed * 2654435761ULL + static_cast<std::uint64_t>(design) * 40503ULL + 11ULL};
  for (int i = 0; i < 4; ++i) g.unit();
  CapgenCase c;
  c.space = design < 12;
  const bool space = c.space;
  const int size = 2 + (space ? design / 3 : design - 12);
  const int batterAlong = space ? design % 3 : 0;  // 0 Y, 1 Z, 2 radially
  const double diam = std::vector<double>{12.0, 16.0, 24.0}[g.pick(3)];
  c.diameter = diam;
  const double wall = diam / 32.0 + 0.125 * g.pick(3);
  const double spacing = diam / 12.0 * g.between(2.5, 5.0);
  const double batter = g.between(4.0, 15.0);  // degrees from the vertical
  const double length = g.between(35.0, 80.0);
  c.length = length;
  const double ground = std::vector<double>{0.0, -2.0, 3.0}[g.pick(3)];
  const bool pinned = g.chance(0.25);
  const int inRow = space ? 1 : 1 + g.pick(3);
  const std::vector<CapgenLayer> soil = drawSoil(g, 1 + g.pick(2), ground, length);
  for (int j = 0; j < size; ++j)
    for (int k = 0; k < (space ? size : 1); ++k) {
      const double y = spacing * (j - 0.5 * (size - 1)), z = space ? spacing * (k - 0.5 * (size - 1)) : 0.0;
      c.heads.push_back({0.0, y, z, space ? 1.0 : static_cast<double>(inRow)});
    }
  const int piles = static_cast<int>(c.heads.size()) * inRow;
  const double capacity = piles * roughCapacity(soil, ground, length, diam);
  const double V = fraction * capacity;
  const char* along[] = {"Y", "Z", "radially"};
  c.what = space ? "space " : "plane ";
  c.what.append(std::to_string(size)).append("x").append(std::to_string(space ? size : inRow));
  c.what.append(" d").append(fmt(diam)).append(" s").append(fmt(spacing)).append(" L").append(fmt(length));
  c.what.append(" batter").append(fmt(batter)).append(" along ").append(along[batterAlong]);
  c.what.append(pinned ? " pinned soil" : " soil");
  for (const CapgenLayer& l : soil) c.what.append(" ").append(std::to_string(l.type));
  c.what += " V" + fmt(V) + " (" + fmt(fraction) + " of " + fmt(capacity) + ")";

  DualInput& in = c.input;
  in.text("SYMMETRIC GROUP " + std::to_string(seed) + "/" + std::to_string(n));
  in.text(c.what);
  in.text("CONTROLS");
  auto controls = ints({0, space ? 3 : 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
  controls[0].second = Unit::System;
  in.fields(controls);
  in.text("PILE CAP");
  const double capSize = spacing * size + 4.0;
  in.fields({{capSize, Unit::Length}, {capSize, Unit::Length}, {3.0, Unit::Length}, {0.0, Unit::Length},
             {0.0, Unit::Length}, {0.0, Unit::None}});
  in.text("LOAD CASES");
  in.fields(ints({1, 0, 0, 1, 0}));
  in.fields(ints({0, 0, 0, 1, 0, 100, 100}));
  in.fields({{1.0E-4, Unit::None}, {1.0E-5, Unit::Deflection}, {0.25, Unit::None}, {0.01, Unit::None}});
  in.text("vertical load");
  in.fields(ints({0, 0, 0, 0, 0, 0, 0, 0}));
  in.fields({{1, Unit::None}, {5, Unit::None}, {1.0, Unit::None}, {0, Unit::None}, {0.0, Unit::Deflection},
             {0.0, Unit::None}, {0, Unit::None}, {0, Unit::None}, {0, Unit::None}});
  in.fields(ints({0}));
  in.text("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
  in.fields(ints({1}));
  in.fields({{V, Unit::Force}, {0.0, Unit::Force}, {0.0, Unit::Moment}, {0.0, Unit::Force}, {0.0, Unit::Moment},
             {0.0, Unit::Moment}, {0.0, Unit::Length}, {0.0, Unit::Length}, {0.0, Unit::Length}});
  in.fields(ints({0}));
  in.fields(ints({0}));
  in.text("LOAD COMBINATIONS");
  in.fields(ints({0, 0, 0, 1, 0}));
  in.text("DISTRIBUTED LOADS");
  in.fields(ints({0}));

  in.text("PILE GROUPS");
  in.fields(ints({static_cast<int>(c.heads.size())}));
  const int conn = pinned ? 1 : 2;
  for (const CapgenHead& h : c.heads) {
    if (space) {
      // Outwards along the batter's direction; a pile on the axis of it
      // stands vertical.
      const double dy = batterAlong == 1 ? 0.0 : h.y, dz = batterAlong == 0 ? 0.0 : h.z;
      const bool leans = std::fabs(dy) > 1.0E-9 || std::fabs(dz) > 1.0E-9;
      double alpha = leans ? std::atan2(dz, dy) * 180.0 / M_PI : 0.0;
      alpha = std::round(alpha * 1.0E6) / 1.0E6;
      spacePileLines(in, conn, h, alpha, leans ? 90.0 - batter : 90.0, ground);
    } else {
      const double slope = std::fabs(h.y) > 1.0E-9 ? (h.y > 0.0 ? batter : 0.0 - batter) : 0.0;
      planeRowLines(in, conn, inRow, spacing, h, slope, ground);
    }
  }

  pileAndSoilLines(in, space, diam, wall, length, soil);
  return c;
}

}  // namespace drelm::bench
