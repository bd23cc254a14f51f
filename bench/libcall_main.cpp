// A program that calls the engine as another program would: it sets no
// environment, loads the library at run time and calls IDRELM(6) in a run
// directory the host has prepared (its names file in place), CALLS times
// (1 by default), as a program that runs many variants; it prints the last
// status.
//   drelm_libcall LIBRARY RUNDIR [CALLS]
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int calls = argc == 4 ? std::atoi(argv[3]) : 1;
  if ((argc != 3 && argc != 4) || calls < 1) {
    std::fprintf(stderr, "usage: drelm_libcall LIBRARY RUNDIR [CALLS]\n");
    return 2;
  }
  void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "drelm_libcall: %s\n", dlerror());
    return 2;
  }
  using Entry = std::int32_t (*)(std::int32_t);
  const auto idrelm = reinterpret_cast<Entry>(dlsym(lib, "IDRELM"));
  if (!idrelm) {
    std::fprintf(stderr, "drelm_libcall: no IDRELM in %s\n", argv[1]);
    return 2;
  }
  if (chdir(argv[2]) != 0) {
    std::perror(argv[2]);
    return 2;
  }
  std::int32_t status = 0;
  for (int k = 0; k < calls && status == 0; ++k) status = idrelm(6);
  std::printf("%d\n", static_cast<int>(status));
  return status == 0 ? 0 : 1;
}
