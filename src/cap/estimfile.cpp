/*
 * Writes and reads back the pass file of a stiffness estimation. passBlocks writes, per pile, a
 * heading, the pile-top stiffnesses from EQSTIF and one line per node. PASSRD skips the leading
 * case and matrix lines, reads those blocks by line position and turns the node stiffnesses into
 * springs in PASRES. targetDeflectionMet compares the chosen cap displacement with the target.
 * Once it is met, targetDeflectionPass writes the matrix, runs the reporting sum and the per-pile
 * writer, and marks the case completed.
 */
#include "cap/estimfile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cap/caplines.h"
#include "cap/capstatus.h"
#include "results/anlio.h"
#include "pile/pilestore.h"
#include "report/writers.h"
#include "model/model.h"
#include "model/tables.h"

namespace drelm {

DRELM_ZERO_TABLE(PASRES_T, PASRES);

using cap::text;

namespace {

// Nodes of pile p: NINC + 1 of its property, within the node slots.
int nodesOf(int p) {
  // A property number outside 1..MAXPRPS gives no nodes, so neither the writer nor the reader
  // touches node lines for that pile. The count is held within 0..MAXNOD.
  const std::int32_t t = PILEAR.PROPOFPILE(p);
  if (t < 1 || t > MAXPRPS) return 0;
  return std::clamp<int>(PILEPROP.NINC(t) + 1, 0, MAXNOD);
}

// A real as a report field writes it: plain, with an exponent letter, or
// with the letter dropped before a three-digit exponent (1.5-100).
double realOf(std::string t) {
  // The scan starts at the second character so a leading sign stays a sign, and only the first
  // sign after a digit gets the letter. "1.5-100" becomes "1.5E-100", while "2.0E-03" is left
  // alone because its sign follows E. Text strtod cannot parse gives 0.
  for (std::size_t i = 1; i < t.size(); ++i) {
    const char c = t[i];
    if ((c == '+' || c == '-') && std::isdigit(static_cast<unsigned char>(t[i - 1]))) {
      t.insert(i, 1, 'E');
      break;
    }
  }
  return std::strtod(t.c_str(), nullptr);
}

// The numbers of one record.
std::vector<double> numbersOf(const std::string& line) {
  std::vector<double> v;
  std::istringstream in(line);
  std::string t;
  while (in >> t) v.push_back(realOf(t));
  return v;
}

// A missing field reads as 0, so a short line leaves the rest at zero.
double at(const std::vector<double>& v, std::size_t i) { return i < v.size() ? v[i] : 0.0; }

}  // namespace

// The blocks of the piles (rows); only a space pile has the torsional and
// the second lateral stiffness.
void passBlocks(bool space) {
  constexpr int U = U_PASS;
  // NPILE is held within 0..MAXPIL, so at most MAXPIL blocks are written.
  const int np = std::clamp<int>(RUNCTL.NPILE, 0, MAXPIL);
  for (int p = 1; p <= np; ++p) {
    anl::out(U, "* PILE GROUP *" + intField(6, p));
    anl::out(U, anl::blanks(7) + "* PILE TOP EQUIVALENT STIFFNESSES");
    WRREAL(U, 17, 8, EQSTIF.EQPAX(p));
    WRREAL(U, 17, 8, EQSTIF.EQKAX(p));
    if (space) WRREAL(U, 17, 8, EQSTIF.EQKTR(p));
    WREOL(U);
    anl::out(U, anl::blanks(7) + "* EQUIVALENT STIFFNESSES ALONG PILE");
    WRBLNK(U, 6);
    WRREAL(U, 16, 8, EQSTIF.EQDX(p));
    WREOL(U);
    const int nn = nodesOf(p);
    for (int n = 1; n <= nn; ++n) {
      WRBLNK(U, 6);
      WRREAL(U, 16, 8, EQSTIF.EQXN(p, n));
      WRREAL(U, 17, 8, EQSTIF.EQKN1(p, n));
      if (space) WRREAL(U, 17, 8, EQSTIF.EQKN2(p, n));
      WREOL(U);
    }
  }
}

void EQSTIFWR() { passBlocks(true); }
void EQKWR2D() { passBlocks(false); }

bool PASSRD() {
  constexpr int U = U_PASS;
  const bool space = RUNCTL.IANTYP != 2;
  const int np = std::clamp<int>(RUNCTL.NPILE, 0, MAXPIL);
  for (int p = 1; p <= np; ++p) {
    // Zeroed first, so any pile the file does not reach stays at 0.
    PASRES.PASPAX(p) = PASRES.PASKAX(p) = PASRES.PASKTR(p) = 0.0;
    for (int n = 1; n <= MAXNOD; ++n) PASRES.PASNOD(p, n) = 0.0;
  }
  // The unit is closed before it is reopened for reading back.
  io::CLOSE(U);
  if (!io::openChecked(U, FNAMES.FNU(U_PASS).trimmed(), io::Access::ReadBack)) return false;
  std::string line;
  bool whole = true;
  // After the first failed read, every call returns false with an empty line. The numbers taken
  // from that line are zeros, and the pile loop stops at its next test.
  const auto next = [&]() {
    if (!whole) return false;
    whole = io::readLine(U, line);
    if (!whole) line.clear();
    return whole;
  };
  const int ndof = space ? 6 : 3;
  // A case line, the matrix heading and one row per component: 8 lines in space, 5 in plane.
  for (int k = 0; k < 2 + ndof; ++k) next();
  for (int p = 1; p <= np && whole; ++p) {
    const int nn = nodesOf(p);
    // Pile heading, stiffness heading, then the pile-top line: axial load, axial stiffness and, in
    // space, torsional stiffness.
    next();
    next();
    next();
    const std::vector<double> top = numbersOf(line);
    PASRES.PASPAX(p) = at(top, 0);
    PASRES.PASKAX(p) = at(top, 1);
    if (space) PASRES.PASKTR(p) = at(top, 2);
    next();
    next();
    const double e = at(numbersOf(line), 0);
    // e is the single value of the along-pile line, used as the node spacing below. With e = 2 and
    // a stiffness of 3 at each of 4 nodes, the springs become 3, 6, 6, 3.
    for (int n = 1; n <= nn; ++n) {
      next();
      const std::vector<double> v = numbersOf(line);
      // The first field, the node position, is skipped; in space the larger of the two lateral
      // stiffnesses is kept.
      PASRES.PASNOD(p, n) = space ? std::max(at(v, 1), at(v, 2)) : at(v, 1);
    }
    // Node springs: the end nodes carry half an increment.
    for (int n = 1; n <= nn; ++n) PASRES.PASNOD(p, n) *= (n == 1 || n == nn) ? 0.5 * e : e;
  }
  io::CLOSE(U);
  // The result is false whenever the file ended early, even after some piles were read.
  return whole;
}

bool targetDeflectionMet(const double* U, int N) {
  SESTIM_T& S = SESTIM;
  // With SEIDOF outside 1..N the computed deflection is 0.
  S.SEDCMP = S.SEIDOF >= 1 && S.SEIDOF <= N ? U[S.SEIDOF - 1] : 0.0;
  // Relative error: computed 0.98 against target 1.0 gives 0.02, logged as 2.0. A zero target
  // gives 0 and always passes.
  const double e = S.SEDTGT != 0.0 ? std::fabs((S.SEDCMP - S.SEDTGT) / S.SEDTGT) : 0.0;
  const std::string values = " COMPUTED DEF.: " + fixedField(11, 4, S.SEDCMP) + " TARGET DEF.: " +
                             fixedField(11, 4, S.SEDTGT) + " ERROR(%): " + fixedField(11, 4, 100.0 * e);
  // SESTAT 1 is logged and accepted. SESTAT 2 is checked against SETOL, a percentage (0.02 passes
  // with SETOL 5), and reset to 0 on success. SESTAT 3 is reset without a log. Other values return
  // true unchanged.
  if (S.SESTAT == 1) {
    io::endRecord(U_LOG);
    text(U_LOG, "     STIFFNESS ESTIMATION,  MAX. ITER. REACHED, " + values);
  } else if (S.SESTAT == 2) {
    io::endRecord(U_LOG);
    text(U_LOG, "     STIFFNESS ESTIMATION, " + values);
    if (e > S.SETOL / 100.0) {
      statusTargetOff();
      return false;
    }
    S.SESTAT = 0;
  } else if (S.SESTAT == 3) {
    S.SESTAT = 0;
  }
  return true;
}

bool targetDeflectionPass(ForceSum SUM, void (*WRITER)(), const double* K, const double* U, int N,
                          std::int32_t& ISTAT, PileClosure CLOSURE) {
  // A pass whose target is still off also returns true: the pass is spent, with nothing written.
  if (SESTIM.SESTAT <= 0) return false;
  if (!targetDeflectionMet(U, N)) return true;
  writeEquivalentStiffness(K, N);
  // IOUTPS is 2 only during the reporting sum and the writer, and goes back to 0 whatever ISTAT
  // is.
  RUNCTL.IOUTPS = 2;
  reportingSum(SUM, U, ISTAT, CLOSURE);
  if (ISTAT == 0) {
    storePrintLevel();
    WRITER();
  }
  RUNCTL.IOUTPS = 0;
  if (ISTAT == 0) statusCompleted();
  return true;
}

// K is stored by columns, so K[i + N*j] is row i, column j, and each printed line is one row.
void writeEquivalentStiffness(const double* K, int N) {
  text(U_PASS, "     * EQV. STIFFNESS MATRIX AT ORIGIN *");
  for (int i = 0; i < N; ++i) {
    WRBLNK(U_PASS, 5);
    for (int j = 0; j < N; ++j) WRREAL(U_PASS, 19, 5, K[i + N * j]);
    WREOL(U_PASS);
  }
}

}  // namespace drelm
