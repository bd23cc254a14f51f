/*
 * Formats the progress record and writes it over the progress file, and checks whether a running
 * analysis must end. progressText builds a heading line with the case or combination number and
 * the thread counts. It adds a step line whose ending depends on the form. PRGREC reopens the file
 * in replace mode for each record, so only the latest one remains.
 */
#include "cap/capprogress.h"

#include <string>

#include "cap/caplines.h"
#include "report/writers.h"
#include "model/model.h"
#include "input/stopreq.h"

namespace drelm {

using namespace cap;

namespace {

// The point is shown only when a case has several points and this one is not the last.
bool pointVariant() { return !(CASECUR.NPOINT == 1 || CASECUR.IPOINT == CASECUR.NPOINT); }

}  // namespace

std::string progressText(ProgressForm form, std::int32_t ISCOMB, std::int32_t N, double T,
                         std::int32_t B, ProgressPoint PT) {
  const std::int32_t total = ISCOMB == 0 ? CASEIN.NLCASE : COMBIN.NCOMB;
  std::string s = std::string("- ANALYSIS FOR LOAD ") + (ISCOMB == 0 ? "CASE " : "COMB ") +
                  intField(3, CASECUR.ICASE) + "/" + intField(3, total) + " (" +
                  countField(2, TIMBLK.NTHUSE) + "/" + countField(2, TIMBLK.NPROCS) + " proc.)\n";
  const bool pv = pointVariant();
  if (pv) s += PT.label + intField(3, CASECUR.IPOINT) + "/" + intField(3, CASECUR.LOOPNO);
  s += " STEP:" + intField(5, N);
  // A point variant uses the field widths of PT, and otherwise the fraction is written in 10.4.
  const std::string t = pv ? fixedField(PT.w, PT.d, T) : fixedField(10, 4, T);
  switch (form) {
    case ProgressForm::Iteration: s += " TCUR:" + t + " ITERATION:" + intField(5, B); break;
    case ProgressForm::Step: s += " TCUR:" + t + " COMPLETED"; break;
    case ProgressForm::End: s += " COMPLETED"; break;
  }
  return s + "\n";
}

void PRGREC(ProgressForm form, std::int32_t ISCOMB, std::int32_t N, double T, std::int32_t B,
            ProgressPoint PT) {
  // When the file cannot be opened, nothing is written and no error is returned.
  if (!io::openChecked(U_PROGRESS, fileName(U_PROGRESS), io::Access::Replace)) return;
  io::put(U_PROGRESS, progressText(form, ISCOMB, N, T, B, PT));
  emptyLine(U_PROGRESS);
  io::CLOSE(U_PROGRESS);
}

bool STOPRQ() { return stopFileRequests(); }

bool runEnds(std::int32_t& ISTAT) {
  // A failed write wins over a stop request, so ISTAT becomes STAT_OPEN_FAILED even when a stop
  // was asked for.
  if (io::writeFailed()) {
    ISTAT = STAT_OPEN_FAILED;
    return true;
  }
  if (!STOPRQ()) return false;
  ISTAT = STAT_STOPPED;
  return true;
}

}  // namespace drelm
