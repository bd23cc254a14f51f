#include "run/runfailure.h"

#include <new>
#include <stdexcept>
#include <string>

#include "model/model_run.h"
#include "report/prpftl.h"

namespace drelm {

void RunStages::ended(const char* stage, std::exception_ptr why) noexcept {
  // A count too large for any container is memory that cannot be had too.
  // Texts of no allocation of their own: the memory may be gone.
  const char* what = "AN INTERNAL FAILURE ENDED THE RUN";
  try {
    std::rethrow_exception(why);
  } catch (const std::bad_alloc&) {
    what = "THE MEMORY THE RUN NEEDS CANNOT BE ALLOCATED";
  } catch (const std::length_error&) {
    what = "THE MEMORY THE RUN NEEDS CANNOT BE ALLOCATED";
  } catch (...) {
  }
  ISTAT_ = STAT_CAPACITY;
  // The memory the failed work held is free again: the few lines of the
  // block find room. Should they not, the status word still says it.
  try {
    PRPFTL(ISTAT_, STAT_CAPACITY, {what, std::string("WHILE ") + stage});
  } catch (...) {
  }
}

}  // namespace drelm
