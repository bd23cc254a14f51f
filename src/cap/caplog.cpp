/*
 * Formats the runtime log lines and the iteration dump lines of the cap load loop. Every real is
 * written through eField, in Fortran E form. logIteration reports the increment and total norms.
 * The dump helpers write matrices row by row and vectors through a caller-supplied DumpLine.
 */
#include "cap/caplog.h"

#include <cmath>

#include "cap/caplines.h"
#include "numeric/matrix.h"
#include "report/writers.h"
#include "model/model.h"

namespace drelm {

using namespace cap;

std::string eField(int w, int d, double x) {
  std::string s;
  if (!std::isfinite(x)) {
    s = std::isnan(x) ? "NaN" : (x > 0 ? "Infinity" : "-Infinity");
  } else if (d < 1) {
    s = "0.E+00";
  } else {
    int e = 0;
    std::string digits(static_cast<std::size_t>(d), '0');
    if (x != 0.0) {
      char buf[64];
      // d - 1 decimals give d significant digits with one before the point; d=5, x=1234.5 gives
      // "1.2345e+03".
      std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(x));
      // buf: D.DDDDe+XX
      std::string m(buf);
      const std::size_t ep = m.find('e');
      // Drop the decimal point: "1.2345e+03" gives the digits "12345".
      digits = m.substr(0, 1) + (d > 1 ? m.substr(2, ep - 2) : std::string());
      // Moving the point before the first digit raises the exponent by one: 0.12345E+04.
      e = std::stoi(m.substr(ep + 1)) + 1;
    }
    char ex[16];
    // Exponents of three digits drop the letter E, as Fortran does: e=100 gives "+100".
    if (std::abs(e) <= 99)
      std::snprintf(ex, sizeof ex, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    else
      std::snprintf(ex, sizeof ex, "%c%03d", e < 0 ? '-' : '+', std::abs(e));
    s = std::string(std::signbit(x) && x != 0.0 ? "-" : "") + "0." + digits + ex;
  }
  // A field too wide for w becomes w asterisks. With w=13 and d=5, "-0.12345E+04" has 12
  // characters and gets one leading space.
  if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

void logGlobalHeading() {
  emptyLine(U_LOG);
  text(U_LOG, "     GLOBAL ITERATIONS");
  io::FLUSH(U_LOG);
}

void logStep(std::int32_t N, double TCUR, double DTCUR) {
  text(U_LOG, "     STEP " + intField(5, N) + ", TCUR " + fixedField(10, 4, TCUR) + ", DTCUR " +
                  fixedField(10, 4, DTCUR));
  io::FLUSH(U_LOG);
}

void logIteration(std::int32_t B, const double* dU, const double* Us, std::int32_t IALTOL) {
  text(U_LOG, "     ITERATION " + intField(4, B));
  io::FLUSH(U_LOG);
  double incD, incR, totD, totR, maxD, maxR;
  CAPNRM(dU, incD, incR);
  CAPNRM(Us, totD, totR);
  CAPMAX(dU, maxD, maxR);
  // Relative error is the increment over the total; with a zero total the raw increment is
  // reported instead.
  const double errD = totD != 0.0 ? incD / totD : incD;
  const double errR = totR != 0.0 ? incR / totR : incR;
  const std::string lead(19, ' ');
  text(U_LOG, lead + "- ErrDsp " + eField(13, 5, errD) + ", IncDsp " + eField(13, 5, incD) +
                  ", TotDsp " + eField(13, 5, totD));
  text(U_LOG, lead + "- ErrRot " + eField(13, 5, errR) + ", IncRot " + eField(13, 5, incR) +
                  ", TotRot " + eField(13, 5, totR));
  // The line of the largest components appears only when IALTOL is 1.
  if (IALTOL == 1) text(U_LOG, lead + "- MaxDsp " + eField(13, 5, maxD) + ", MaxRot " + eField(13, 5, maxR));
}

void dumpIteration(std::int32_t B) {
  emptyLine(U_ITER);
  io::line(U_ITER, std::to_string(B));
}

void dumpVector(const char* tag, const double* v, int n) {
  std::string s(tag);
  s.resize(5, ' ');
  for (int i = 0; i < n; ++i) s += eField(13, 5, v[i]);
  text(U_ITER, s);
}

void dumpRows(DumpLine line, const char* NAME, const double* A, int N) {
  for (int i = 0; i < N; ++i) {
    double row[12];
    // A is stored by columns, so row i, column j sits at i + N*j. The 12-entry row buffer limits N
    // to 12.
    for (int j = 0; j < N; ++j) row[j] = A[i + N * j];
    line((NAME + intField(3, i + 1)).c_str(), row, N);
  }
}

void dumpCapVectors(DumpLine line, int N, const double* dU, const double* R, const double* Us, const double* U,
                    const double* P, const double* F) {
  line("DDV  ", dU, N);
  line("DFV  ", R, N);
  line("UDV  ", Us, N);
  line("DV   ", U, N);
  line("FV   ", P, N);
  line("RV   ", F, N);
}

void dumpPointVectors(DumpLine line, int N, const double* s, const double* rhs, const double* aux, double* sStep,
                      double* sPass, double SIGN) {
  double ffuv[12];
  for (int i = 0; i < 2 * N; ++i) {
    // The totals are accumulated before the lines are written, so UDUV and DUV show the sums
    // including this s.
    sStep[i] += s[i];
    sPass[i] += s[i];
    ffuv[i] = SIGN * (aux[i] + rhs[i]);
  }
  line("DDUV ", s, 2 * N);
  line("DFUV ", rhs, 2 * N);
  line("UDUV ", sStep, 2 * N);
  line("DUV  ", sPass, 2 * N);
  line("FFUV ", ffuv, 2 * N);
  line("RUV  ", aux, 2 * N);
}

}  // namespace drelm
