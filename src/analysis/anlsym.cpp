#include "analysis/anlsym.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/anlpass.h"
#include "analysis/dlnode.h"
#include "cap/capsymmetry.h"
#include "input/capload.h"
#include "model/casecur.h"
#include "model/model.h"
#include "report/writers.h"
#include "results/anlio.h"

namespace drelm {

namespace {

using anl::blanks;

// The planes a pass of the full load P (the 6-slot layout) is solved as
// symmetric about: as the cap solution decides them. L holds the point of
// a case given at one (POD).
unsigned planesOf(const double* P, bool pod, const anl::PassLoads& L) {
  if (!anl::space()) {
    const double P3[3] = {P[0], P[1], P[5]};
    const double U3[3] = {L.UPOD[0], L.UPOD[1], L.UPOD[5]};
    const std::int32_t K3[3] = {L.KPOD[0], L.KPOD[1], L.KPOD[5]};
    return passMirrors(P3, 3, {pod, L.XPOD, K3, U3});
  }
  return passMirrors(P, 6, {pod, L.XPOD, L.KPOD, L.UPOD});
}

std::string line(const char* what, int number, unsigned planes) {
  return blanks(7) + what + intField(5, number) + " IS SOLVED AS SYMMETRIC ABOUT " + mirrorWords(planes, anl::capDofs());
}

}  // namespace

void SYMECHO() {
  // A plate cap is not solved by the rigid cap's iterations.
  if (anl::space() && FECOPT.IFECAP > 0) return;
  const std::int32_t lumped = CASECUR.DLFLAG;
  std::vector<std::string> lines;
  for (int c = 1; c <= std::clamp<int>(CASEIN.NLCASE, 0, MAXLC); ++c) {
    if (CASEIN.CASCTL(c, 22) == 1) continue;
    anl::PassLoads L;
    anl::caseLoads(c, L);
    if (const unsigned planes = planesOf(L.PCAP, CASEIN.LCKIND(c) > 0, L)) lines.push_back(line("LOAD CASE", c, planes));
  }
  for (int k = 1; k <= std::clamp<int>(COMBIN.NCOMB, 0, MAXCMB); ++k) {
    if (COMBIN.CMBCTL(k, 13) == 1) continue;
    double P[6];
    COMBLD(k, P);
    COMBDL(k);
    AXLDRES(P);
    if (const unsigned planes = planesOf(P, false, anl::PassLoads{})) lines.push_back(line("LOAD COMBINATION", k, planes));
  }
  CLRDL();
  CASECUR.DLFLAG = lumped;
  if (lines.empty()) return;
  anl::empty(U_ECHO, 3);
  anl::out(U_ECHO, blanks(5) + "* SYMMETRIC GROUP AND LOADS *");
  anl::empty(U_ECHO);
  anl::out(U_ECHO, blanks(7) + "THE CAP'S MOVEMENT ACROSS EACH PLANE NAMED AND ITS ROTATIONS OUT OF IT ARE 0");
  anl::empty(U_ECHO);
  for (const std::string& l : lines) anl::out(U_ECHO, l);
}

}  // namespace drelm
