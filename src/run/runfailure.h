// The end of a run whose work failed by an exception: memory that cannot be
// had, as a rule.
#pragma once

#include <cstdint>
#include <exception>

namespace drelm {

// Runs the stages of the run driver; an exception thrown by one of them (or
// by a parallel loop inside, which carries it out of the loop) ends the run
// with status 43 and a fatal block that names what could not be had and the
// stage, in the runtime log and the results report. STAGE is the stage's
// text after "WHILE".
class RunStages {
 public:
  explicit RunStages(std::int32_t& ISTAT) : ISTAT_(ISTAT) {}

  template <class Work>
  void run(const char* stage, Work&& work) {
    if (ISTAT_ != 0) return;
    try {
      work();
    } catch (...) {
      ended(stage, std::current_exception());
    }
  }

 private:
  void ended(const char* stage, std::exception_ptr why) noexcept;

  std::int32_t& ISTAT_;
};

}  // namespace drelm
