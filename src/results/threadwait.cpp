#include "results/threadwait.h"

#ifdef DRELM_LIBOMP
// The LLVM runtime's own setting of the calling thread's teams (its omp.h
// declares them; g++ compiles against its own omp.h, which does not).
extern "C" {
void kmp_set_blocktime(int);
int kmp_get_blocktime(void);
}
#endif

namespace drelm {

#ifdef DRELM_LIBOMP
ThreadsSleepWhenIdle::ThreadsSleepWhenIdle() : callerSpin_(kmp_get_blocktime()) { kmp_set_blocktime(0); }
ThreadsSleepWhenIdle::~ThreadsSleepWhenIdle() { kmp_set_blocktime(callerSpin_); }
int idleSpinMilliseconds() { return kmp_get_blocktime(); }
#else
ThreadsSleepWhenIdle::ThreadsSleepWhenIdle() = default;
ThreadsSleepWhenIdle::~ThreadsSleepWhenIdle() = default;
int idleSpinMilliseconds() { return -1; }
#endif

}  // namespace drelm
