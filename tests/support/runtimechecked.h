// For a test that runs threads of its own beside a run in its process: the
// check of the OpenMP runtime passes here first, before those threads start,
// so that the run takes that check as it stands (the same surroundings) and
// forks no child of its own. A child forked while another thread holds a
// lock of the allocator waits on it for good under the sanitizers, whose
// allocator does not release its locks in a child, and the run is refused
// at the check's bound.
#pragma once

#include <gtest/gtest.h>

#include "run/runtimecheck.h"

namespace drelm::test {

inline void checkRuntimeBeforeThreads() {
  ASSERT_TRUE(checkRuntime([] { return false; }).passed());
}

}  // namespace drelm::test
