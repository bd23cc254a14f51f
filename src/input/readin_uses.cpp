// Checks of what the piles use, once the whole file is read: the property a
// pile names, the cross section a section row names and the pile a generated
// curve names must exist, and the values the analysis divides by must not be
// 0 where it takes them. Each refusal names the line that holds the value or
// the reference.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/soilcom.h"
#include "input/readin_groups.h"

namespace drelm {
namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

bool plane() { return RUNCTL.IANTYP == 2; }
std::int32_t pileCount() { return plane() ? PGRP2D.NROW : PGRP3D.NROW; }
// Integer COL of the line of integers of pile (row) p.
std::int32_t pileInteger(int p, int col) { return plane() ? PGRP2D.IPG2D(p, col) : PGRP3D.IPG3D(p, col); }
std::int32_t propertyOf(int p) { return pileInteger(p, 3); }
std::string pileName(int p) { return (plane() ? "row " : "pile ") + std::to_string(p); }

bool properties(InRead& in) {
  const std::int32_t n = PROPIN.NPRPIN;
  for (int p = 1; p <= pileCount(); ++p) {
    const std::int32_t t = propertyOf(p);
    if (t >= 1 && t <= n) continue;
    std::string m = std::string(plane() ? "pile row integers of row " : "pile integers of pile ") +
                    std::to_string(p) + ": pile property " + std::to_string(t) + " names none; ";
    m += n > 0 ? "the pile properties are numbered 1 to " + std::to_string(n) : std::string("no pile property is given");
    return in.refuseAt(in.pileLine[at(p)], in.pileGroups, m);
  }
  return true;
}

bool sections(InRead& in) {
  const std::int32_t n = SECTIN.NSECIN;
  for (int t = 1; t <= PROPIN.NPRPIN; ++t) {
    for (int j = 1; j <= PROPIN.NSECT(t); ++j) {
      const std::int32_t s = PROPIN.SECNUM(t, j);
      if (s >= 1 && s <= n) continue;
      std::string m = "section row " + std::to_string(j) + " of pile property " + std::to_string(t) +
                      ": cross section " + std::to_string(s) + " names none; ";
      m += n > 0 ? "the cross sections are numbered 1 to " + std::to_string(n)
                 : std::string("no cross section is given");
      return in.refuseAt(in.rowLine[at(t)][at(j)], in.pileProps, m);
    }
  }
  return true;
}

// Curves of a kind are generated, for every entry of its list, when a soil
// profile is given and a pile takes the generated curve (names no user one).
bool generated(int userCol) {
  if (SOILIN.NLAYIN < 1) return false;
  for (int p = 1; p <= pileCount(); ++p)
    if (pileInteger(p, userCol) == 0) return true;
  return false;
}

struct GenList {
  const char* name;
  std::int32_t count;
  const std::int32_t* piles;
  const std::vector<LineNo>& line;
  const GroupHeading& group;
  bool rigidity;  // the curve integrates the axial rigidity E x A
};

bool listPiles(InRead& in, const GenList& g) {
  for (int h = 1; h <= g.count; ++h) {
    const std::int32_t q = g.piles[h - 1];
    if (q >= 1 && q <= pileCount()) continue;
    std::string m = std::string("pile of generated ") + g.name + " curve " + std::to_string(h) + ": pile " +
                    std::to_string(q) + " names none; ";
    m += pileCount() > 0 ? "the piles are numbered 1 to " + std::to_string(pileCount()) : std::string("no pile is given");
    return in.refuseAt(g.line[at(h)], g.group, m);
  }
  return true;
}

// A value of cross section s that is 0 where it is used: refused on the line
// that holds it.
bool zeroValue(InRead& in, LineNo line, int s, const std::string& what, const std::string& why) {
  return in.refuseAt(line, in.sections, "cross section " + std::to_string(s) + ": " + what + " is 0; " + why);
}

// The head diameter, and for a load-settlement curve the area and Young's
// modulus of every section row, of the pile each curve is generated for.
bool listValues(InRead& in, const GenList& g) {
  for (int h = 1; h <= g.count; ++h) {
    const int q = g.piles[h - 1];
    const int t = propertyOf(q);
    const std::string use = std::string("the generated ") + g.name + " curve " + std::to_string(h) + " of " +
                            pileName(q) + " (pile property " + std::to_string(t) + ")";
    if (PROPIN.NSECT(t) < 1)
      return in.refuseAt(in.propLine[at(t)], in.pileProps,
                         "pile property " + std::to_string(t) + " has no section row; " + use + " needs one");
    const int head = PROPIN.SECNUM(t, 1);
    if (SECTIN.ELSEC(head, 1) == 0.0)
      return zeroValue(in, in.sectionLine[at(head)].diaTop, head, "diameter at the pile head", use + " needs it above 0");
    if (!g.rigidity) continue;
    for (int j = 1; j <= PROPIN.NSECT(t); ++j) {
      const int s = PROPIN.SECNUM(t, j);
      const InRead::SectionLines& L = in.sectionLine[at(s)];
      const struct {
        int col;
        LineNo line;
        const char* what;
      } values[] = {{10, L.stiffTop, "area"},
                    {17, L.stiffTop, "Young's modulus E"},
                    {28, L.stiffBot, "area at its bottom"},
                    {35, L.stiffBot, "Young's modulus E at its bottom"}};
      for (const auto& v : values)
        if (SECTIN.ELSEC(s, v.col) == 0.0)
          return zeroValue(in, v.line, s, v.what, use + " needs the axial rigidity E x A above 0");
    }
  }
  return true;
}

// A pile that runs on its own p-y curves by depth (a user set named on its
// line, with control 5 at 1) takes its springs from them alone: no soil
// criterion sees its width.
bool ownCurves(int p) { return RUNCTL.IUSRPY == 1 && pileInteger(p, 4) > 0; }

// Where a load case or combination asks for the variation of the axial load
// along the piles, a pile on a generated head curve (no user curve named, a
// generated one that exists) takes its axial force from the load-transfer
// solution, which takes the pile's diameter as its width too.
bool axialTransfer(int p) {
  const std::int32_t generatedCurve = pileInteger(p, plane() ? 7 : 9);
  if (pileInteger(p, 5) >= 1 || generatedCurve < 1 || generatedCurve > GENCRVIN.NLSGEN) return false;
  for (int c = 1; c <= CASEIN.NLCASE; ++c)
    if (CASEIN.CASCTL(c, 21) == 1) return true;
  for (int b = 1; b <= COMBIN.NCOMB; ++b)
    if (COMBIN.CMBCTL(b, 12) == 1) return true;
  return false;
}

// The soil criteria take the pile's width where a section's diameter is
// below 1E-5 from the top of its last section row: where that is 0 too, a
// layer whose criterion uses the width (every soil type but the user curves)
// would divide by it. A pile on its own p-y curves meets no criterion, but
// the load-transfer solution takes that diameter at its tip.
bool criteriaWidth(InRead& in) {
  bool uses = false;
  for (int l = 1; l <= SOILIN.NLAYIN; ++l) uses = uses || SOILIN.SLTYPE(l) != ST_USERPY;
  if (!uses) return true;
  for (int p = 1; p <= pileCount(); ++p) {
    const bool own = ownCurves(p);
    if (own && !axialTransfer(p)) continue;
    const std::string takes = own ? "the axial load transfer that the axial variation switch asks for takes"
                                  : "the soil criteria take";
    const int t = propertyOf(p);
    if (PROPIN.NSECT(t) < 1)
      return in.refuseAt(in.propLine[at(t)], in.pileProps,
                         "pile property " + std::to_string(t) + " has no section row; " + takes + " the width of " +
                             pileName(p) + " from its section rows");
    const int s = PROPIN.SECNUM(t, PROPIN.NSECT(t));
    if (SECTIN.ELSEC(s, 1) == 0.0)
      return zeroValue(in, in.sectionLine[at(s)].diaTop, s, "diameter",
                       takes + " it as the width of " + pileName(p) + " (the last section row of pile property " +
                           std::to_string(t) + (own ? ")" : ", whose diameter stands for any below 1E-5)") +
                           " and need" + (own ? "s" : "") + " it above 0");
  }
  return true;
}

// The reduction factors for closely spaced piles, where computed, divide the
// spacing of each pair by the head diameter of row 1's property, or by the
// mean of the pair's with the average-diameter switch at 1.
bool factorWidth(InRead& in) {
  if (CAPCTL.IRFOPT != 1 && CAPCTL.IRFOPT != 3) return true;
  const int last = RFDCTL.IAVDIA == 1 ? pileCount() : std::min(1, pileCount());
  for (int p = 1; p <= last; ++p) {
    const int t = propertyOf(p);
    if (PROPIN.NSECT(t) < 1) continue;
    const int s = PROPIN.SECNUM(t, 1);
    if (SECTIN.ELSEC(s, 1) == 0.0)
      return zeroValue(in, in.sectionLine[at(s)].diaTop, s, "diameter at the pile head",
                       "the reduction factors for closely spaced piles take it as the width of " + pileName(p) +
                           " (pile property " + std::to_string(t) + ") and need it above 0");
  }
  return true;
}

// The computed reduction factors weigh every pile against the others, and
// a plane row stands for its number of piles: the rows together may stand
// for at most MAXGRPL piles. The row whose count passes it is named.
bool factorPiles(InRead& in) {
  if (!plane() || (CAPCTL.IRFOPT != 1 && CAPCTL.IRFOPT != 3)) return true;
  long long piles = 0;
  for (int p = 1; p <= pileCount(); ++p) {
    piles += pileInteger(p, 2);
    if (piles <= MAXGRPL) continue;
    return in.refuseAt(in.pileLine[at(p)], in.pileGroups,
                       "pile row integers of row " + std::to_string(p) + ": rows 1 to " + std::to_string(p) +
                           " stand for " + std::to_string(piles) +
                           " piles; the reduction factors for closely spaced piles (control 8 = " +
                           std::to_string(CAPCTL.IRFOPT) + ") weigh every pair of them and take at most " +
                           std::to_string(MAXGRPL));
  }
  return true;
}

}  // namespace

bool checkUses(InRead& in) {
  if (!properties(in) || !sections(in)) return false;
  const GENCRVIN_T& G = GENCRVIN;
  const GenList ls{"load-settlement", G.NLSGEN, G.LSGLST.data(), in.lsGenLine, in.lsGenGroup, true};
  const GenList tr{"torque-rotation", RUNCTL.IANTYP == 3 ? G.NTRGEN : 0, G.TRGLST.data(), in.trGenLine,
                   in.trGenGroup, false};
  const bool lsGen = generated(5), trGen = RUNCTL.IANTYP == 3 && generated(6);
  if ((lsGen && !listPiles(in, ls)) || (trGen && !listPiles(in, tr))) return false;
  if ((lsGen && !listValues(in, ls)) || (trGen && !listValues(in, tr))) return false;
  return factorWidth(in) && factorPiles(in) && criteriaWidth(in);
}

}  // namespace drelm
