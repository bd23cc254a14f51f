/*
 * Reads the plate model's numeric deck into PlateArrays and echoes every item to the plate listing
 * as it goes. SLABHEAD lists and checks the control numbers before the arrays are sized. SLABIN
 * then reads elements, nodes, restraints, material sets and the optional load and spring items in
 * a fixed order. It runs the mesh check and the material check, then locates the point items in
 * the mesh. Any failed check or out-of-range index goes to CARDECHO, which lists the rest of the
 * deck and throws PlateHalt, so none of these functions returns after a failure.
 */
#include "fecap/slabin.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "fecap/fefmt.h"
#include "fecap/shape.h"
#include "model/fileio.h"
#include "model/model_run.h"

namespace drelm {
namespace {

// Writes one record of the plate listing.
void out(const std::string& s) {
  io::put(U_FELIST, s);
  io::endRecord(U_FELIST);
}

std::string I(int w, long long v) { return fmtI(w, v); }
std::string F(int w, int d, double x) { return fmtF(w, d, x); }
std::string E(int w, int d, double x) { return fmtE(w, d, x); }

// A record index or item number outside its range ends the plate model.
void inRange(long v, long lo, long hi, const std::string& what, DeckReader& deck) {
  // Every caller passes lo = 1. When the value is out of range, CARDECHO throws, so the caller's
  // next line never sees a bad index.
  if (v >= lo && v <= hi) return;
  out(" *** DIAGNOSIS: " + what + " " + std::to_string(v) + " OUTSIDE 1 .. " + std::to_string(hi) +
      " IN RECORD " + std::to_string(deck.recordNumber()) + " OF THE DECK");
  CARDECHO(deck, what + " OUTSIDE ITS RANGE IN THE PLATE DECK");
}

// Lists the control numbers as read, before any of them is checked.
void echoControl() {
  const FESOLV_T& S = FESOLV;
  out("");
  out("");
  out(" NPOIN =" + I(4, S.NPOIN) + "    " + " NELEM =" + I(4, S.NELEM) + "    " + " NVFIX =" + I(4, S.NVFIX) +
      "    " + " NCASE =" + I(4, S.NCASE) + "    " + " NTYPE =" + I(4, S.NTYPE) + "    " + " NNODE =" +
      I(4, S.NNODE) + "    " + " NDOFN =" + I(4, S.NDOFN));
  out("");
  out(" NMATS =" + I(4, S.NMATS) + "    " + " NPROP =" + I(4, S.NPROP) + "    " + " NGAUS =" + I(4, S.NGAUS) +
      "    " + " NDIME =" + I(4, S.NDIME) + "    " + " NSTRE =" + I(4, S.NSTRE) + "    " + " NEVAB =" +
      I(4, S.NEVAB));
  out("");
  out(" NNLOD =" + I(4, S.NNLOD) + "    " + " NNSTI =" + I(4, S.NNSTI) + "    " + " NDLOD =" + I(4, S.NDLOD) +
      "    " + " NDSTI =" + I(4, S.NDSTI) + "    " + " NCLOD =" + I(4, S.NCLOD) + "    " + " NCSTI =" +
      I(4, S.NCSTI) + " NCTSTI =" + I(4, S.NCTSTI));
  out("");
  out("    DT =" + F(10, 4, S.DT) + "    " + "  TINI =" + F(10, 4, S.TINI) + "    " + " TEND  =" +
      F(10, 4, S.TEND) + "    " + " DTMIN =" + F(10, 4, S.DTMIN) + "    " + " MAXITER =" + I(5, S.MAXITER));
}

void headings(const std::string& a, const std::string& b) {
  out("");
  out("");
  out(a);
  out(b);
}

// Gives six E13.5 fields starting at v[from]; v must hold six values from there.
std::string values6(const std::vector<double>& v, std::size_t from) {
  std::string s;
  for (std::size_t i = from; i < from + 6; ++i) s += E(13, 5, v[i]);
  return s;
}

// Node-located items (loads or springs): node, six values.
void readNodal(int count, PArr<std::int32_t>& NOD, PArr<double>& VAL, const char* title, PlateArrays& A,
               DeckReader& deck) {
  // Each record is a node index and six values, one per dof; title + 1 drops the title's leading
  // space for the deck reader's label. The listing shows the node's label from NODLAB, so the
  // nodes must already be read.
  if (count <= 0) return;
  headings(title, std::string("    NODE,") + "      " + "     VALUES");
  for (int j = 1; j <= count; ++j) {
    const std::vector<double> v = deck.read("irrrrrr", title + 1);
    const int n = static_cast<int>(v[0]);
    inRange(n, 1, FESOLV.NPOIN, "NODE", deck);
    NOD(j) = n;
    for (int d = 1; d <= 6; ++d) VAL(d, j) = v[d];
    out(std::string(" ") += I(7, A.NODLAB(n)) + "  " + values6(v, 1));
  }
}

void readElemental(int count, PArr<std::int32_t>& ELM, PArr<double>& VAL, const char* title, PlateArrays& A,
                   DeckReader& deck) {
  // Works like readNodal but for elements; the listing needs ELLAB, so the elements must already
  // be read.
  if (count <= 0) return;
  headings(title, std::string("  ELEMENT") + "      " + "     VALUES");
  for (int j = 1; j <= count; ++j) {
    const std::vector<double> v = deck.read("irrrrrr", title + 1);
    const int e = static_cast<int>(v[0]);
    inRange(e, 1, FESOLV.NELEM, "ELEMENT", deck);
    ELM(j) = e;
    for (int d = 1; d <= 6; ++d) VAL(d, j) = v[d];
    out(std::string(" ") += I(7, A.ELLAB(e)) + "  " + values6(v, 1));
  }
}

void readPoints(int count, PArr<double>& PNT, PArr<double>& VAL, const char* title, DeckReader& deck) {
  // Points carry coordinates rather than an index, so nothing is range-checked here. LOCPT later
  // finds their elements, and requirePlaced refuses those outside the mesh.
  if (count <= 0) return;
  headings(title, std::string("     X        Y ") + "      " + "     VALUES");
  for (int j = 1; j <= count; ++j) {
    const std::vector<double> v = deck.read("rrrrrrrr", title + 1);
    PNT(1, j) = v[0];
    PNT(2, j) = v[1];
    for (int d = 1; d <= 6; ++d) VAL(d, j) = v[d + 1];
    out(std::string(" ") += F(10, 4, v[0]) + F(10, 4, v[1]) + "  " + values6(v, 2));
  }
}

void readEdges(int count, PArr<std::int32_t>& INT, PArr<double>& VAL, const char* title, DeckReader& deck) {
  if (count <= 0) return;
  headings(title, std::string("   ELEM    SIDE    DOF  ") + "      " + "     VALUES");
  for (int j = 1; j <= count; ++j) {
    // Each record holds the element, a side from 1 to 4 and a dof from 1 to 6, then three values.
    const std::vector<double> v = deck.read("iiirrr", title + 1);
    inRange(static_cast<long>(v[0]), 1, FESOLV.NELEM, "ELEMENT", deck);
    inRange(static_cast<long>(v[1]), 1, 4, "SIDE", deck);
    inRange(static_cast<long>(v[2]), 1, 6, "DEGREE OF FREEDOM", deck);
    std::string s;
    for (int i = 1; i <= 3; ++i) {
      INT(i, j) = static_cast<std::int32_t>(v[i - 1]);
      VAL(i, j) = v[i + 2];
      s += I(8, INT(i, j));
    }
    s += "  ";
    for (int i = 1; i <= 3; ++i) s += E(13, 5, VAL(i, j));
    out(s);
  }
}

// Every point item must lie in an element: a load or support outside the
// mesh would be lost.
void requirePlaced(int count, PArr<double>& PNT, PArr<std::int32_t>& ELM, const char* what, DeckReader& deck) {
  // LOCPT leaves 0 in ELM(j) for a point that lies in no element; the first such point halts the
  // run.
  for (int j = 1; j <= count; ++j) {
    if (ELM(j) != 0) continue;
    out("");
    out(" *** DIAGNOSIS: " + std::string(what) + I(5, j) + " AT" + F(10, 4, PNT(1, j)) + F(10, 4, PNT(2, j)) +
        " LIES IN NO ELEMENT");
    CARDECHO(deck, std::string(what) + " " + std::to_string(j) + " LIES OUTSIDE THE PLATE MESH");
  }
}

}  // namespace

// Lists only the first 80 characters of each remaining record. The throw that follows makes this
// the single exit of every failed check.
void CARDECHO(DeckReader& deck, const std::string& why) {
  out("");
  out("");
  out(" NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS");
  out("");
  std::string text;
  while (deck.record(text)) out("     " + text.substr(0, 80));
  throw PlateHalt{why};
}

void CHECK1(DeckReader& deck) {
  FESOLV_T& S = FESOLV;
  // Entry i - 1 is error i, and all twelve are set before any is reported. Error 2 example: NELEM
  // = 10 and NNODE = 4 give at most 40 node slots, so NPOIN = 41 fails. The product is formed in
  // long long so it cannot overflow.
  const bool fails[12] = {
      S.NPOIN <= 0,
      static_cast<long long>(S.NPOIN) > static_cast<long long>(S.NELEM) * S.NNODE,
      S.NVFIX < 0 || S.NVFIX > S.NPOIN,
      S.NCASE <= 0,
      S.NTYPE < 0 || S.NTYPE > 2,
      // Shape functions exist for 4, 8 and 9 nodes only.
      S.NNODE != 4 && S.NNODE != 8 && S.NNODE != 9,
      S.NDOFN < 2 || S.NDOFN > 6,
      S.NMATS <= 0 || S.NMATS > S.NELEM,
      S.NPROP < 3 || S.NPROP > 5,
      S.NGAUS < 1 || S.NGAUS > 3,
      S.NDIME < 1 || S.NDIME > 3,
      S.NSTRE < 2 || S.NSTRE > 8,
  };
  bool any = false;
  for (int i = 1; i <= 12; ++i) {
    S.CHKERR(i) = fails[i - 1] ? 1 : 0;
    any = any || fails[i - 1];
  }
  for (int i = 1; i <= 12; ++i) {
    if (!S.CHKERR(i)) continue;
    const std::string msg = " *** DIAGNOSIS BY CHECK1, ERROR" + I(3, i);
    // Each diagnosis goes to the convergence log, the listing and the runtime log.
    for (int u : {static_cast<int>(U_FECONV), static_cast<int>(U_FELIST), static_cast<int>(U_LOG)}) {
      io::endRecord(u);
      io::endRecord(u);
      io::put(u, msg);
      io::endRecord(u);
    }
  }
  if (any) CARDECHO(deck, "PLATE DECK FAILS THE CHECK OF ITS CONTROL DATA");
}

// Pairs of equal values in V (sorted here): k equal values make k (k - 1) / 2.
template <typename T>
long equalPairs(std::vector<T>& v) {
  // After sorting, equal values sit next to each other, and !(v[i] < v[j]) marks the end of a run.
  // Example {3, 3, 3, 5}: the three 3s give 3 pairs and the 5 gives none, so the total is 3.
  std::sort(v.begin(), v.end());
  long pairs = 0;
  for (std::size_t i = 0, j = 0; i < v.size(); i = j) {
    for (j = i + 1; j < v.size() && !(v[i] < v[j]); ++j) {}
    pairs += static_cast<long>((j - i) * (j - i - 1) / 2);
  }
  return pairs;
}

void CHECK2(PlateArrays& A, DeckReader& deck) {
  FESOLV_T& S = FESOLV;
  const int np = S.NPOIN, ne = S.NELEM, nn = S.NNODE, nd = S.NDOFN;
  StopPoll stop;
  // CHKERR 13 to 24 hold counts of occurrences rather than flags.
  for (int i = 13; i <= 24; ++i) S.CHKERR(i) = 0;
  // Sorted, so that a large mesh is checked in n log n.
  std::vector<std::pair<double, double>> xy;
  // With one dimension every y is taken as 0, so nodes are compared by x alone. Coordinates
  // compare exactly, so only identical positions count as coincident.
  for (int i = 1; i <= np; ++i) xy.emplace_back(A.NODXY(1, i), S.NDIME >= 2 ? A.NODXY(2, i) : 0.0);
  // The count is capped so it fits the 32-bit CHKERR.
  S.CHKERR(13) = static_cast<std::int32_t>(std::min(equalPairs(xy), 2147483647L));
  // Hold the first and last element in which each node appears, 0 when it appears in none.
  // Together they bound the node's span in the front.
  std::vector<int> first(static_cast<std::size_t>(np) + 1, 0), last(static_cast<std::size_t>(np) + 1, 0);
  for (int e = 1; e <= ne; ++e) {
    stopCheck(stop);
    if (A.ELMAT(e) < 1 || A.ELMAT(e) > S.NMATS) ++S.CHKERR(14);
    for (int k = 1; k <= nn; ++k) {
      const int n = A.ELNOD(k, e);
      // Node 0 counts only as error 15; error 16 covers negative indices and indices above NPOIN.
      if (n == 0) ++S.CHKERR(15);
      if (n < 0 || n > np) ++S.CHKERR(16);
      if (n < 1 || n > np) continue;
      if (first[n] == 0) first[n] = e;
      last[n] = e;
      // Every occurrence after the first in the same element.
      for (int j = 1; j < k; ++j)
        if (A.ELNOD(j, e) == n) {
          ++S.CHKERR(17);
          break;
        }
    }
  }
  // Counts restraints per node, so restraints on unused nodes can be reported as error 20.
  std::vector<int> fixedTimes(static_cast<std::size_t>(np) + 1, 0);
  for (int i = 1; i <= S.NVFIX; ++i)
    if (A.FIXNOD(i) >= 1 && A.FIXNOD(i) <= np) ++fixedTimes[A.FIXNOD(i)];
  std::vector<long> inc(static_cast<std::size_t>(ne) + 2, 0);
  for (int n = 1; n <= np; ++n) {
    stopCheck(stop);
    if (first[n] == 0) {
      out("");
      out(" CHECK WHY NODE" + I(4, n) + " NEVER APPEARS");
      ++S.CHKERR(18);
      // Error 19 is an unused node with nonzero coordinates.
      if (std::fabs(A.NODXY(1, n)) + std::fabs(A.NODXY(S.NDIME >= 2 ? 2 : 1, n)) > 1.0E-30) ++S.CHKERR(19);
      S.CHKERR(20) += fixedTimes[n];
      continue;
    }
    // Uses a difference array: the node's dofs stay active from its first element through its
    // last. Example: first 2, last 4, NDOFN 6 adds 6 at element 2 and subtracts 6 at element 5, so
    // elements 2 to 4 each carry 6 more.
    inc[first[n]] += nd;
    if (last[n] < ne) inc[last[n] + 1] -= nd;
  }
  long width = 0, largest = 0;
  // Prefix sums give the active dof count at each element; their maximum is the frontwidth.
  for (int e = 1; e <= ne; ++e) {
    width += inc[e];
    largest = std::max(largest, width);
  }
  out("");
  out("");
  out(" MAXIMUM FRONTWIDTH ENCOUNTERED =" + I(5, largest));
  // MAXFRT is at least 60; above that it is one more than the largest, so 61 gives 62.
  S.MAXFRT = 60;
  if (largest > 60) S.MAXFRT = static_cast<std::int32_t>(largest + 1);
  for (int i = 1; i <= S.NVFIX; ++i) {
    const int n = A.FIXNOD(i);
    if (n < 1 || n > np) ++S.CHKERR(22);
    bool anyCode = false;
    for (int d = 1; d <= nd; ++d) anyCode = anyCode || A.FIXCOD(d, i) > 0;
    // Error 23 is a restraint with no positive code among the node's NDOFN dofs.
    if (!anyCode) ++S.CHKERR(23);
  }
  // FIXNOD.v is zero-based storage, so its first NVFIX entries are the restrained nodes. Error 24
  // counts duplicate pairs among them.
  std::vector<std::int32_t> fixes(A.FIXNOD.v.begin(), A.FIXNOD.v.begin() + std::max(S.NVFIX, 0));
  S.CHKERR(24) = static_cast<std::int32_t>(std::min(equalPairs(fixes), 2147483647L));
  bool any = false;
  for (int i = 13; i <= 24; ++i) {
    if (S.CHKERR(i) == 0) continue;
    any = true;
    out("");
    out("");
    out(" *** DIAGNOSIS BY CHECK2, ERROR" + I(3, i) + "      " + " ASSOCIATED NUMBER" + I(5, S.CHKERR(i)));
  }
  if (any) CARDECHO(deck, "PLATE DECK FAILS THE CHECK OF ITS MESH");
}

void SLABHEAD(DeckReader& deck) {
  // The echo comes first, so the listing shows the numbers that CHECK1 may reject.
  echoControl();
  CHECK1(deck);
}

void SLABIN(PlateArrays& A, DeckReader& deck) {
  FESOLV_T& S = FESOLV;
  const int nn = S.NNODE;

  out("");
  out("");
  out(" ELEMENT   PROPERTY      NODE NUMBERS");
  // Each record holds the element index, its label, its material set, then NNODE node numbers.
  std::string kinds = "iii" + std::string(static_cast<std::size_t>(nn), 'i');
  // Reads NELEM records; each goes to the slot its own index names, not to slot j.
  for (int j = 1; j <= S.NELEM; ++j) {
    const std::vector<double> v = deck.read(kinds, "ELEMENTS");
    const int e = static_cast<int>(v[0]);
    inRange(e, 1, S.NELEM, "ELEMENT", deck);
    A.ELLAB(e) = static_cast<std::int32_t>(v[1]);
    A.ELMAT(e) = static_cast<std::int32_t>(v[2]);
    std::string s = I(8, A.ELLAB(e)) + I(8, A.ELMAT(e));
    for (int k = 1; k <= nn; ++k) {
      A.ELNOD(k, e) = static_cast<std::int32_t>(v[2 + k]);
      s += I(8, A.ELNOD(k, e));
    }
    out(s);
  }

  out("");
  out("");
  out("   NODAL POINT COORDINATES");
  out("     NODE" + std::string(10, ' ') + "X" + std::string(12, ' ') + "Y");
  // Nodes that have no record keep (0, 0).
  A.NODXY.zero();
  // Nodes may come in any order, but the record of node NPOIN must be last because it ends the
  // loop.
  for (;;) {
    const std::vector<double> v = deck.read("iirr", "NODES");
    const int n = static_cast<int>(v[0]);
    inRange(n, 1, S.NPOIN, "NODE", deck);
    A.NODLAB(n) = static_cast<std::int32_t>(v[1]);
    A.NODXY(1, n) = v[2];
    A.NODXY(2, n) = v[3];
    if (n == S.NPOIN) break;
  }
  StopPoll stop;
  // Nodes are listed in index order once all are read.
  for (int n = 1; n <= S.NPOIN; ++n) {
    stopCheck(stop);
    out(std::string(" ") += I(8, A.NODLAB(n)) + F(13, 4, A.NODXY(1, n)) + F(13, 4, A.NODXY(2, n)));
  }

  out("");
  out("");
  out(" RESTRAINED NODES");
  out("    NODF" + std::string(1, ' ') + " CODF " + std::string(6, ' ') + "FIXED VALUES");
  for (int i = 1; i <= S.NVFIX; ++i) {
    // Each record holds the node, six restraint codes and six fixed values. The node is
    // range-checked later by CHECK2 as error 22.
    const std::vector<double> v = deck.read("iiiiiiirrrrrr", "RESTRAINED NODES");
    const int n = static_cast<int>(v[0]);
    A.FIXNOD(i) = n;
    std::string codes;
    for (int d = 1; d <= 6; ++d) {
      A.FIXCOD(d, i) = static_cast<std::int32_t>(v[d]);
      A.FIXVAL(d, i) = v[6 + d];
      codes += I(1, A.FIXCOD(d, i));
    }
    // The label of a node outside the mesh does not exist: the check reports it.
    const long label = n >= 1 && n <= S.NPOIN ? A.NODLAB(n) : n;
    out(std::string(" ") += I(7, label) + "  " + codes + values6(v, 7));
  }

  out("");
  out("");
  out("  MATERIAL PROPERTIES");
  out("  NUMBER" + std::string(7, ' ') + "YOUNG MODULUS POISSON RATIO" + "   THICKNESS   ");
  for (int i = 1; i <= S.NMATS; ++i) {
    // Each record holds an index and NPROP properties. CHECK1 ensures NPROP ≥ 3, giving modulus,
    // Poisson ratio and thickness in the order DMEMB and DPLATE read them.
    const std::vector<double> v = deck.read(std::string("i") += std::string(static_cast<std::size_t>(S.NPROP), 'r'), "MATERIALS");
    const int m = static_cast<int>(v[0]);
    inRange(m, 1, S.NMATS, "MATERIAL SET", deck);
    std::string s = std::string(" ") += I(5, m) + std::string(7, ' ');
    for (int p = 1; p <= S.NPROP; ++p) {
      A.MATPRP(p, m) = v[p];
      s += E(14, 6, v[p]);
    }
    out(s);
  }

  // The optional items follow in this fixed order; a count of 0 skips that block.
  readNodal(S.NNLOD, A.NLNOD, A.NLVAL, " NODAL LOADS", A, deck);
  readNodal(S.NNSTI, A.NSNOD, A.NSVAL, " NODAL STIFFNESSES", A, deck);
  readElemental(S.NDLOD, A.DLELM, A.DLDVAL, " DISTRIBUTED LOADS", A, deck);
  readElemental(S.NDSTI, A.DSELM, A.DSVAL, " DISTRIBUTED STIFFNESSES", A, deck);
  readPoints(S.NCLOD, A.CLPNT, A.CLVAL, " CONCENTRATED LOADS", deck);
  readPoints(S.NCSTI, A.CSPNT, A.CSVAL, " CONCENTRATED STIFFNESSES", deck);
  readEdges(S.NELOD, A.EDLINT, A.EDLVAL, " EDGE LOADS", deck);
  readEdges(S.NESTI, A.EDSINT, A.EDSVAL, " EDGE STIFFNESS", deck);
  if (S.NCTSTI > 0) {
    // Pile head points carry coordinates only.
    headings(" CONCENTRATED TOTAL STIFFNESSES", "       X          Y ");
    for (int j = 1; j <= S.NCTSTI; ++j) {
      const std::vector<double> v = deck.read("rr", "TOTAL STIFFNESSES");
      A.PHPNT(1, j) = v[0];
      A.PHPNT(2, j) = v[1];
      out(std::string(" ") += F(10, 4, v[0]) + F(10, 4, v[1]));
    }
  }

  // CHECK2 runs once every record is read and sets MAXFRT.
  GAUSPT();
  CHECK2(A, deck);
  // A material the element cannot carry: no stiffness, or a division by the thickness.
  for (int m = 1; m <= S.NMATS; ++m) {
    const double E0 = A.MATPRP(1, m), v = A.MATPRP(2, m), h = A.MATPRP(3, m);
    // v > -1 keeps 1 + v positive, and it divides the shear and drilling terms; v < 0.5 matches
    // the listed rule.
    if (E0 > 0.0 && h > 0.0 && v > -1.0 && v < 0.5) continue;
    out("");
    out(" *** DIAGNOSIS: MATERIAL SET" + I(5, m) +
        " NEEDS A POSITIVE MODULUS AND THICKNESS AND A POISSON RATIO BELOW 0.5");
    CARDECHO(deck, "PLATE MATERIAL SET " + std::to_string(m) + " IS NOT VALID");
  }
  // Points are located on the checked mesh.
  LOCPT(S.NCLOD, A.CLPNT, A.CLELM, A);
  LOCPT(S.NCSTI, A.CSPNT, A.CSELM, A);
  LOCPT(S.NCTSTI, A.PHPNT, A.PHELM, A);
  requirePlaced(S.NCLOD, A.CLPNT, A.CLELM, "CONCENTRATED LOAD", deck);
  requirePlaced(S.NCSTI, A.CSPNT, A.CSELM, "CONCENTRATED STIFFNESS", deck);
  // Pile heads must lie in an element only when ICOUPL > 0; otherwise an unplaced head keeps
  // element 0.
  if (S.ICOUPL > 0) requirePlaced(S.NCTSTI, A.PHPNT, A.PHELM, "PILE HEAD", deck);
}

}  // namespace drelm
