#include "run/runtimesurroundings.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <omp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>

#include "model/runtimeenv.h"

extern char** environ;

namespace drelm {
namespace {

rlim_t softLimit(int resource) {
  rlimit l{};
  return ::getrlimit(resource, &l) == 0 ? l.rlim_cur : 0;
}

// Half the kernel's most threads: the processes it gives a user by default.
rlim_t usualProcesses() {
  const int fd = ::open("/proc/sys/kernel/threads-max", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[32];
  const ssize_t n = ::read(fd, text, sizeof text);
  ::close(fd);
  rlim_t most = 0;
  if (n <= 0 || std::from_chars(text, text + n, most).ec != std::errc()) return 0;
  return most / 2;
}

// Whether the OpenMP runtime this process has loaded is the library the
// engine was built with (the same file, however reached).
bool builtRuntime() {
#ifdef DRELM_LIBOMP_FILE
  Dl_info info{};
  struct stat loaded {}, built {};
  return ::dladdr(reinterpret_cast<void*>(&omp_get_max_threads), &info) != 0 && info.dli_fname &&
         ::stat(info.dli_fname, &loaded) == 0 && ::stat(DRELM_LIBOMP_FILE, &built) == 0 &&
         loaded.st_dev == built.st_dev && loaded.st_ino == built.st_ino;
#else
  return false;
#endif
}

bool isLean(const std::string& variable) {
  for (const RuntimeSetting& s : {LEAN_TOPOLOGY, LEAN_TOOL})
    if (variable == std::string(s.name) + "=\"" + s.value + "\"") return true;
  return false;
}

}  // namespace

RuntimeSurroundings runtimeSurroundings() {
  RuntimeSurroundings s;
  s.variables = runtimeVariablesSet(environ);
  s.fileSize = softLimit(RLIMIT_FSIZE);
  s.data = softLimit(RLIMIT_DATA);
  s.addressSpace = softLimit(RLIMIT_AS);
  s.stack = softLimit(RLIMIT_STACK);
  s.processes = softLimit(RLIMIT_NPROC);
  s.files = softLimit(RLIMIT_NOFILE);
  if (s.processes != RLIM_INFINITY) s.usualProcesses = usualProcesses();
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (::sched_getaffinity(0, sizeof mask, &mask) == 0)
    for (int c = 0; c < CPU_SETSIZE; ++c) s.processors[static_cast<std::size_t>(c)] = CPU_ISSET(c, &mask);
  s.online = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
  s.builtRuntime = builtRuntime();
  return s;
}

std::string unlikeTheTests(const RuntimeSurroundings& s) {
  for (const std::string& v : s.variables)
    if (!isLean(v)) return v;
  // The runtime writes its registration file and maps its threads' stacks
  // as it starts; its threads take the stack limit as their stack size.
  if (s.fileSize != RLIM_INFINITY) return "a limit of the file size";
  if (s.data != RLIM_INFINITY) return "a limit of the data";
  if (s.addressSpace != RLIM_INFINITY) return "a limit of the address space";
  if (s.stack != RLIM_INFINITY && s.stack < USUAL_STACK) return "a stack limit below 8 MiB";
  if (s.files != RLIM_INFINITY && s.files < USUAL_FILES) return "a limit of descriptors below 1024";
  if (s.processes != RLIM_INFINITY && (s.usualProcesses == 0 || s.processes < s.usualProcesses))
    return "a limit of processes below the system's own";
  if (s.online < 1 || static_cast<int>(s.processors.count()) != s.online) return "a set of processors";
  if (!s.builtRuntime) return "another OpenMP runtime";
  return {};
}

}  // namespace drelm
