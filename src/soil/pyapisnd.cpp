// Sand by the API criteria (code 8): p = A pu tanh(k z y / (A pu)).
#include <algorithm>
#include <cmath>
#include <limits>

#include "soil/defaults.h"
#include "soil/pyframe.h"
#include "soil/pysoil.h"

namespace drelm {

namespace {

// Per-node state is set by node() and then read by p, pSmall, es0, defl and heading, so node must
// run before them for each node; sum_ carries across the nodes of a pass until startPass clears
// it.
class ApiSand {
 public:
  static constexpr int KIND = 8;
  static constexpr bool CAP_PASS = true;
  static constexpr bool API_OUTPUT = true;

  void startPass() { sum_ = 0.0; }

  bool node(const py::Call& a, const py::Node& n) {
    const int pile = a.pile;
    const int L = a.layer;
    // Each look-up may set a.st. Returning at the first nonzero status keeps that status from
    // being overwritten by a later look-up.
    gam_ = GAMAVG(n.X, a.st);
    if (a.st != 0) return false;
    const double c = SOILC(n.X, a.st);
    if (a.st != 0) return false;
    phi_ = SOILPHI(n.X, a.st);
    if (a.st != 0) return false;
    // A friction angle under 1e-10 at any node not flagged first writes the warning to both the
    // log and the echo and ends the node with STAT_APISAND_PHI.
    if (!n.first && phi_ < r4(1.0E-10)) {
      const std::string w = py::blanks(7);
      for (int unit : {U_LOG, U_ECHO})
        py::blockLines(unit, {"", w + "--------------------WARNING----------------------",
                              w + "THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT",
                              w + "DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN."});
      a.st = STAT_APISAND_PHI;
      return false;
    }
    double k = SOILK(n.X);
    // A non-positive profile modulus falls back to the sand default, which KDEFSD takes from the
    // friction angle and the above- or below-water unit weight.
    if (k <= 0.0) KDEFSD(phi_, gam_, k, RUNCTL.IUNITS);
    b_ = n.b;
    z_ = n.z;
    // The wedge coefficients, kept while the friction angle stays (it is
    // constant through most layers).
    if (!(phi_ == phiTrig_)) {
      const double pi = RUNCONST.PI;
      phiTrig_ = phi_;
      al_ = phi_ / 2.0;
      be_ = pi / 4.0 + phi_ / 2.0;
      ka_ = std::pow(std::tan(pi / 4.0 - phi_ / 2.0), 2);
      const double tb = std::tan(be_), ta = std::tan(al_), tp = std::tan(phi_);
      t_ = tb * tb;
      c1_ = tb * (t_ * ta + K0 * (tp * std::sin(be_) * (1.0 / std::cos(al_) + 1.0) - ta));
      c2_ = t_ - ka_;
      c3_ = t_ * t_ * (t_ + K0 * tp) - ka_;
    }
    const double al = al_, be = be_, ka = ka_, t = t_;

    // The layer's equivalent depth is its top depth when it has the same soil type as the layer
    // above or when the wedge value pst exceeds the flow-around value psd; otherwise EQDEPTH
    // solves for it.
    if (py::wantsEqDepth(a, n)) {
      const double pst = gam_ * n.z * (c1_ * n.z + c2_ * b_);
      const double psd = c3_ * b_ * gam_ * n.z;
      if (SOILCOM.LTYPE(L - 1) == SOILCOM.LTYPE(L) || pst > psd)
        PYLAYR.EQDEP(pile, L) = py::layerTopDepth(pile, L);
      else
        EQDEPTH(pile, L, a.iprop, b_, c, c, gam_, phi_, al, be, K0, ka, t, n.z, 0.0, SAND_RT);
    }
    zeq_ = py::equivalentDepth(pile, L, n);
    pst_ = gam_ * z_ * (c1_ * zeq_ + c2_ * b_);
    psd_ = c3_ * b_ * gam_ * z_;
    // zr is where pst equals psd: at z = zeq, c1 z + c2 b = c3 b gives z = (c3 - c2) b / c1.
    const double zr = (c3_ - c2_) * b_ / c1_;
    pu_ = zeq_ <= zr ? pst_ : psd_;
    // Static loading (KSTCYC 1) uses A = max(3 - 0.8 z/b, 0.9); any other loading uses 0.9. For
    // example, z/b = 1 gives 2.2, while z/b = 3 gives 0.6 and so takes 0.9.
    a_ = CURCTL.KSTCYC == 1 ? std::max(3.0 - r4(0.8) * zeq_ / b_, r4(0.9)) : r4(0.9);
    apu_ = a_ * pu_;
    kz_ = k * zeq_;
    flat_ = zeq_ < r4(1.0E-10) || apu_ == 0.0;
    // yref = Apu / (k zeq), so p(y) = Apu tanh(y / yref) has initial slope k zeq, which is es0.
    yref_ = zeq_ < r4(1.0E-10) ? 0.0 : apu_ / kz_;

    // Cumulative resistance of the layer.
    const double pg = PILEAR.PGRND(pile);
    if (L == 1 && pg <= 0.0 && sum_ <= 0.0) sum_ = -0.5 * pg * p(3.0 * b_ / 80.0);
    // Each node adds dx x Apu, and a layer's last node adds the rest down to the layer bottom. The
    // first node of every layer below the first is skipped.
    if (!(L > 1 && n.first)) {
      sum_ += n.dx * apu_;
      if (n.last) sum_ += (SOILCOM.LBOT(L) - n.X) * apu_;
    }
    if (L == 1 && pg < r4(-1.0E-5)) sum_ = 0.5 * apu_ * (SOILCOM.LBOT(1) - SOILCOM.LTOP(1));
    PYLAYR.CUMPU(pile, L) = sum_;
    return true;
  }

  double p(double y) const { return flat_ ? 0.0 : apu_ * std::tanh(y / yref_); }
  double es0() const { return kz_; }
  double pSmall(double y) const { return kz_ * y; }
  bool capAlways() const { return true; }

  double defl(int k) const {
    // tanh reaches 0.95, 0.99 and 0.9999 at these multiples of yref. Points 1..11 split 0..y95
    // into ten steps, and points 12..17 run on to 1.2 y9999.
    const double y95 = r4(1.8317807) * yref_;
    const double y99 = r4(2.646653) * yref_;
    const double y9999 = r4(4.951636) * yref_;
    if (k <= 11) return (k - 1) * y95 / 10.0;
    switch (k) {
      case 12: return (y95 + y99) / 2.0;
      case 13: return y99;
      case 14: return (y9999 + 2.0 * y99) / 3.0;
      case 15: return (2.0 * y9999 + y99) / 3.0;
      case 16: return y9999;
      default: return r4(1.2) * y9999;
    }
  }

  void heading(const py::Call&, const py::Node&) const {
    using namespace py;
    textLine(U_ECHO, "");
    textLine(U_ECHO, "");
    textLine(U_ECHO, blanks(5) + "DEPTH" + blanks(6) + "DIAM" + blanks(6) + "PHI" + blanks(2) +
                         "GAMMA AVG" + blanks(8) + "A" + blanks(9) + "B" + blanks(5) + "PCT" +
                         blanks(7) + "PCD");
    textLine(U_ECHO, blanks(7) + lbig2() + blanks(8) + lsml2() + blanks(12) + llod3() + "/" +
                         lbig2() + "**3");
    textLine(U_ECHO, fixed(10, 2, OUTLEN(z_)) + fixed(10, 2, OUTDIM(b_)) +
                         fixed(10, 1, phi_ * 180.0 / RUNCONST.PI) + expo(10, 3, OUTFRC(OUTUWT(gam_))) +
                         fixed(10, 2, a_) + fixed(10, 2, 0.0) + expo(10, 3, OUTFRC(pst_)) +
                         expo(10, 3, OUTFRC(psd_)));
    textLine(U_ECHO, blanks(13) + "EQ. DEPTH =" + fixed(8, 2, OUTLEN(zeq_)) + " " + lbig2());
    textLine(U_ECHO, "");
    textLine(U_ECHO, blanks(37) + "Y" + blanks(19) + "P");
    textLine(U_ECHO, blanks(37) + llen2() + blanks(16) + llod3() + "/" + llen2());
  }

  void afterPoint(const py::Call&, int, double) const {}

 private:
  static constexpr double K0 = r4(0.4);

  double gam_ = 0, phi_ = 0, b_ = 0, z_ = 0, zeq_ = 0, c1_ = 0, c2_ = 0, c3_ = 0;
  double al_ = 0, be_ = 0, ka_ = 0, t_ = 0;                       // angles and tan^2 beta
  double phiTrig_ = std::numeric_limits<double>::quiet_NaN();  // friction angle of c1_ .. t_
  double pst_ = 0, psd_ = 0, pu_ = 0, a_ = 0, apu_ = 0, kz_ = 0, yref_ = 0;
  bool flat_ = true;
  double sum_ = 0.0;
};

}  // namespace

void PYAPISND(py::Call& a) {
  // runFrame drives startPass, node and the curve calls on this criterion for the call's nodes.
  ApiSand c;
  py::runFrame(c, a);
}

}  // namespace drelm
