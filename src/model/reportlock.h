// The lock of the reports shared by the threads of a parallel loop.
#pragma once

#include <exception>

namespace drelm {

// Runs WRITE while no other thread of the process writes a shared report.
// A failure inside (a memory allocation of the text) leaves the lock first
// and is then thrown on: an exception may not leave the locked block itself,
// which would end the process.
template <class Write>
void underReportLock(Write&& write) {
  std::exception_ptr failed;
#pragma omp critical(drelm_report)
  {
    try {
      write();
    } catch (...) {
      failed = std::current_exception();
    }
  }
  if (failed) std::rethrow_exception(failed);
}

}  // namespace drelm
