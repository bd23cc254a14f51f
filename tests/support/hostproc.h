// The command-line host started as a child process, for the tests that run
// it whole and watch it from outside (signals, file-size caps, two at once).
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/runtimevars.h"

extern char** environ;

namespace drelm::test {

// The test's environment without its runtime variables, with EXTRA entries
// after it, as execve takes it: the pointers point into ENTRIES.
inline std::vector<char*> hostEnvironment(std::vector<std::string>& entries,
                                          const std::vector<std::string>& extra = {}) {
  entries.clear();
  for (char** v = environ; *v; ++v)
    if (!runtimeEntry(*v)) entries.emplace_back(*v);
  entries.insert(entries.end(), extra.begin(), extra.end());
  std::vector<char*> envp;
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  return envp;
}

// TEXT in double quotes, for a shell (a test's paths hold no quote).
inline std::string quoted(const std::string& text) {
  std::string q = "\"";
  q.append(text).append("\"");
  return q;
}

// The names of the test's own runtime variables, for a shell's unset.
inline std::string runtimeNamesOfTest() {
  std::string names;
  for (char** v = environ; *v; ++v)
    if (runtimeEntry(*v)) {
      const std::string entry(*v);
      names.append(" ").append(entry, 0, entry.find('='));
    }
  return names;
}

// The host with the arguments ARGS, without the test's runtime variables;
// its standard output and error go to OUT and ERR. FSIZE > 0 caps the size
// of every file it writes, the signal of a
// write beyond the cap left as the shell leaves it: the host itself ignores
// it, so that such writes fail rather than end the process. THREADS > 0 sets
// the host's OpenMP thread count (several runs at once on a busy machine).
// CPUS, when given, are the processors the host may run on, set in the child
// itself (an OpenMP runtime already started in the parent gives a forked
// child its own mask back). EXTRA_ENV ("NAME=value") is set for it too.
// Returns the child's pid, -1 when it cannot fork.
inline pid_t forkHostWith(std::vector<std::string> args, const std::filesystem::path& out,
                          const std::filesystem::path& err, rlim_t fsize = 0, int threads = 0,
                          const cpu_set_t* cpus = nullptr, std::vector<std::string> extraEnv = {}) {
  const std::string o = out.string(), e = err.string();
  args.insert(args.begin(), DRELM_HOST_BIN);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  if (threads > 0) extraEnv.push_back("OMP_NUM_THREADS=" + std::to_string(threads));
  const std::vector<char*> envp = hostEnvironment(env, extraEnv);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fo = open(o.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int fe = open(e.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fo, STDOUT_FILENO);
    dup2(fe, STDERR_FILENO);
    if (cpus != nullptr && sched_setaffinity(0, sizeof *cpus, cpus) != 0) _exit(126);
    if (fsize > 0) {
      signal(SIGXFSZ, SIG_DFL);
      const rlimit lim{fsize, fsize};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// The host on INPUT with its files in DIR, as forkHostWith.
inline pid_t forkHost(const std::filesystem::path& input, const std::filesystem::path& dir,
                      const std::filesystem::path& out, const std::filesystem::path& err, rlim_t fsize = 0,
                      int threads = 0, const cpu_set_t* cpus = nullptr) {
  return forkHostWith({input.string(), "--out", dir.string()}, out, err, fsize, threads, cpus);
}

// How a bounded run of the host ended.
struct Bounded {
  int exit = -1;      // its exit status; -1 when it did not exit
  bool hung = false;  // still running at the bound, and killed
  double seconds = 0;
  double cpuSeconds = 0;  // the processor time the child used, all its threads
  double peakMiB = 0;     // the most memory the child held at once
};

// Waits for the child PID for at most LIMIT seconds, sending it SIGTERM once
// TERM_AFTER seconds have passed when that is above 0. A child still running
// at the bound is killed: a run that hangs fails its test instead of holding
// it.
inline Bounded waitBounded(pid_t pid, double limit, double termAfter = 0) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point t0 = Clock::now();
  const auto since = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
  Bounded b;
  int st = 0;
  bool termed = false;
  rusage ru{};
  for (;;) {
    const pid_t got = wait4(pid, &st, WNOHANG, &ru);
    if (got == pid || got < 0) break;
    if (termAfter > 0 && !termed && since() >= termAfter) termed = kill(pid, SIGTERM) == 0;
    if (since() > limit) {
      b.hung = true;
      kill(pid, SIGKILL);
      wait4(pid, &st, 0, &ru);
      break;
    }
    usleep(10000);
  }
  b.seconds = since();
  b.cpuSeconds = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + 1e-6 * double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec);
  b.peakMiB = double(ru.ru_maxrss) / 1024;
  b.exit = !b.hung && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return b;
}

// How a whole run of the host ended: its exit status (-1 when it did not
// exit), standard output and standard error.
struct HostRun {
  int exit = -1;
  std::string out, err;

  // Standard error line by line.
  std::vector<std::string> errLines() const {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < err.size()) {
      const std::size_t end = err.find('\n', at);
      lines.push_back(err.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end == std::string::npos ? err.size() : end + 1;
    }
    return lines;
  }
};

// The host with the arguments ARGS run to its end, its standard output and
// error kept apart (in files of the temporary directory, removed after);
// FSIZE as forkHostWith.
inline HostRun runHost(const std::vector<std::string>& args, rlim_t fsize = 0) {
  static int runs = 0;
  const std::filesystem::path stem =
      std::filesystem::temp_directory_path() /
      ("drelm-host-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
  const std::filesystem::path out = stem.string() + ".out", err = stem.string() + ".err";
  HostRun r;
  const pid_t pid = forkHostWith(args, out, err, fsize);
  int st = 0;
  if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st)) r.exit = WEXITSTATUS(st);
  const auto slurp = [](const std::filesystem::path& p) {
    std::string text;
    if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
      char buf[4096];
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
      std::fclose(f);
    }
    std::error_code ec;
    std::filesystem::remove(p, ec);
    return text;
  };
  r.out = slurp(out);
  r.err = slurp(err);
  return r;
}

}  // namespace drelm::test
