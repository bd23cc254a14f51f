// Failures inside the parallel loops over piles and curves.
#pragma once

#include <atomic>
#include <exception>
#include <mutex>

namespace drelm {

// An exception that left a parallel region would end the process (the
// runtime cannot carry it to the thread that started the loop), so each
// item of a loop runs under run(): the first failure (a memory allocation
// that failed, as a rule) is kept, the items that have not started are
// skipped, and the serial code after the loop calls rethrow() to carry the
// failure on as if the loop had been a plain one.
class LoopFailures {
 public:
  template <class Work>
  void run(Work&& work) noexcept {
    if (failed_.load(std::memory_order_relaxed)) return;
    try {
      work();
    } catch (...) {
      keep(std::current_exception());
    }
  }

  bool failed() const { return failed_.load(std::memory_order_relaxed); }
  // Throws the kept failure, if there is one.
  void rethrow() const;

 private:
  void keep(std::exception_ptr e) noexcept;

  std::atomic<bool> failed_{false};
  std::mutex keepLock_;
  std::exception_ptr first_;
};

}  // namespace drelm
