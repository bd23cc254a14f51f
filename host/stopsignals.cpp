#include "stopsignals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace drelm::host {

namespace {

// The main thread sleeps on this pipe: the end of the engine and Ctrl-C
// each write a byte into it, so the host wakes at once for either.
int wakeFd[2] = {-1, -1};

volatile std::sig_atomic_t interrupted = 0;
// Every stop signal, the same again too, is the one request: a supervisor
// that repeats SIGTERM, or a second Ctrl-C, still finds the run stopping
// within a second with its reports closed, never cut by the end of the
// process.
void onInterrupt(int) {
  interrupted = 1;
  wake();
}

// Ctrl-C, a termination request and a lost terminal all ask for a stop: the
// run ends at its next check with its reports closed and its final message.
const int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void catchStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = onInterrupt;
  sigemptyset(&sa.sa_mask);
  // Restarting is safe: no call of the host waits on a file for ever (its own
  // files and the engine's reports are opened without waiting).
  sa.sa_flags = SA_RESTART;
  for (int sig : STOP_SIGNALS) sigaction(sig, &sa, nullptr);
}

// The stop signals reach the main thread only: the engine's writes are
// never interrupted by them.
void blockStopSignals(int how) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : STOP_SIGNALS) sigaddset(&set, sig);
  pthread_sigmask(how, &set, nullptr);
}

bool stopSignalled() { return interrupted != 0; }

bool openWakePipe() { return pipe2(wakeFd, O_CLOEXEC | O_NONBLOCK) == 0; }

void wake() {
  const char c = 1;
  const int saved = errno;
  [[maybe_unused]] const ssize_t n = write(wakeFd[1], &c, 1);
  errno = saved;
}

void waitForWake(int ms) {
  pollfd pfd{wakeFd[0], POLLIN, 0};
  if (poll(&pfd, 1, ms) > 0) {
    char drain[64];
    while (read(wakeFd[0], drain, sizeof drain) > 0) {
    }
  }
}

}  // namespace drelm::host
