// Writers of the plate model's files: the mesh of 8-node elements over the
// cap plan with its loads, material, pile heads and stepping controls in the
// numeric deck (plate frame, read back by the plate solution of a later run)
// and the keyword deck (cap frame, for people), and the file list.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fecap/fecap.h"
#include "fecap/fefmt.h"
#include "fecap/platefiles.h"
#include "fecap/slabsol.h"
#include "input/stopreq.h"
#include "model/fileio.h"
#include "model/model.h"
#include "numeric/loadstep.h"

namespace drelm {
namespace {

void out(int u, const std::string& s) {
  io::put(u, s);
  io::endRecord(u);
}

std::string E(double x) { return deckE(13, 5, x); }
std::string I8(long long v) { return deckI(8, v); }
std::string F12(double x) { return deckF(12, 4, x); }

std::string reals(const std::vector<double>& v) {
  std::string s;
  for (double x : v) s += E(x);
  return s;
}

// One concentrated load in cap layout: X, Y, Z of the point, six values in
// the order of the cap load vector.
struct CapLoad {
  double Y, Z;
  double v[6];
};

std::vector<CapLoad> capLoads(const double (&P)[6]) {
  std::vector<CapLoad> L;
  L.push_back({0.0, 0.0, {P[0], P[1], P[2], 0.0, P[4], P[5]}});
  if (std::fabs(P[3]) <= 1.0E-10) return L;
  // The torsion as eight tangential point forces on a circle inside the
  // plan; each carries an eighth of it (Y FZ - Z FY = R F = P4 / 8).
  const double L2 = CAPCTL.CAPLY / 2, W2 = CAPSOL.CAPWZIN / 2;
  const double R = std::min({CAPCTL.CAPTX, L2, W2});
  const double F = 0.125 * P[3] / R;
  const double r = 0.7071067811865476 * R, f = 0.7071067811865476 * F;
  const double pts[8][4] = {{R, 0, 0, F},   {0, R, -F, 0},  {-R, 0, 0, -F}, {0, -R, F, 0},
                            {r, r, -f, f},  {-r, r, -f, -f}, {-r, -r, f, -f}, {r, -r, f, f}};
  for (const auto& p : pts) L.push_back({p[0], p[1], {0.0, p[2], p[3], 0.0, 0.0, 0.0}});
  return L;
}

}  // namespace

PlateFileNames plateFileNames() {
  const std::string plot = FNAMES.FNU(U_PLOT).trimmed();
  return {plateFileName(plot, ".fedeck"), plateFileName(plot, ".fekey"), plateFileName(plot, ".felist"),
          plateFileName(plot, ".fepost"), plateFileName(plot, ".feconv")};
}

void GSLABWR(std::int32_t& ISTAT) {
  const PlateFileNames n = plateFileNames();
  // Every file of the plate model, of either kind of run, before any of
  // them is written.
  if (!plateFilesApart(allPlateFiles(), ISTAT)) return;
  if (!openOwnPlateFile(U_FEGSLAB, GSLAB_NAME, "FILE LIST")) {
    ISTAT = STAT_PLATE;
    return;
  }
  // Record 1 names the keyword deck (not read back), then the numeric deck,
  // the listing, the post-processing file and the convergence log.
  for (const std::string* f : {&n.keyDeck, &n.deck, &n.listing, &n.post, &n.conv}) out(U_FEGSLAB, *f);
  io::CLOSE(U_FEGSLAB);
}

namespace {

// The two decks of a case, written side by side: the numeric deck (plate
// frame, read back) and the keyword deck (cap frame, for people). The decks
// of a large plate take seconds to write: a stop request is looked at in
// every long stretch, and gives the decks up.
struct Decks {
  static constexpr int D = U_FEDECK, K = U_FEKEY;
  StopPoll stop;
};

// The heading of either deck: the numeric deck's counts and stepping
// controls, the keyword deck's title and the opening of its elements.
void writeHeadings(const std::string& stepping, long npoin, long nelem, int nclod, int npile) {
  const int D = Decks::D, K = Decks::K;
  const std::string title = "TEST OF DRELM5_FC";
  io::line(D, title);
  const long ctl[16] = {npoin, nelem, 1, 8, 2, 0, 0, 0, 0, 0, nclod, 0, 0, 0, npile, 1};
  std::string s;
  for (long v : ctl) s += I8(v);
  out(D, s);
  out(D, stepping);
  io::line(K, "DRELM5_FC");
  io::line(K, "TITLE");
  io::line(K, title);
  io::line(K, "ELEMENT_DATA");
  io::line(K, "QUAD8  REDUCED_INTEGRATION");
}

// The 8-node elements of the NX x NY mesh; false when a stop gives it up.
bool writeElements(Decks& d, int nx, int ny) {
  for (int j = 1; j <= ny; ++j)
    for (int i = 1; i <= nx; ++i) {
      if (d.stop.requested()) return false;
      const long e = static_cast<long>(j - 1) * nx + i;
      const long B = 1 + static_cast<long>(j - 1) * (3 * nx + 2);
      const long K1 = B + 2 * (i - 1), K2 = K1 + 2, K5 = K1 + 1;
      const long K8 = B + (2 * nx + 1) + (i - 1), K6 = K8 + 1;
      const long K4 = B + (3 * nx + 2) + 2 * (i - 1), K3 = K4 + 2, K7 = K4 + 1;
      const long nodes[8] = {K1, K2, K3, K4, K5, K6, K7, K8};
      std::string n;
      for (long k : nodes) n += I8(k);
      out(d.D, I8(e) + I8(e) + I8(1) + n);
      out(d.K, std::string("*") += I8(e) + I8(1) + n);
    }
  io::line(d.K, "END_ELEMENT_DATA");
  return true;
}

// The nodes, row by row: Y grows along a row, Z falls from row to row; the
// plate frame has x = Z and y = Y. False when a stop gives them up.
bool writeNodes(Decks& d, int nx, int ny) {
  io::line(d.K, "NODE_DATA");
  const double hy = CAPCTL.CAPLY / nx, hz = CAPSOL.CAPWZIN / ny;
  const double y0 = FECOPT.FEXOFF - CAPCTL.CAPLY / 2, z0 = CAPSOL.CAPWZIN / 2 - FECOPT.FEYOFF;
  long node = 0;
  const auto row = [&](double z, int points, double spacing) {
    for (int k = 0; k < points; ++k) {
      if (d.stop.requested()) return false;
      const double y = y0 + k * spacing;
      ++node;
      out(d.D, I8(node) + I8(node) + F12(z) + F12(y));
      out(d.K, std::string("*") += I8(node) + F12(0.0) + F12(y) + F12(z));
    }
    return true;
  };
  for (int r = 1; r <= ny + 1; ++r) {
    // A row of corner and mid-side nodes, then one of mid-side nodes only.
    if (!row(z0 - (r - 1) * hz, 2 * nx + 1, hy / 2)) return false;
    if (r > ny) break;
    if (!row(z0 - (r - 0.5) * hz, nx + 1, hy)) return false;
  }
  io::line(d.K, "END_NODE_DATA");
  return true;
}

void writeMaterial(const Decks& d) {
  io::line(d.K, "MATERIAL_DATA");
  out(d.D, I8(1) + E(FECOPT.FEYOUN) + E(FECOPT.FEPOIS) + E(CAPCTL.CAPTX));
  out(d.K, "*    ALL" + E(FECOPT.FEYOUN) + E(FECOPT.FEPOIS) + E(CAPCTL.CAPTX));
  io::line(d.K, "END_MATERIAL_DATA");
}

// The point loads: the numeric deck's in the plate frame and its order of
// the degrees of freedom, the keyword deck's in the cap's.
void writeLoads(const Decks& d, const std::vector<CapLoad>& loads) {
  io::line(d.K, "CONCENTRATED_LOAD_DATA");
  for (const CapLoad& l : loads) {
    double p[6];
    capToPlate(l.v, p);
    out(d.D, reals({l.Z, l.Y, p[0], p[1], p[2], p[3], p[4], p[5]}));
    out(d.K, std::string("*") += reals({0.0, l.Y, l.Z, l.v[0], l.v[1], l.v[2], l.v[3], l.v[4], l.v[5]}));
  }
  io::line(d.K, "END_CONCENTRATED_LOAD_DATA");
}

// The pile heads: position, direction cosines and fixity; false when a stop
// gives them up.
bool writePileHeads(Decks& d, int npile) {
  io::line(d.K, "TOTAL_CONCENTRATED_STIFFNESS_DATA");
  for (int p = 1; p <= npile; ++p) {
    if (d.stop.requested()) return false;
    const auto small = [](double x) { return x < 1.0E-10 ? 0.0 : x; };
    const double ca = small(std::fabs(std::cos(PILEAR.ALPHA(p)))), cb = small(std::fabs(std::cos(PILEAR.BETA(p))));
    const double fix = PCONN.CONNECTY(p) == 1 ? 0.0 : 1.0;
    out(d.D, reals({PILEAR.PHZ(p), PILEAR.PHY(p), ca, cb, 0.0, fix, fix, fix}));
    out(d.K, std::string("*") += reals({PILEAR.PHX(p), PILEAR.PHY(p), PILEAR.PHZ(p), ca, cb, 0.0, fix, fix, fix}));
  }
  io::line(d.K, "END_TOTAL_CONCENTRATED_STIFFNESS_DATA");
  return true;
}

// The keyword deck's stepping controls (the numeric deck has them in its
// heading) and its end.
void writeKeywordEnd(const Decks& d, const std::string& stepping) {
  io::line(d.K, "TIME_STEPPING_DATA");
  out(d.K, stepping);
  io::line(d.K, "END_TIME_STEPPING_DATA");
  io::line(d.K, "END_DATA");
}

}  // namespace

void DECKWR(const double (&P)[6], std::int32_t& ISTAT) {
  GSLABWR(ISTAT);
  if (ISTAT != 0) return;
  const PlateFileNames names = plateFileNames();
  // Both decks take their names' places only once both are whole, and
  // together: the decks of the case before stay until then, whatever stops
  // this one.
  if (!openOwnPlateFile(U_FEDECK, names.deck, "DECK", false, true) ||
      !openOwnPlateFile(U_FEKEY, names.keyDeck, "KEYWORD DECK", false, true)) {
    io::CLOSE(U_FEDECK);
    ISTAT = STAT_PLATE;
    return;
  }
  const int nx = FECOPT.NFEX, ny = FECOPT.NFEY;
  const long npoin = static_cast<long>(ny + 1) * (2 * nx + 1) + static_cast<long>(ny) * (nx + 1);
  const long nelem = static_cast<long>(nx) * ny;
  const std::vector<CapLoad> loads = capLoads(P);
  // A first step below the smallest one is raised to it, as for a rigid
  // cap; the plate's stepping keeps its own floor and bound on the steps.
  const double first = raisedFirstStep(CURCTL.DTCUR0, CURCTL.DTCMIN);
  const std::string stepping = deckF(10, 4, first) + deckF(10, 4, 0.0) + deckF(10, 4, 1.0) +
                               deckF(10, 4, CURCTL.DTCMIN) + deckI(10, CURCTL.MAXITC) + E(CURCTL.TOLCAP);

  Decks d;
  writeHeadings(stepping, npoin, nelem, static_cast<int>(loads.size()), RUNCTL.NPILE);
  const bool whole = writeElements(d, nx, ny) && writeNodes(d, nx, ny);
  if (whole) writeMaterial(d);
  if (whole) writeLoads(d, loads);
  if (!whole || !writePileHeads(d, RUNCTL.NPILE)) {
    // A stop leaves the decks there were, whole.
    io::CLOSE(d.D);
    io::CLOSE(d.K);
    ISTAT = STAT_STOPPED;
    return;
  }
  writeKeywordEnd(d, stepping);
  // A deck whose writes failed leaves both as they were, and the failure
  // ends the run.
  if (!io::writeFailed()) io::placeTogether({d.D, d.K});
  io::CLOSE(d.D);
  io::CLOSE(d.K);
}

}  // namespace drelm
