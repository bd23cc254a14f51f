// Record groups 10 to 20: p-y listing requests, user curves, generated curve
// lists, moment-curvature data, reduction factors, soil movement and the
// curve-file controls. Absent groups have no heading line.
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "model/model.h"
#include "input/readin_groups.h"

namespace drelm {
namespace {

// Called only when control 11 is 1. It reads a request count up to MAXPRT. Each request then takes
// three lines: a pile number and a depth, a count of deflections up to MAXPRD, and those
// deflections together on one line.
bool readListings(InRead& in) {
  PYPRT_T& P = PYPRT;
  if (!in.heading("heading of the p-y listing requests")) return false;
  if (!in.rec({fInt(P.NPYPRT)}, "number of p-y listing requests") ||
      !in.check(P.NPYPRT, 0, MAXPRT, "number of p-y listing requests"))
    return false;
  // Requests fill the 1-based entries 1..NPYPRT. The check above keeps j inside the table.
  for (int j = 1; j <= P.NPYPRT; ++j) {
    if (!in.rec({fInt(P.PRTPIL(j)), fReal(P.PRTDEP(j))}, "p-y listing request") ||
        !in.rec({fInt(P.PRTNPT(j))}, "number of listed deflections") ||
        !in.check(P.PRTNPT(j), 0, MAXPRD, "number of listed deflections"))
      return false;
    // A request with 0 deflections has no deflection line, so the next line read is the next
    // request.
    if (P.PRTNPT(j) > 0) {
      // The check above keeps PRTNPT(j) at or below MAXPRD, so the fill loop stays inside it. For
      // example, 3 deflections fill it[0..2] with PRTDEF(1..3, j), and recList then reads one line
      // of 3 reals.
      FreeItem it[MAXPRD];
      for (int k = 1; k <= P.PRTNPT(j); ++k) it[k - 1] = fReal(P.PRTDEF(k, j));
      if (!in.recList(it, P.PRTNPT(j), "listed deflections")) return false;
    }
  }
  return true;
}

// Three nested counts, each bounded: sets up to MAXPYS, curves per set up to MAXPYC, points per
// curve up to MAXPYP. Each curve is a depth line, a point-count line, then one (p, y) line per
// point.
bool readUserPy(InRead& in) {
  INPCRV_T& C = INPCRV;
  if (!in.heading("heading of the user p-y curves")) return false;
  if (!in.rec({fInt(C.NPYSIN)}, "number of p-y curve sets") ||
      !in.check(C.NPYSIN, 0, MAXPYS, "number of p-y curve sets"))
    return false;
  for (int s = 1; s <= C.NPYSIN; ++s) {
    // The set line's first integer is read so the line matches its layout, but it is not stored.
    std::int32_t unused = 0;
    if (!in.rec({fInt(unused), fInt(C.UPYNC(s))}, "p-y curve set line") ||
        !in.check(C.UPYNC(s), 0, MAXPYC, "number of curves of a p-y set"))
      return false;
    for (int c = 1; c <= C.UPYNC(s); ++c) {
      if (!in.rec({fReal(C.UPYDEP(s, c))}, "depth of a p-y curve") ||
          !in.rec({fInt(C.UPYNPT(s, c))}, "number of p-y points") ||
          !in.check(C.UPYNPT(s, c), 0, MAXPYP, "number of p-y points"))
        return false;
      for (int k = 1; k <= C.UPYNPT(s, c); ++k)
        if (!in.rec({fReal(C.UPYP(s, c, k)), fReal(C.UPYY(s, c, k))}, "p-y point")) return false;
    }
  }
  return true;
}

// Unlike the FArray tables, list is filled 0-based, one pile number per line. line gets the
// 1-based source line of each entry so later checks can name it. For n = 2 it becomes {0, L1, L2}.
bool readGenList(InRead& in, std::int32_t& n, int cap, std::int32_t* list, std::vector<LineNo>& line,
                 const char* what) {
  if (!in.rec({fInt(n)}, what) || !in.check(n, 0, cap, what)) return false;
  // Resizing here drops entries of any earlier list. The count stored in n was already checked
  // against cap, so n + 1 cannot be negative.
  line.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int h = 0; h < n; ++h) {
    if (!in.rec({fInt(list[h])}, "pile of a generated curve")) return false;
    line[static_cast<std::size_t>(h) + 1] = in.rd.lastLine();
  }
  return true;
}

// Head curves (groups 14 and 15): count, then per curve number and points.
template <typename Table>
bool readHeadCurves(InRead& in, std::int32_t& n, FArray<std::int32_t, MAXHDC>& num,
                    FArray<std::int32_t, MAXHDC>& npt, Table& first, Table& second, const char* what) {
  // One template serves the load-displacement and the torque-rotation tables, whose Table types
  // differ. Curve counts are bounded by MAXHDC and point counts by MAXHDP. The curve number num(c)
  // is stored as read, without a range check here.
  if (!in.rec({fInt(n)}, what) || !in.check(n, 0, MAXHDC, what)) return false;
  for (int c = 1; c <= n; ++c) {
    if (!in.rec({fInt(num(c)), fInt(npt(c))}, "curve line") ||
        !in.check(npt(c), 0, MAXHDP, "number of curve points"))
      return false;
    for (int k = 1; k <= npt(c); ++k)
      if (!in.rec({fReal(first(c, k)), fReal(second(c, k))}, "curve point")) return false;
  }
  return true;
}

// Laid out like the user p-y sets, except that each curve opens with its axial load. Its
// point-count line also carries a leading integer that is discarded.
bool readUserMc(InRead& in) {
  INPCRV_T& C = INPCRV;
  if (!in.heading("heading of the user moment-curvature sets")) return false;
  if (!in.rec({fInt(C.NMCSIN)}, "number of moment-curvature sets") ||
      !in.check(C.NMCSIN, 0, MAXMCS, "number of moment-curvature sets"))
    return false;
  for (int s = 1; s <= C.NMCSIN; ++s) {
    std::int32_t unused = 0;
    if (!in.rec({fInt(unused), fInt(C.UMCNC(s))}, "moment-curvature set line") ||
        !in.check(C.UMCNC(s), 0, MAXMCC, "number of moment-curvature curves"))
      return false;
    for (int c = 1; c <= C.UMCNC(s); ++c) {
      if (!in.rec({fReal(C.UMCAXL(s, c))}, "axial load of a moment-curvature curve") ||
          !in.rec({fInt(unused), fInt(C.UMCNPT(s, c))}, "moment-curvature point count") ||
          !in.check(C.UMCNPT(s, c), 0, MAXMCP, "number of moment-curvature points"))
        return false;
      for (int k = 1; k <= C.UMCNPT(s, c); ++k)
        if (!in.rec({fReal(C.UMCMOM(s, c, k)), fReal(C.UMCCRV(s, c, k))}, "moment-curvature point"))
          return false;
    }
  }
  return true;
}

// One bending direction of an entry of group 17.
bool readMcBlock(InRead& in, int t, FArray<std::int32_t, MAXMCE>& nc, FArray2<double, MAXMCE, MAXMCC>& axl,
                 FArray2<std::int32_t, MAXMCE, MAXMCC>& npt, FArray3<double, MAXMCE, MAXMCC, MAXMCP>& mom,
                 FArray3<double, MAXMCE, MAXMCC, MAXMCP>& crv) {
  // The same routine fills the z-direction or the y-direction tables of entry t, depending on
  // which arrays the caller passes. Each curve is four kinds of line: axial load, a spare real
  // that is read and dropped, a count line whose first integer is dropped, then the points.
  std::int32_t unused = 0;
  double unusedR = 0;
  if (!in.rec({fInt(unused), fInt(nc(t))}, "section moment-curvature line") ||
      !in.check(nc(t), 0, MAXMCC, "number of moment-curvature curves"))
    return false;
  for (int c = 1; c <= nc(t); ++c) {
    if (!in.rec({fReal(axl(t, c))}, "axial load of a moment-curvature curve") ||
        !in.rec({fReal(unusedR)}, "moment-curvature spare value") ||
        !in.rec({fInt(unused), fInt(npt(t, c))}, "moment-curvature point count") ||
        !in.check(npt(t, c), 0, MAXMCP, "number of moment-curvature points"))
      return false;
    for (int k = 1; k <= npt(t, c); ++k)
      if (!in.rec({fReal(mom(t, c, k)), fReal(crv(t, c, k))}, "moment-curvature point")) return false;
  }
  return true;
}

// Read only when at least one cross section exists. Every entry has a z block; a y block follows
// only for analysis type 3.
bool readSectionMc(InRead& in) {
  INPCRV_T& C = INPCRV;
  if (!in.heading("heading of the section moment-curvature curves")) return false;
  if (!in.rec({fInt(C.NMCGEN)}, "number of section moment-curvature entries") ||
      !in.check(C.NMCGEN, 0, MAXMCE, "number of section moment-curvature entries"))
    return false;
  for (int t = 1; t <= C.NMCGEN; ++t) {
    if (!readMcBlock(in, t, C.GMZNC, C.GMZAXL, C.GMZNPT, C.GMZMOM, C.GMZCRV)) return false;
    // Zeroed first so that for analysis type 2, where no y block is read, the entry holds no y
    // curves.
    C.GMYNC(t) = 0;
    if (RUNCTL.IANTYP == 3 && !readMcBlock(in, t, C.GMYNC, C.GMYAXL, C.GMYNPT, C.GMYMOM, C.GMYCRV))
      return false;
  }
  return true;
}

// Each point is a depth, a p-multiplier and a y-multiplier. The p-multiplier may be 0 but not
// negative. The y-multiplier must be above 0.
bool readReductionFactors(InRead& in) {
  RFDEP_T& R = RFDEP;
  if (!in.heading("heading of the reduction factors along depth")) return false;
  if (!in.rec({fInt(R.NRFSET)}, "number of reduction-factor sets") ||
      !in.check(R.NRFSET, 0, MAXRFS, "number of reduction-factor sets"))
    return false;
  for (int s = 1; s <= R.NRFSET; ++s) {
    std::int32_t unused = 0;
    if (!in.rec({fInt(unused), fInt(R.NRFPT(s))}, "reduction-factor set line") ||
        !in.check(R.NRFPT(s), 0, MAXRFP, "number of reduction-factor points"))
      return false;
    for (int k = 1; k <= R.NRFPT(s); ++k) {
      if (!in.rec({fReal(R.RFDDEP(s, k)), fReal(R.RFDPM(s, k)), fReal(R.RFDYM(s, k))}, "reduction-factor point"))
        return false;
      // As on the pile lines: a negative p-multiplier turns the soil's
      // resistance into a push, and the p-y curves divide by the y-multiplier.
      const std::string of =
          "reduction-factor point " + std::to_string(k) + " of set " + std::to_string(s) + ": ";
      if (!in.notNegative(R.RFDPM(s, k), of + "p-multiplier")) return false;
      // Written as "not above 0" so that a NaN y-multiplier is refused too, since any comparison
      // with NaN is false.
      if (!(R.RFDYM(s, k) > 0.0))
        return in.refuse(of + "y-multiplier " + realText(R.RFDYM(s, k)) + " is not above 0");
    }
  }
  return true;
}

// SMVY and SMVZ are working copies that start equal to the values as read. SMVYIN and SMVZIN keep
// the input.
bool readSoilMovement(InRead& in) {
  SMOV_T& M = SMOV;
  if (!in.heading("heading of the soil movement")) return false;
  if (!in.rec({fInt(M.NSMOV)}, "number of soil-movement points") ||
      !in.check(M.NSMOV, 0, MAXSMV, "number of soil-movement points")) {
    // rec has already stored the count before check refuses it, so a negative or oversized value
    // would otherwise stay in NSMOV.
    M.NSMOV = 0;
    return false;
  }
  for (int k = 1; k <= M.NSMOV; ++k) {
    if (!in.rec({fReal(M.SMVDEP(k)), fReal(M.SMVYIN(k)), fReal(M.SMVZIN(k))}, "soil-movement point"))
      return false;
    M.SMVY(k) = M.SMVYIN(k);
    M.SMVZ(k) = M.SMVZIN(k);
  }
  return true;
}

// The control line is the step count, which must be 1 to MAXCRVST, followed by two switches. Each
// list is read only when its switch is exactly 1; any other switch value, such as 2, reads no list
// and is not refused.
bool readCurveFileControls(InRead& in) {
  CRVCTL_T& K = CRVCTL;
  if (!in.heading("heading of the curve-file controls")) return false;
  if (!in.rec({fInt(K.NCRVST), fInt(K.IPYUSR), fInt(K.IPYUS2)}, "curve-file control line") ||
      !in.check(K.NCRVST, 1, MAXCRVST, "number of steps of the curve file"))
    return false;
  if (K.IPYUSR == 1) {
    if (!in.rec({fInt(PYPRT.NPYUSR)}, "number of user deflections") ||
        !in.check(PYPRT.NPYUSR, 0, MAXPYU, "number of user deflections"))
      return false;
    for (int k = 1; k <= PYPRT.NPYUSR; ++k)
      if (!in.rec({fReal(PYPRT.PYUSR(k))}, "user deflection")) return false;
  }
  if (K.IPYUS2 == 1) {
    if (!in.rec({fInt(K.NPYUS2)}, "number of values of the second list") ||
        !in.check(K.NPYUS2, 0, MAXPYU2, "number of values of the second list"))
      return false;
    for (int k = 1; k <= K.NPYUS2; ++k)
      if (!in.rec({fReal(K.PYUS2(k))}, "value of the second list")) return false;
  }
  return true;
}

// The sets and curves a pile or row names, against the groups that hold
// them: a number no group holds would silently read as none, or as another
// curve. A user p-y set may be named by its negative (the set in the layers
// of user curves only). A p-y set while control 5 is 0 and a reduction-factor
// set while control 18 is 0 are not in use, and a reduction-factor set below
// 1 is none: they are not checked.
bool checkPileReferences(InRead& in) {
  // Analysis type 2 checks the rows of PGRP2D with planeRefs. Type 3 checks the piles of PGRP3D
  // with spaceRefs, whose column numbers differ.
  const bool plane = RUNCTL.IANTYP == 2;
  const INPCRV_T& C = INPCRV;
  struct Ref {
    int col;
    const char* name;
    std::int32_t lo, hi;
    const char* none;  // what is missing when the range is 0 to 0
    const char* zero;  // what 0 stands for
    bool inUse = true;
  };
  constexpr std::int32_t anyBelow = std::numeric_limits<std::int32_t>::min();
  const bool pyInUse = RUNCTL.IUSRPY == 1, rfInUse = RFDCTL.IRFDEP == 1;
  // When a group's switch is off, its count is taken as 0. The range then collapses to 0..0, so
  // any nonzero reference is refused with the "none" text. For example, with control 6 at 0, a
  // load-displacement reference of 2 gives "no user load-displacement curve is given (0: the
  // generated curve)".
  const std::int32_t py = pyInUse ? C.NPYSIN : 0;
  const std::int32_t ls = CURCTL.IUSRLS == 1 ? C.NLSIN : 0;
  const std::int32_t tr = RUNCTL.IUSRTR == 1 ? C.NTRIN : 0;
  const std::int32_t rf = rfInUse ? RFDEP.NRFSET : 0;
  // A generated curve beyond the list is no curve, and the pile then has no
  // head curve, as ever; its number must still be one the list could hold.
  const std::int32_t lsGen = MAXPIL, trGen = plane ? 0 : MAXTRG;
  const Ref planeRefs[] = {{4, "user p-y set", -py, py, "no user p-y set is given", "none", pyInUse},
                           {5, "user load-displacement curve", 0, ls, "no user load-displacement curve is given", "the generated curve"},
                           {6, "reduction-factor set", anyBelow, rf, "no reduction-factor set is given", "none", rfInUse},
                           {7, "generated load-settlement curve", 0, lsGen, "no load-settlement curve is generated", "none"}};
  const Ref spaceRefs[] = {{4, "user p-y set", -py, py, "no user p-y set is given", "none", pyInUse},
                           {5, "user load-displacement curve", 0, ls, "no user load-displacement curve is given", "the generated curve"},
                           {6, "user torque-rotation curve", 0, tr, "no user torque-rotation curve is given", "the generated curve"},
                           {7, "reduction-factor set", anyBelow, rf, "no reduction-factor set is given", "none", rfInUse},
                           {9, "generated load-settlement curve", 0, lsGen, "no load-settlement curve is generated", "none"},
                           {10, "generated torque-rotation curve", 0, trGen, "no torque-rotation curve is generated", "none"}};
  const std::int32_t n = plane ? PGRP2D.NROW : PGRP3D.NROW;
  for (int p = 1; p <= n; ++p) {
    for (const Ref& r : plane ? std::span<const Ref>(planeRefs) : std::span<const Ref>(spaceRefs)) {
      const std::int32_t v = plane ? PGRP2D.IPG2D(p, r.col) : PGRP3D.IPG3D(p, r.col);
      // References whose switch is off are skipped whatever their value. For example, with control
      // 5 at 1 and 3 user p-y sets, the p-y column accepts -3 to 3.
      if (!r.inUse || (v >= r.lo && v <= r.hi)) continue;
      std::string m = std::string(plane ? "pile row integers of row " : "pile integers of pile ") +
                      std::to_string(p) + ": " + r.name + " " + std::to_string(v) + " names none; ";
      // INT32_MIN as the lower bound lets every value up to hi pass. For example, with 2
      // reduction-factor sets, a reference of 3 reads "names none; give at most 2 (0 or below:
      // none)".
      const bool open = r.lo == anyBelow;  // every number below 1 is none
      const std::string zero = open ? std::string(" (0 or below: ") + r.zero + ")" : std::string(" (0: ") + r.zero + ")";
      const std::string range =
          open ? "at most " + std::to_string(r.hi) : std::to_string(r.lo) + " to " + std::to_string(r.hi);
      // hi == 0 means the group holds nothing, so the message says so instead of offering a range.
      // An example is 5 curves read but a reference of 7 among 0 to 5.
      m += r.hi == 0 ? r.none + zero : "give " + range + zero;
      // Only the first bad reference is reported. The failure points back to the pile's line and
      // the pile-group heading recorded while group 6 was read, not to the group being read now.
      return in.refuseAt(in.pileLine[static_cast<std::size_t>(p)], in.pileGroups, m);
    }
  }
  return true;
}

}  // namespace

// The order of the calls below is the order of the groups in the file. Each call's condition
// decides whether that group, heading included, is present at all.
bool readCurveGroups(InRead& in) {
  INPCRV_T& C = INPCRV;
  if (CURCTL.KPYLST == 1 && !readListings(in)) return false;
  if (RUNCTL.IUSRPY == 1 && !readUserPy(in)) return false;

  GENCRVIN_T& G = GENCRVIN;
  if (!in.heading("heading of the generated load-settlement curves") ||
      !readGenList(in, G.NLSGEN, MAXPIL, G.LSGLST.data(), in.lsGenLine, "number of generated load-settlement curves"))
    return false;
  // Kept so that a later check of a generated-curve pile can name this heading.
  in.lsGenGroup = in.current();
  // Reset to a single 0 so that an analysis without the torque-rotation group has no entries from
  // an earlier reading.
  in.trGenLine.assign(1, 0);
  if (RUNCTL.IANTYP == 3) {
    if (!in.heading("heading of the generated torque-rotation curves") ||
        !readGenList(in, G.NTRGEN, MAXTRG, G.TRGLST.data(), in.trGenLine,
                     "number of generated torque-rotation curves"))
      return false;
    in.trGenGroup = in.current();
  }
  if (CURCTL.IUSRLS == 1) {
    if (!in.heading("heading of the user load-displacement curves") ||
        !readHeadCurves(in, C.NLSIN, C.ULSNUM, C.ULSNPT, C.ULSLOD, C.ULSDSP, "number of load-displacement curves"))
      return false;
  }
  if (RUNCTL.IUSRTR == 1) {
    if (!in.heading("heading of the user torque-rotation curves") ||
        !readHeadCurves(in, C.NTRIN, C.UTRNUM, C.UTRNPT, C.UTRTOR, C.UTRROT, "number of torque-rotation curves"))
      return false;
  }
  if (RUNCTL.ICTL09 > 0 && !readUserMc(in)) return false;
  // Placed after the user moment-curvature group, or where it would stand, since the section set
  // numbers name those sets.
  if (!checkSectionSets(in)) return false;
  if (SECTIN.NSECIN >= 1 && !readSectionMc(in)) return false;
  if (RFDCTL.IRFDEP == 1 && !readReductionFactors(in)) return false;
  // Cleared so that with control 19 off no soil-movement points count.
  SMOV.NSMOV = 0;
  if (SMOV.ISMOV == 1 && !readSoilMovement(in)) return false;
  if (CRVCTL.ICRVON == 1 && !readCurveFileControls(in)) return false;
  // The cross-checks run only after every group is read, because piles name sets and curves that
  // come later in the file.
  return checkPileReferences(in) && checkUses(in);
}

}  // namespace drelm
