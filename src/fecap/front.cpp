#include "fecap/front.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fecap/fefmt.h"
#include "input/stopreq.h"
#include "model/fileio.h"
#include "model/rundir.h"

namespace drelm {

FrontScratch::~FrontScratch() { close(); }

bool FrontScratch::open(const std::string& path) {
  close();
  // Never through a link, and never a device: what is read back must be
  // what was written.
  f_ = io::openWorkStream(path);
  if (f_) path_ = path;
  return f_ != nullptr;
}

void FrontScratch::close() {
  if (!f_) return;
  std::fclose(f_);
  f_ = nullptr;
  io::unlinkInRun(path_);
}

namespace {

[[noreturn]] void halt(const std::string& listing, const std::string& why) {
  io::line(U_FELIST, listing);
  throw PlateHalt{why};
}

// A write of the equation scratch that fails (a full file system) is a
// failed file of the run, as any other file's.
int scratchFailed(const FrontScratch& scratch) {
  io::line(U_FELIST, "EQUATION SCRATCH FILE " + scratch.path() + " CANNOT BE WRITTEN");
  io::fail(U_FEEQ, scratch.path(), false);
  return FRONT_FILE_FAILED;
}

// The element table's node entries as they were: FRONTSOL marks each node's
// last appearance by negating it.
void restoreNodes(PlateArrays& A) {
  for (std::int32_t& m : A.ELNOD.v) m = std::abs(m);
}

// Last appearance of each node: its entry negated.
void markLastAppearances(PlateArrays& A) {
  const FESOLV_T& F = FESOLV;
  std::vector<std::int32_t*> last(static_cast<std::size_t>(F.NPOIN) + 1, nullptr);
  for (int e = 1; e <= F.NELEM; ++e)
    for (int k = 1; k <= F.NNODE; ++k) {
      const int n = A.ELNOD(k, e);
      if (n >= 1 && n <= F.NPOIN) last[n] = &A.ELNOD(k, e);
    }
  for (int n = 1; n <= F.NPOIN; ++n)
    if (last[n]) *last[n] = -n;
}

// The global variables of element e, negated at a node's last appearance.
void elementVariables(PlateArrays& A, int e, std::vector<std::int32_t>& ELVAR) {
  for (int k = 1; k <= FESOLV.NNODE; ++k) {
    const int m = A.ELNOD(k, e);
    for (int d = 1; d <= 6; ++d) {
      const int g = 6 * (std::abs(m) - 1) + d;
      ELVAR[6 * (k - 1) + d] = m < 0 ? -g : g;
    }
  }
}

// The front: the active equations (upper triangle by columns), their
// right-hand sides and variables, with the record of one eliminated
// equation as the scratch file holds it: the pivot column, the right-hand
// side, the front position and the global variable.
class Front {
 public:
  Front(int maxfrt, int nv)
      : maxfrt_(maxfrt),
        FRRHS(maxfrt + 1, 0.0),
        PIVCOL(maxfrt + 1, 0.0),
        BSVAL(maxfrt + 1, 0.0),
        FRVAR(maxfrt + 1, 0),
        VARFIX(nv + 1, 0),
        DIAG(nv + 1, 0.0),
        rec(static_cast<std::size_t>(maxfrt) * 8 + 8 + 4 + 4) {}

  // The front of a large plate takes gigabytes: set up with the stop read.
  // False when a stop came first.
  bool setUp(StopPoll& stop) {
    return zeroedInPieces(FRMAT, static_cast<std::size_t>(maxfrt_) * (maxfrt_ + 1) / 2, stop);
  }

  double& at(int i, int j) {
    if (i > j) std::swap(i, j);
    return FRMAT[static_cast<std::size_t>(j) * (j - 1) / 2 + i - 1];
  }
  long recordBytes() const { return static_cast<long>(rec.size()); }

  void restrain(PlateArrays& A, PArr<double>& FIXV);
  void place(PlateArrays& A, int e, const std::vector<std::int32_t>& ELVAR, std::vector<std::int32_t>& ELDEST);
  void assemble(PlateArrays& A, int e, const std::vector<std::int32_t>& ELVAR,
                const std::vector<std::int32_t>& ELDEST);
  int position(int g) const;
  double takePivot(int p);
  bool writeRecord(std::FILE* f, int p, int g, double r);
  enum class Elimination { Done, NilPivot, Stopped };
  Elimination eliminate(PlateArrays& A, int p, int g, double r, StopPoll& stop);
  bool readRecord(std::FILE* f, int q, int& p, int& g, double& r);
  void backSubstitute(PlateArrays& A, int p, int g, double r);

 private:
  const int maxfrt_;
  int FRWID = 0;  // the front's width in use
  std::vector<double> FRMAT;
  std::vector<double> FRRHS, PIVCOL, BSVAL;
  std::vector<std::int32_t> FRVAR, VARFIX;
  // The assembled diagonal of every variable, the measure of its pivot.
  std::vector<double> DIAG;
  std::vector<char> rec;
};

// Restraints.
void Front::restrain(PlateArrays& A, PArr<double>& FIXV) {
  A.RHSVEC.zero();
  for (int i = 1; i <= FESOLV.NVFIX; ++i)
    for (int d = 1; d <= 6; ++d) {
      const int g = 6 * (A.FIXNOD(i) - 1) + d;
      A.RHSVEC(g) = FIXV(d, i);
      VARFIX[g] = A.FIXCOD(d, i);
    }
}

// The front position of each variable of element e: where it is already,
// else the first free one. Halts the plate model on a front beyond MAXFRT.
void Front::place(PlateArrays& A, int e, const std::vector<std::int32_t>& ELVAR,
                  std::vector<std::int32_t>& ELDEST) {
  for (int a = 1; a <= FESOLV.NEVAB; ++a) {
    const int g = std::abs(ELVAR[a]);
    int p = 0;
    for (int j = 1; j <= FRWID; ++j)
      if (FRVAR[j] == g) {
        p = j;
        break;
      }
    if (p == 0) {
      for (int j = 1; j <= maxfrt_; ++j)
        if (FRVAR[j] == 0) {
          p = j;
          break;
        }
      if (p == 0) {
        restoreNodes(A);
        halt("FRONT WIDTH EXCEEDS " + fmtI(5, maxfrt_) + " AT ELEMENT " + fmtI(5, e),
             "FRONT WIDTH EXCEEDS ITS LIMIT");
      }
      FRVAR[p] = g;
      FRWID = std::max(FRWID, p);
    }
    ELDEST[a] = p;
  }
}

// Element e's matrix and right-hand side summed into the front.
void Front::assemble(PlateArrays& A, int e, const std::vector<std::int32_t>& ELVAR,
                     const std::vector<std::int32_t>& ELDEST) {
  for (int a = 1; a <= FESOLV.NEVAB; ++a) {
    DIAG[std::abs(ELVAR[a])] += A.ELSTIF(a, a, e);
    FRRHS[ELDEST[a]] += A.ELRHS(a, e);
    for (int b = 1; b <= a; ++b) at(ELDEST[b], ELDEST[a]) += A.ELSTIF(b, a, e);
  }
}

// The front position of variable g (its last, as the front holds it once).
int Front::position(int g) const {
  int p = 0;
  for (int j = 1; j <= FRWID; ++j)
    if (FRVAR[j] == g) p = j;
  return p;
}

// The equation at front position p taken out of the front into the pivot
// column; returns its right-hand side.
double Front::takePivot(int p) {
  for (int j = 1; j <= maxfrt_; ++j) {
    PIVCOL[j] = at(j, p);
    at(j, p) = 0.0;
  }
  const double r = FRRHS[p];
  FRRHS[p] = 0.0;
  return r;
}

bool Front::writeRecord(std::FILE* f, int p, int g, double r) {
  std::memcpy(rec.data(), &PIVCOL[1], static_cast<std::size_t>(maxfrt_) * 8);
  std::memcpy(rec.data() + maxfrt_ * 8, &r, 8);
  const std::int32_t pg[2] = {p, g};
  std::memcpy(rec.data() + maxfrt_ * 8 + 8, pg, 8);
  return std::fwrite(rec.data(), 1, rec.size(), f) == rec.size();
}

// Eliminate variable g at front position p with right-hand side r from the
// front. NilPivot, the front left as it is, when its pivot is nil; Stopped,
// the front part-eliminated, when a stop is asked for meanwhile (a wide
// front takes long for one pivot).
Front::Elimination Front::eliminate(PlateArrays& A, int p, int g, double r, StopPoll& stop) {
  const double pv = PIVCOL[p];
  // A pivot that is nil against its own diagonal leaves the plate free
  // to move that way: the equations have no solution. A prescribed
  // variable is never divided by its pivot.
  if (VARFIX[g] != 1 && !(std::fabs(pv) > PIVTOL * std::fabs(DIAG[g]))) {
    io::line(U_FELIST, "   NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO. " + fmtI(4, g) + " OF VALUE " +
                           fmtE(17, 6, pv));
    return Elimination::NilPivot;
  }
  PIVCOL[p] = 0.0;
  if (VARFIX[g] == 1) {
    for (int j = 1; j <= FRWID; ++j) FRRHS[j] -= PIVCOL[j] * A.RHSVEC(g);
  } else {
    for (int j = 1; j <= FRWID; ++j) FRRHS[j] -= PIVCOL[j] * r / pv;
    for (int j = 1; j <= FRWID; ++j) {
      if (j % 256 == 0 && stop.requested()) return Elimination::Stopped;
      if (PIVCOL[j] == 0.0) continue;
      const double c = PIVCOL[j] / pv;
      for (int i = 1; i <= j; ++i) at(i, j) -= PIVCOL[i] * c;
    }
  }
  PIVCOL[p] = pv;
  FRVAR[p] = 0;
  while (FRWID > 0 && FRVAR[FRWID] == 0) --FRWID;
  return Elimination::Done;
}

// Record q (from 1) of the scratch file into the pivot column.
bool Front::readRecord(std::FILE* f, int q, int& p, int& g, double& r) {
  if (std::fseek(f, static_cast<long>(q - 1) * recordBytes(), SEEK_SET) != 0 ||
      std::fread(rec.data(), 1, rec.size(), f) != rec.size())
    return false;
  std::memcpy(&PIVCOL[1], rec.data(), static_cast<std::size_t>(maxfrt_) * 8);
  std::memcpy(&r, rec.data() + maxfrt_ * 8, 8);
  std::int32_t pg[2];
  std::memcpy(pg, rec.data() + maxfrt_ * 8 + 8, 8);
  p = pg[0];
  g = pg[1];
  return true;
}

// The value of variable g of the equation in the pivot column (front
// position p, right-hand side r) from the values found after it; a
// prescribed variable returns its reaction in RHSVEC.
void Front::backSubstitute(PlateArrays& A, int p, int g, double r) {
  const double pv = PIVCOL[p];
  double x;
  if (VARFIX[g] == 1) {
    x = A.RHSVEC(g);
    BSVAL[p] = x;
    double s = 0;
    for (int j = 1; j <= maxfrt_; ++j) s += PIVCOL[j] * BSVAL[j];
    A.RHSVEC(g) = s - r;
  } else {
    PIVCOL[p] = 0.0;
    double s = 0;
    for (int j = 1; j <= maxfrt_; ++j) s += PIVCOL[j] * BSVAL[j];
    x = (r - s) / pv;
  }
  BSVAL[p] = x;
  A.DSDIS(g) = x;
}

}  // namespace

int FRONTSOL(PlateArrays& A, PArr<double>& FIXV, FrontScratch& scratch) {
  const FESOLV_T& F = FESOLV;
  const int nevab = F.NEVAB;
  std::FILE* f2 = scratch.file();
  if (!f2) throw PlateHalt{"EQUATION SCRATCH FILE NOT OPEN"};
  Front front(F.MAXFRT, 6 * F.NPOIN);
  StopPoll stop;
  if (!front.setUp(stop)) return FRONT_STOPPED;
  std::vector<std::int32_t> ELVAR(nevab + 1, 0), ELDEST(nevab + 1, 0);

  front.restrain(A, FIXV);
  markLastAppearances(A);
  int NEQEL = 0;
  std::rewind(f2);
  io::REWIND(U_FEELEM);
  // A stop leaves the element table as it was found.
  const auto stopped = [&] {
    if (!stop.requested()) return false;
    restoreNodes(A);
    return true;
  };

  // Each element summed into the front, and each variable at its last
  // appearance eliminated to the scratch file.
  for (int e = 1; e <= F.NELEM; ++e) {
    elementVariables(A, e, ELVAR);
    front.place(A, e, ELVAR, ELDEST);
    front.assemble(A, e, ELVAR, ELDEST);
    for (int a = 1; a <= nevab; ++a) {
      if (ELVAR[a] >= 0) continue;
      const int g = -ELVAR[a];
      const int p = front.position(g);
      const double r = front.takePivot(p);
      ++NEQEL;
      if (!front.writeRecord(f2, p, g, r)) {
        restoreNodes(A);
        return scratchFailed(scratch);
      }
      if (stopped()) return FRONT_STOPPED;
      switch (front.eliminate(A, p, g, r, stop)) {
        case Front::Elimination::Done: break;
        case Front::Elimination::NilPivot: restoreNodes(A); return g;
        case Front::Elimination::Stopped: restoreNodes(A); return FRONT_STOPPED;
      }
    }
  }

  // Back-substitution, last equation first.
  if (std::fflush(f2) != 0) {
    restoreNodes(A);
    return scratchFailed(scratch);
  }
  for (int q = NEQEL; q >= 1; --q) {
    if (stopped()) return FRONT_STOPPED;
    int p, g;
    double r;
    if (!front.readRecord(f2, q, p, g, r)) {
      restoreNodes(A);
      halt("EQUATION SCRATCH FILE CANNOT BE READ BACK", "EQUATION SCRATCH FILE CANNOT BE READ BACK");
    }
    front.backSubstitute(A, p, g, r);
  }
  restoreNodes(A);
  return 0;
}

}  // namespace drelm
