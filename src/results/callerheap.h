// A heap for the thread that calls the engine.
#pragma once

namespace drelm {

// Gives the calling thread a heap of the C library to allocate from when
// it has none. A thread other than the process's first takes a heap of its
// own at its first allocation, which needs 64 MiB of address space (128 MiB
// for a moment, to align it); under a limit of the address space with less
// left (ulimit -v) it gets none and every allocation becomes a mapping of
// its own, some ten system calls each: a run 30 to 100 times slower. The
// threads of the process then share the heaps there are, as they would
// beyond the C library's count of heaps; the process's first thread, and a
// thread with a heap, are left alone. True when the thread has a heap now.
bool shareHeapsWhenNoneOfOwn();

}  // namespace drelm
