#include "run/runtimecheck.h"

#include <fcntl.h>
#include <omp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "model/reportlock.h"
#include "results/teamroom.h"
#include "run/runtimesurroundings.h"

extern char** environ;

// The LLVM runtime's spin of the calling thread's teams after a loop;
// absent on another runtime.
extern "C" void kmp_set_blocktime(int) __attribute__((weak));

namespace drelm {
namespace {

// The registration that the LLVM runtime of process PID made as it started:
// a shared-memory file named after the process. A process that ends while
// it registers leaves it empty, and a runtime that later starts under the
// same process id reads it and ends by a bus error; so the registration of
// an ended child goes, and so does one of this process that can only be
// such a leftover. Only EMPTY ones when EMPTY.
void removeRegistration(pid_t pid, bool empty) {
  char name[64];
  std::snprintf(name, sizeof name, "/dev/shm/__KMP_REGISTERED_LIB_%d_%d", static_cast<int>(pid),
                static_cast<int>(::getuid()));
  struct stat st {};
  if (::lstat(name, &st) == 0 && S_ISREG(st.st_mode) && (!empty || st.st_size == 0)) ::unlink(name);
}

// --- The child ---

// The stack left to the calling thread below this frame, and the whole of
// it; false when the thread's stack cannot be told.
bool stackLeft(long long& room, long long& whole) {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return false;
  void* low = nullptr;
  std::size_t size = 0;
  const bool known = pthread_attr_getstack(&attr, &low, &size) == 0;
  pthread_attr_destroy(&attr);
  if (!known) return false;
  room = static_cast<char*>(__builtin_frame_address(0)) - static_cast<char*>(low);
  whole = static_cast<long long>(size);
  return true;
}

// Notes the stack left to a thread of the runtime's in a team (the calling
// thread's is the caller's own, not the runtime's).
void noteStack(RuntimeProbeAnswer& answer) {
  if (omp_get_thread_num() == 0) return;
  long long room = 0, whole = 0;
  if (!stackLeft(room, whole)) return;
#pragma omp critical(drelm_runtime_check)
  if (answer.leastRoom < 0 || room < answer.leastRoom) {
    answer.leastRoom = room;
    answer.itsStack = whole;
  }
}

// The exit status of a child whose caller ended before the child could start
// its work.
constexpr int CHILD_ORPHANED = 120;

// The child: its standard output and error go to OUT; a stop signal meant
// for the caller's process group is the caller's to act on; a crash ends it
// by its signal, whatever handler the caller set; and it never outlives the
// caller's thread, or the bound by long.
[[noreturn]] void runChild(int out, pid_t parent, RuntimeProbe probe, RuntimeProbeAnswer* answer, double bound) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(CHILD_ORPHANED);
  sigset_t stops;
  sigemptyset(&stops);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, sig);
  ::sigprocmask(SIG_BLOCK, &stops, nullptr);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP, SIGALRM}) ::sigaction(sig, &dfl, nullptr);
  sigset_t alarmSet;
  sigemptyset(&alarmSet);
  sigaddset(&alarmSet, SIGALRM);
  ::sigprocmask(SIG_UNBLOCK, &alarmSet, nullptr);
  ::alarm(static_cast<unsigned>(bound) + 5);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(out, STDERR_FILENO);
  ::close(out);
  // The runtime writes through the standard streams, whose locks another
  // thread of the caller may have held at the fork: the child's own.
  for (FILE** stream : {&stdout, &stderr})
    if (FILE* own = ::fdopen(stream == &stdout ? STDOUT_FILENO : STDERR_FILENO, "w")) {
      std::setvbuf(own, nullptr, _IONBF, 0);
      *stream = own;
    }
  // A registration under this process id is a leftover: no other process
  // has it, and the child's runtime has not started.
  removeRegistration(::getpid(), false);
  probe(*answer);
  ::_exit(0);
}

// --- The wait ---

constexpr int SLICE_MS = 100;
// What is kept of the runtime's words.
constexpr std::size_t SAID_BYTES = 4096;
constexpr std::size_t SAID_LINES = 8;
constexpr std::size_t SAID_WIDTH = 160;

double since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Reads what the child wrote that is there now into TEXT, up to its limit
// (the rest is read and dropped, so that the child never waits on the
// pipe); true at the end of the pipe.
bool drain(int fd, std::string& text) {
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      const std::size_t keep = std::min<std::size_t>(static_cast<std::size_t>(n), SAID_BYTES - std::min(SAID_BYTES, text.size()));
      text.append(buf, keep);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n == 0;
  }
}

// Whether child PID has ended, seen without reaping it (its process id stays
// its own until then), waiting for it when WAIT: 1 ended (how in INFO), 0
// not yet, -1 not there to be seen (a caller that reaps every child, or
// ignores their end).
int childEnded(pid_t pid, siginfo_t& info, bool wait) {
  for (;;) {
    info = {};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | (wait ? 0 : WNOHANG)) == 0)
      return info.si_pid == pid ? 1 : 0;
    if (errno != EINTR) return -1;
  }
}

// Ends child PID, once it has ended (SEEN 1, how in INFO) or, with SEEN 0,
// once it ends: its registration goes while its process id is still its
// own, then it is reaped. False when how it ended is not known.
bool release(pid_t pid, siginfo_t& info, int seen) {
  if (seen == 0) seen = childEnded(pid, info, true);
  if (seen != 1) return false;
  removeRegistration(pid, false);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return true;
}

// The lines of TEXT worth showing: the first few that are not blank, each
// within its width.
std::vector<std::string> saidLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size() && lines.size() < SAID_LINES) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    at = end + 1;
    for (char& c : l)
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    const std::size_t a = l.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    l = l.substr(a, l.find_last_not_of(' ') + 1 - a);
    if (l.size() > SAID_WIDTH) l = l.substr(0, SAID_WIDTH - 3) + "...";
    lines.push_back(l);
  }
  return lines;
}

// The limits of the process set on what the runtime needs as it starts.
std::vector<std::string> limitsSet() {
  const struct {
    int resource;
    const char* what;
  } kinds[] = {{RLIMIT_FSIZE, "file size"}, {RLIMIT_AS, "address space"}, {RLIMIT_DATA, "data"}};
  std::vector<std::string> set;
  for (const auto& k : kinds) {
    rlimit l{};
    if (::getrlimit(k.resource, &l) == 0 && l.rlim_cur != RLIM_INFINITY)
      set.push_back(std::string(k.what) + " at most " + std::to_string(l.rlim_cur) + " bytes");
  }
  return set;
}

// A size in K, as the runtime's variables give one.
std::string kilo(long long bytes) { return std::to_string(bytes >> 10) + "K"; }

// The surroundings in which a check of the run's own probe last passed in
// this process.
struct PassedIn {
  bool known = false;
  RuntimeSurroundings surroundings;
};
PassedIn passedIn;

}  // namespace

void removeLeftRegistration() { removeRegistration(::getpid(), true); }

void probeRuntimeForRun(RuntimeProbeAnswer& answer) {
  // Its threads sleep between its loops, as a run's do on a busy machine.
  if (kmp_set_blocktime) kmp_set_blocktime(0);
  // Every team whole, as the run forms its own (results/teamroom.h): a
  // runtime that sizes teams by the machine's load would otherwise run the
  // check on fewer threads while the machine is busy, and pass a stack the
  // run's threads then overrun.
  omp_set_dynamic(0);
  const int team = threadsThatCanRun(threadsTheRunMayHave());
  omp_set_num_threads(team);
  volatile int sum = 0;
  // The team started, with a loop of the kind that writes the reports.
#pragma omp parallel num_threads(team)
  {
    noteStack(answer);
#pragma omp for schedule(dynamic)
    for (int i = 0; i < team; ++i) underReportLock([&] { sum = sum + i; });
  }
  // Smaller teams, then the whole team again in a loop over the piles' kind:
  // the runtime keeps its team and resizes it. Never more threads than have
  // room, where the runtime would end the process.
  for (const int size : {1, std::min(2, team)}) {
#pragma omp parallel num_threads(size)
    noteStack(answer);
  }
#pragma omp parallel for schedule(static) num_threads(team)
  for (int i = 0; i < team; ++i) noteStack(answer);
  // The runtime's end, as at the end of the process.
  omp_pause_resource_all(omp_pause_hard);
  answer.finished = 1;
}

std::string RuntimeCheck::how() const {
  switch (end) {
    case End::Passed:
      return "passed";
    case End::Refused:
      return problem.variable + "=\"" + problem.value + "\" " + problem.why;
    case End::Signal: {
      const char* name = ::sigdescr_np(code);
      return "ended by signal " + std::to_string(code) + (name ? std::string(" (") + name + ")" : "");
    }
    case End::Exit:
      return "ended with exit status " + std::to_string(code);
    case End::Unfinished:
      return "ended before it was done";
    case End::Unanswered: {
      char s[32];
      std::snprintf(s, sizeof s, "%g", bound);
      return std::string("did not come back within ") + s + " s, and was ended";
    }
    case End::SmallStack:
      return "found a loop thread with " + kilo(room) + " of its stack of " + kilo(stack) +
             " left; the engine's loops need " + kilo(MIN_THREAD_ROOM) + " (a stack of 1M or more)";
    case End::NotStarted:
      return std::string("could not be started: ") + std::strerror(code);
    case End::Stopped:
      return "was stopped";
  }
  return {};
}

RuntimeCheck checkRuntime(const std::function<bool()>& stop, RuntimeProbe probe, double bound) {
  RuntimeCheck check;
  check.variables = runtimeVariablesSet(environ);
  check.problem = runtimeEnvProblem([](const char* n) { return std::getenv(n); });
  if (check.problem) {
    check.end = RuntimeCheck::End::Refused;
    return check;
  }
  if (stop()) {
    check.end = RuntimeCheck::End::Stopped;
    return check;
  }
  const bool runsOwn = probe == probeRuntimeForRun;
  RuntimeSurroundings here;
  if (runsOwn) {
    here = runtimeSurroundings();
    if (unlikeTheTests(here).empty() || (passedIn.known && passedIn.surroundings == here)) return check;
  }
  check.child = true;
  const auto notStarted = [&](int error) {
    check.end = RuntimeCheck::End::NotStarted;
    check.code = error;
    return check;
  };
  void* shared = ::mmap(nullptr, sizeof(RuntimeProbeAnswer), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return notStarted(errno);
  RuntimeProbeAnswer* answer = new (shared) RuntimeProbeAnswer{};
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    const int error = errno;
    ::munmap(shared, sizeof(RuntimeProbeAnswer));
    return notStarted(error);
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) runChild(out[1], parent, probe, answer, bound);
  const int forkError = errno;
  ::close(out[1]);
  if (pid < 0) {
    ::close(out[0]);
    ::munmap(shared, sizeof(RuntimeProbeAnswer));
    return notStarted(forkError);
  }
  ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);

  const auto t0 = std::chrono::steady_clock::now();
  std::string text;
  siginfo_t info{};
  int seen = 0;
  for (;;) {
    pollfd pfd{out[0], POLLIN, 0};
    ::poll(&pfd, 1, SLICE_MS);
    // The end of its output is the end of the child.
    const bool closed = drain(out[0], text);
    seen = childEnded(pid, info, closed);
    if (seen != 0) break;
    const bool stopped = stop();
    if (stopped || since(t0) >= bound) {
      ::kill(pid, SIGKILL);
      release(pid, info, 0);
      ::close(out[0]);
      ::munmap(shared, sizeof(RuntimeProbeAnswer));
      check.end = stopped ? RuntimeCheck::End::Stopped : RuntimeCheck::End::Unanswered;
      check.bound = bound;
      check.said = saidLines(text);
      check.limits = limitsSet();
      return check;
    }
  }
  const bool known = release(pid, info, seen);
  drain(out[0], text);
  ::close(out[0]);
  check.said = saidLines(text);
  const RuntimeProbeAnswer got = *answer;
  ::munmap(shared, sizeof(RuntimeProbeAnswer));

  // A child whose end the caller took keeps only its answer to speak for it.
  if (known && (info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED)) {
    check.end = RuntimeCheck::End::Signal;
    check.code = info.si_status;
  } else if (known && info.si_code == CLD_EXITED && info.si_status != 0) {
    check.end = RuntimeCheck::End::Exit;
    check.code = info.si_status;
  } else if (got.finished != 1) {
    check.end = RuntimeCheck::End::Unfinished;
  } else if (got.leastRoom >= 0 && got.leastRoom < MIN_THREAD_ROOM) {
    check.end = RuntimeCheck::End::SmallStack;
    check.room = got.leastRoom;
    check.stack = got.itsStack;
  }
  if (!check.passed()) check.limits = limitsSet();
  if (check.passed() && runsOwn) passedIn = {true, here};
  return check;
}

std::vector<std::string> wrapped(const std::vector<std::string>& words, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::string& w : words) {
    if (!line.empty() && line.size() + 1 + w.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + w;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace drelm
