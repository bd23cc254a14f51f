#include "model/fileio.h"
#include "model/fileread.h"
#include "model/newrecord.h"
#include "model/rundir.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <map>
#include <string>
#include <utility>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace drelm::io {
namespace {

// Reports are written through buffers large enough that a report of many
// megabytes goes out in few writes, and small enough to come from the heap
// rather than from fresh pages of their own (a run opens some twenty files).
constexpr std::size_t WRITE_BUFFER = std::size_t{64} << 10;
constexpr std::size_t READ_BUFFER = std::size_t{64} << 10;

struct UnitState {
  std::FILE* f = nullptr;
  // Owned by the unit and freed when it closes; never freed while its file
  // is open, also not at process exit, when the C library flushes the files
  // still open after the static objects are gone.
  char* buffer = nullptr;
  std::string name;
  bool unformatted = false;
  bool readOnly = false;
  bool work = false;  // a work file: its size and time are kept when it closes
  bool stream = false;  // a report on a pipe, a socket or a character device
  // The file's identity, taken once at the open: a run opens its progress,
  // stop and warning files again at every iteration.
  dev_t dev = 0;
  ino_t ino = 0;
  // Held output waits here for commit().
  bool held = false;
  std::string kept;
  // A record of a Replace unit on a regular file: the new file, renamed
  // over `name` when the unit closes.
  std::string replaceFrom;
  // A new file opened by openPending, beside `name` until place() puts it
  // there; closed before, it is removed and `name` keeps what it had.
  std::string pending;
};

UnitState units[MAXUNIT + 1];

// The capture of this thread, if any.
thread_local Capture* capturing = nullptr;

// The work files this run wrote and closed, by identity, with their sizes
// and times of last change: only such a file, as it was closed, is read back.
// Opens and closes run on the driver's thread.
struct Closed {
  off_t size;
  timespec changed;
  bool operator==(const Closed& o) const {
    return size == o.size && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};
std::map<std::pair<dev_t, ino_t>, Closed> workFiles;

std::mutex failureLock;
Failure firstFailure;
std::atomic<bool> anyFailure{false};

UnitState* live(int unit) {
  if (unit < 0 || unit > MAXUNIT) return nullptr;
  UnitState& u = units[unit];
  return u.f ? &u : nullptr;
}

UnitState* writable(int unit) {
  UnitState* u = live(unit);
  return (u && !u->readOnly) ? u : nullptr;
}

// Sends out the buffer of an output unit and looks at its error state; a
// failure is remembered.
void settle(int unit, const UnitState& u) {
  if (std::fflush(u.f) != 0 || std::ferror(u.f)) fail(unit, u.name, false);
}

// The unit other than `self` that holds the file at `path`, or -1. A file is
// connected to one unit at a time: a second connection could empty an input
// file that is being read, or read back a report while it grows.
int holderOf(const std::string& path, int self) {
  struct stat st {};
  if (statInRun(path, st) != 0) return -1;
  for (int k = 0; k <= MAXUNIT; ++k) {
    if (k == self || !units[k].f) continue;
    if (units[k].dev == st.st_dev && units[k].ino == st.st_ino) return k;
  }
  return -1;
}

}  // namespace

int createOwnFile(const std::string& path) {
  // A link in the file's place (symbolic or hard) is replaced, never written
  // through: its target keeps its content. A device, a pipe or a directory
  // there is left alone, and fails the open.
  std::string temp;
  const int fd = createNewFor(path, temp);
  if (fd < 0) return -1;
  if (putInPlace(temp, path)) return fd;
  ::close(fd);
  return -1;
}

namespace {

// A new file for PATH, of the run's own: put in its place at once, or, with
// PENDING, left beside it (PENDING gets its path).
int newFileFor(const std::string& path, std::string* pending) {
  if (!pending) return createOwnFile(path);
  return createNewFor(path, *pending);
}

// Opens a file that must be a regular one: an input, or a work file. The
// open never waits (a pipe with no writer) and never follows a link for a
// work file; whatever is not a regular file is refused, and a work file read
// back must be the file this run wrote, as it was when closed. A work file
// is a new file (left beside its name with PENDING).
std::FILE* openRegular(const std::string& path, Access access, std::string* pending = nullptr) {
  int flags = O_CLOEXEC | O_NONBLOCK;
  if (access == Access::Read) flags |= O_RDONLY;
  if (access == Access::ReadBack) flags |= O_RDONLY | O_NOFOLLOW;
  const int fd = access == Access::Work ? newFileFor(path, pending) : openInRun(path, flags, 0666);
  if (fd < 0) return nullptr;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && access == Access::ReadBack) {
    const auto w = workFiles.find({st.st_dev, st.st_ino});
    ok = w != workFiles.end() && w->second == Closed{st.st_size, st.st_mtim};
  }
  if (ok) ok = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  std::FILE* f = ok ? ::fdopen(fd, access == Access::Work ? "w+b" : "rb") : nullptr;
  if (!f) {
    ::close(fd);
    if (pending && !pending->empty()) unlinkInRun(*pending);
  }
  return f;
}

std::atomic<bool (*)()> pipeGiveUp{nullptr};

// Set once a record of a Replace unit was given up for a stop request: the
// run has taken the stop, and ends stopped.
std::atomic<bool> recordStopTaken{false};

// write() that never raises SIGPIPE in the caller's process: the signal is
// held back on this thread and, when this write raised it, taken back. A
// pipe whose reader has gone is a failed file, not the end of the process.
ssize_t writeWithoutSigpipe(int fd, const char* data, std::size_t bytes) {
  sigset_t pipeOnly, old, pending;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &old);
  const bool alreadyPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
  const ssize_t n = ::write(fd, data, bytes);
  const int err = errno;
  if (n < 0 && err == EPIPE && !alreadyPending) {
    const timespec now{0, 0};
    sigtimedwait(&pipeOnly, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return n;
}

// A report on a pipe (or a socket): written without blocking, waiting for
// room in short slices so that a reader that takes nothing cannot hold the
// run past a stop request. Once failed, every later write fails at once, so
// that the closing step's lines do not wait again.
struct PipeSink {
  int fd;
  bool failed = false;
};

constexpr std::int64_t PIPE_WAIT_MS = 200;

std::int64_t nowMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000;
}

// When the stop file was last looked at while a pipe was full. Kept across
// writes and pipes: a reader that frees a little room now and then still
// lets the run look at least every PIPE_WAIT_MS of waiting.
std::atomic<std::int64_t> lastStopLook{0};

// One slice of waiting for a reader that takes nothing: the stop request is
// looked at once PIPE_WAIT_MS of waiting have passed since it last was, then
// the wait goes on for WHAT (null: for the time only) at most until the next
// look and at most SLICE_MS. True when a stop request gives the wait up.
bool waitSlice(pollfd* what, std::int64_t sliceMs) {
  bool (*giveUp)() = pipeGiveUp.load();
  std::int64_t since = nowMs() - lastStopLook.load();
  if (since >= PIPE_WAIT_MS && giveUp) {
    lastStopLook.store(nowMs());
    if (giveUp()) return true;
    since = 0;
  }
  const std::int64_t ms = std::clamp<std::int64_t>(std::min(sliceMs, PIPE_WAIT_MS - since), 1, PIPE_WAIT_MS);
  ::poll(what, what ? 1 : 0, static_cast<int>(ms));
  return false;
}

// How a write to a pipe ended.
enum class Sent { Whole, Stopped, Failed };

// Writes BYTES of DATA to the pipe FD, waiting in slices for room while its
// reader takes nothing; DONE gets how much went out. Stopped: a stop request
// gave the wait up (with NO_WAIT, a full pipe is given up at once).
Sent pipeSend(int fd, const char* data, std::size_t bytes, std::size_t& done, bool noWait = false) {
  for (done = 0; done < bytes;) {
    const ssize_t n = writeWithoutSigpipe(fd, data + done, bytes - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd room{fd, POLLOUT, 0};
      if (noWait || waitSlice(&room, PIPE_WAIT_MS)) return Sent::Stopped;
    } else if (!(n < 0 && errno == EINTR)) {
      return Sent::Failed;
    }
  }
  return Sent::Whole;
}

// A report's writes: one given up, for a stop request too, fails the report.
ssize_t pipeWrite(void* cookie, const char* data, std::size_t bytes) {
  PipeSink& p = *static_cast<PipeSink*>(cookie);
  std::size_t done = 0;
  if (!p.failed && pipeSend(p.fd, data, bytes, done) != Sent::Whole) p.failed = true;
  if (!p.failed) return static_cast<ssize_t>(bytes);
  // Nothing written: the stream marks its error.
  errno = EPIPE;
  return 0;
}

int pipeClose(void* cookie) {
  PipeSink* p = static_cast<PipeSink*>(cookie);
  const int r = ::close(p->fd);
  const bool failed = p->failed;
  delete p;
  return failed ? -1 : r;
}

// The pipe, socket or terminal that a Replace unit writes its records to,
// kept open from its first record to the end of the run: a pipe closed and
// opened again between records would give its reader an end of file.
struct KeptStream {
  PipeSink* sink = nullptr;
  dev_t dev = 0;
  ino_t ino = 0;
  int unit = -1;
  std::string name;
};
KeptStream keptStream;

// Closes the kept stream; a close that fails is the unit's failure.
void dropKeptStream() {
  if (keptStream.sink && pipeClose(keptStream.sink) != 0) fail(keptStream.unit, keptStream.name, false);
  keptStream = KeptStream{};
}

// One record of a Replace unit on a kept stream: gathered while the unit is
// open and sent in one write when it closes, so that a record of up to a
// pipe's atomic size reaches the reader whole. Without a stream, the record
// is dropped: its connection was given up for a stop request.
struct RecordSink {
  PipeSink* stream;
  std::string text;
};

ssize_t recordWrite(void* cookie, const char* data, std::size_t bytes) {
  static_cast<RecordSink*>(cookie)->text.append(data, bytes);
  return static_cast<ssize_t>(bytes);
}

// Sends one record to the stream P. A record that a stop request gives up
// before any of it went out is dropped, not failed: the reader keeps whole
// records, and the run, which has taken the stop, ends stopped. After that
// no record waits for room. A record cut, or a reader gone, fails the stream.
bool sendRecord(PipeSink& p, const std::string& text) {
  if (p.failed) return false;
  std::size_t done = 0;
  const Sent sent = pipeSend(p.fd, text.data(), text.size(), done, recordStopTaken.load());
  if (sent == Sent::Whole) return true;
  if (sent == Sent::Stopped && done == 0) {
    recordStopTaken.store(true);
    return true;
  }
  p.failed = true;
  return false;
}

int recordClose(void* cookie) {
  RecordSink* r = static_cast<RecordSink*>(cookie);
  const bool ok = r->text.empty() || !r->stream || sendRecord(*r->stream, r->text);
  delete r;
  return ok ? 0 : -1;
}

// A listener that has no room for one more connection is asked again this
// often.
constexpr std::int64_t CONNECT_RETRY_MS = 20;

// Connects to the listening Unix socket found at PATH as SEEN, through a
// link there only when FOLLOW: the socket is reached through a descriptor
// of the very file found, so that a file put in its place meanwhile is not
// taken (and a path of any length can be reached). A listener whose queue
// is full is asked again until it takes the connection or a stop request
// gives it up (STOPPED set; once a stop is taken, at once). The connection
// never blocks a write. -1 when it cannot be made.
int connectSocket(const std::string& path, const struct stat& seen, bool& stopped, bool follow = false) {
  const int at = openInRun(path, O_PATH | (follow ? 0 : O_NOFOLLOW) | O_CLOEXEC);
  if (at < 0) return -1;
  struct stat st {};
  const bool same = ::fstat(at, &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == seen.st_dev &&
                    st.st_ino == seen.st_ino;
  int fd = same ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0) : -1;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string via = "/proc/self/fd/" + std::to_string(at);
  std::memcpy(addr.sun_path, via.c_str(), via.size() + 1);
  while (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN) {
      if (!recordStopTaken.load() && !waitSlice(nullptr, CONNECT_RETRY_MS)) continue;
      stopped = true;
    }
    ::close(fd);
    fd = -1;
  }
  ::close(at);
  return fd;
}

}  // namespace

bool isStream(const struct stat& st) {
  return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode);
}

namespace {

// Opens the stream a Replace unit keeps for its records, on the pipe, socket
// or terminal found at PATH as ST (ST then gets the identity kept), unless
// it is open already. False when it cannot be opened (a pipe without a
// reader, a socket nobody listens on); a connection given up for a stop
// request is none, and no failure: the stop is taken, and records dropped.
bool keepStream(int unit, const std::string& path, struct stat& st) {
  if (keptStream.sink && keptStream.dev == st.st_dev && keptStream.ino == st.st_ino) return true;
  dropKeptStream();
  // A socket is connected to, as a reader listening there expects; the
  // identity kept is then the one of the file found at PATH.
  const bool socket = S_ISSOCK(st.st_mode);
  bool stopped = false;
  const int fd =
      socket ? connectSocket(path, st, stopped) : openInRun(path, O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  // A connection given up for a stop request: the record is dropped (it has
  // no stream), as one given up on a full pipe is.
  if (fd < 0 && stopped) recordStopTaken.store(true);
  if (fd < 0) return stopped;
  if (!socket && (::fstat(fd, &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
    ::close(fd);
    return false;
  }
  keptStream = {new PipeSink{fd}, st.st_dev, st.st_ino, unit, path};
  return true;
}

// Opens a record of a Replace unit: on a pipe, a socket or a terminal named
// directly (not through a link), the stream kept open for the run; else a
// new regular file beside PATH, to be renamed over it at the close. ST gets
// the identity of the file written.
std::FILE* openReplace(int unit, const std::string& path, struct stat& st, std::string& replaceFrom) {
  if (lstatInRun(path, st) == 0 && isStream(st)) {
    if (!keepStream(unit, path, st)) return nullptr;
    cookie_io_functions_t io{};
    io.write = recordWrite;
    io.close = recordClose;
    RecordSink* r = new RecordSink{keptStream.sink, {}};
    std::FILE* f = ::fopencookie(r, "wb", io);
    if (!f) delete r;
    return f;
  }
  const std::size_t slash = path.rfind('/');
  std::string temp;
  const int fd = createNewBeside(slash == std::string::npos ? std::string() : path.substr(0, slash + 1), temp);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fstat(fd, &st) == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!f) {
    ::close(fd);
    unlinkInRun(temp);
    return nullptr;
  }
  replaceFrom = temp;
  return f;
}

// Opens the pipe, socket or character device a report goes to, never waiting. A pipe
// is opened write-only: with no reader it fails here (ENXIO) instead of
// holding the run, and once its reader has gone its writes fail; a read end
// of our own would keep it open for ever. A socket nobody listens on fails
// here too. The open neither creates nor
// empties anything: a regular file put in the device's place meanwhile is
// left as it is and fails the open. ST gets the file's identity.
std::FILE* openStream(const std::string& path, struct stat& st) {
  const bool found = statInRun(path, st) == 0;
  const bool onPipe = found && S_ISFIFO(st.st_mode);
  // A listening socket is connected to, as its listener expects: one
  // connection for the report.
  bool stopped = false;
  const bool onSocket = found && S_ISSOCK(st.st_mode);
  const struct stat seen = st;
  const int fd = onSocket ? connectSocket(path, st, stopped, true)
                          : openInRun(path, (onPipe ? O_WRONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  std::FILE* f = nullptr;
  const bool opened = ::fstat(fd, &st) == 0 && isStream(st);
  // A connection's own identity is the socket's, not the file's it was made
  // through: the unit keeps the file's, so that a later open of the same
  // report finds it connected and makes no second connection.
  if (onSocket && opened) st = seen;
  if (!opened) {
    // A file without an identity cannot be told from the run's others; a
    // file put in the stream's place meanwhile is left as it is.
  } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    cookie_io_functions_t io{};
    io.write = pipeWrite;
    io.close = pipeClose;
    PipeSink* sink = new PipeSink{fd};
    f = ::fopencookie(sink, "wb", io);
    if (f) return f;
    delete sink;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0) {
    f = ::fdopen(fd, "w+b");
  }
  if (!f) ::close(fd);
  return f;
}

// Opens a report: on the pipe, socket or character device in its place (or
// that a link there leads to), else as a new file of the run (left beside
// its name with PENDING). ST gets the file's identity.
std::FILE* openReport(const std::string& path, struct stat& st, std::string* pending) {
  if (streamInPlace(path)) return openStream(path, st);
  const int fd = newFileFor(path, pending);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fstat(fd, &st) == 0 ? ::fdopen(fd, "w+b") : nullptr;
  if (!f) {
    ::close(fd);
    if (pending) unlinkInRun(*pending);
  }
  return f;
}

}  // namespace

void whileWaitingForPipe(bool (*giveUp)()) { pipeGiveUp.store(giveUp); }

bool stopTaken() { return recordStopTaken.load(); }

void takeStop() { recordStopTaken.store(true); }

bool streamInPlace(const std::string& path) {
  struct stat st {};
  if (lstatInRun(path, st) != 0) return false;
  if (isStream(st)) return true;
  return S_ISLNK(st.st_mode) && statInRun(path, st) == 0 && isStream(st);
}

namespace {

// Whether UNIT is a report connected to the stream that PATH leads to now.
bool onStreamOf(int unit, const std::string& path) {
  const UnitState& u = units[unit];
  struct stat st {};
  return u.f && u.stream && statInRun(path, st) == 0 && isStream(st) && st.st_dev == u.dev && st.st_ino == u.ino;
}

bool openUnit(int unit, const std::string& name, Access access, bool unformatted, bool pendingMode) {
  if (unit < 0 || unit > MAXUNIT) return false;
  // Trailing blanks of a name from the names file are not part of the name.
  std::string path = name;
  while (!path.empty() && (path.back() == ' ' || path.back() == '\0')) path.pop_back();
  // A report's stream is opened once for the run (the start opens every
  // one, so that a pipe without a reader refuses it): an open of its unit
  // goes on writing there, as its reader would take a close for the end.
  if (access == Access::Write && !path.empty() && onStreamOf(unit, path)) return true;
  CLOSE(unit);
  if (path.empty()) return false;
  if (holderOf(path, unit) >= 0) return false;
  struct stat st {};
  std::string replaceFrom, pending;
  std::string* beside = pendingMode ? &pending : nullptr;
  std::FILE* f = access == Access::Write     ? openReport(path, st, beside)
                 : access == Access::Replace ? openReplace(unit, path, st, replaceFrom)
                                             : openRegular(path, access, beside);
  if (!f) return false;
  UnitState& u = units[unit];
  u.replaceFrom = replaceFrom;
  u.pending = pending;
  const bool input = access == Access::Read || access == Access::ReadBack;
  const std::size_t size = input ? READ_BUFFER : WRITE_BUFFER;
  u.buffer = static_cast<char*>(std::malloc(size));
  if (u.buffer) std::setvbuf(f, u.buffer, _IOFBF, size);
  if (access == Access::Write || access == Access::Replace || ::fstat(::fileno(f), &st) == 0) {
    u.dev = st.st_dev;
    u.ino = st.st_ino;
  }
  u.f = f;
  u.name = path;
  u.unformatted = unformatted;
  u.readOnly = input;
  u.work = access == Access::Work;
  u.stream = access == Access::Write && isStream(st);
  // Being written again: not to be read back until closed.
  if (u.work) workFiles.erase({u.dev, u.ino});
  return true;
}

// Closes a unit whose new file was never put in place, and removes that
// file: the name keeps what it had.
void dropPending(UnitState& u) {
  std::fclose(u.f);
  unlinkInRun(u.pending);
  std::free(u.buffer);
  u = UnitState{};
}

// Set by holdNewFiles: new files wait beside their names.
bool newFilesHeld = false;

}  // namespace

void holdNewFiles(bool hold) { newFilesHeld = hold; }

bool OPEN(int unit, const std::string& name, Access access, bool unformatted) {
  return openUnit(unit, name, access, unformatted,
                  newFilesHeld && (access == Access::Write || access == Access::Work));
}

bool openPending(int unit, const std::string& name, Access access, bool unformatted) {
  return openUnit(unit, name, access, unformatted, access == Access::Write || access == Access::Work);
}

bool pending(int unit) {
  const UnitState* u = live(unit);
  return u && !u->pending.empty();
}

bool place(int unit) {
  UnitState* u = writable(unit);
  if (!u) return false;
  if (u->pending.empty()) return true;
  // Only whole: a file whose writes failed is not put in place.
  settle(unit, *u);
  const bool whole = !std::ferror(u->f);
  if (whole && putInPlace(u->pending, u->name)) {
    u->pending.clear();
    return true;
  }
  // A write that failed is remembered already; a file that cannot be put in
  // its place is one that cannot be opened.
  if (whole) fail(unit, u->name, true);
  dropPending(*u);
  return false;
}

bool placeTogether(std::initializer_list<int> together) {
  std::vector<Move> moves;
  bool whole = true;
  for (int unit : together) {
    UnitState* u = writable(unit);
    if (!u || u->pending.empty()) continue;
    settle(unit, *u);
    whole = whole && !std::ferror(u->f);
    moves.push_back({u->pending, u->name});
  }
  if (whole && putTogether(moves)) {
    for (int unit : together)
      if (UnitState* u = writable(unit)) u->pending.clear();
    return true;
  }
  // A write that failed is remembered already; files that cannot be put in
  // their places are ones that cannot be opened.
  for (int unit : together) {
    UnitState* u = writable(unit);
    if (!u || u->pending.empty()) continue;
    if (whole) fail(unit, u->name, true);
    dropPending(*u);
  }
  return false;
}

bool linkInPlace(const std::string& path) {
  struct stat st {};
  return lstatInRun(path, st) == 0 && (S_ISLNK(st.st_mode) || (!S_ISDIR(st.st_mode) && st.st_nlink != 1));
}

std::FILE* openWorkStream(const std::string& name) {
  // A solver's scratch is made when the solver starts: a link in its place
  // then is refused, as the start of a run refuses one in place of a work
  // file of the names file.
  if (linkInPlace(name)) return nullptr;
  return openRegular(name, Access::Work, nullptr);
}

bool openStreamNow(int unit, const std::string& name, Access access) {
  std::string path = name;
  while (!path.empty() && (path.back() == ' ' || path.back() == '\0')) path.pop_back();
  struct stat st {};
  if (access == Access::Replace)
    return lstatInRun(path, st) != 0 || !isStream(st) || keepStream(unit, path, st);
  return !streamInPlace(path) || OPEN(unit, path, Access::Write);
}

bool openChecked(int unit, const std::string& name, Access access, bool unformatted) {
  if (OPEN(unit, name, access, unformatted)) return true;
  std::string path = name;
  while (!path.empty() && (path.back() == ' ' || path.back() == '\0')) path.pop_back();
  fail(unit, path, true);
  return false;
}

void CLOSE(int unit) {
  UnitState* u = live(unit);
  if (!u) return;
  if (!u->pending.empty()) return dropPending(*u);
  if (!u->readOnly) settle(unit, *u);
  struct stat st {};
  if (u->work && ::fstat(::fileno(u->f), &st) == 0) workFiles[{st.st_dev, st.st_ino}] = {st.st_size, st.st_mtim};
  const bool sound = !std::ferror(u->f);
  bool closed = std::fclose(u->f) == 0;
  if (!u->replaceFrom.empty()) {
    // The record is whole: it takes the place of the one before.
    closed = closed && sound && renameInRun(u->replaceFrom, u->name) == 0;
    if (!closed) unlinkInRun(u->replaceFrom);
  }
  if (!closed && !u->readOnly) fail(unit, u->name, false);
  std::free(u->buffer);
  *u = UnitState{};
}

void CLOSEALL() {
  newFilesHeld = false;
  for (int k = 0; k <= MAXUNIT; ++k) CLOSE(k);
  dropKeptStream();
}

void endKeptStreams() { dropKeptStream(); }

bool connected(int unit) { return live(unit) != nullptr; }

void FLUSH(int unit) {
  if (capturing) return;
  if (UnitState* u = writable(unit)) settle(unit, *u);
}

void REWIND(int unit) {
  if (UnitState* u = live(unit)) {
    // Rewinding clears the error state: it is looked at first.
    if (!u->readOnly) settle(unit, *u);
    std::rewind(u->f);
  }
}

namespace {

void emit(UnitState& u, const void* data, std::size_t bytes) {
  if (u.held) u.kept.append(static_cast<const char*>(data), bytes);
  else std::fwrite(data, 1, bytes, u.f);
}

}  // namespace

void put(int unit, std::string_view text) {
  if (capturing) return capturing->keep(unit, text);
  if (UnitState* u = writable(unit)) emit(*u, text.data(), text.size());
}

void put(int unit, char c) {
  if (capturing) return capturing->keep(unit, std::string_view(&c, 1));
  if (UnitState* u = writable(unit)) {
    if (u->held) u->kept.push_back(c);
    else std::fputc(c, u->f);
  }
}

void endRecord(int unit) { put(unit, '\n'); }

void line(int unit, std::string_view text) {
  if (capturing) {
    capturing->keep(unit, " ");
    capturing->keep(unit, text);
    capturing->keep(unit, "\n");
    return;
  }
  if (UnitState* u = writable(unit)) {
    emit(*u, " ", 1);
    emit(*u, text.data(), text.size());
    emit(*u, "\n", 1);
  }
}

namespace {

// The check of a long line on this thread, if any (LongLineCheck).
thread_local bool (*longLineGiveUp)() = nullptr;
constexpr std::size_t LONG_LINE_STEP = std::size_t{1} << 20;

}  // namespace

LongLineCheck::LongLineCheck(bool (*giveUp)()) : before_(longLineGiveUp) { longLineGiveUp = giveUp; }

LongLineCheck::~LongLineCheck() { longLineGiveUp = before_; }

bool readLine(int unit, std::string& text) {
  text.clear();
  UnitState* u = live(unit);
  if (!u) return false;
  int c = std::fgetc(u->f);
  if (c == EOF) return false;
  for (std::size_t length = 1; c != EOF && c != '\n'; ++length) {
    if (text.size() < LINE_LIMIT) text.push_back(static_cast<char>(c));
    if (length % LONG_LINE_STEP == 0 && longLineGiveUp && longLineGiveUp()) return false;
    c = std::fgetc(u->f);
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return true;
}

bool slurp(int unit, std::string& text, std::size_t limit) {
  text.clear();
  UnitState* u = live(unit);
  if (!u) return false;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, u->f)) > 0) {
    if (n > limit - text.size()) return false;
    text.append(buf, n);
  }
  return !std::ferror(u->f);
}

bool readMore(int unit, std::string& out, std::size_t max) {
  UnitState* u = live(unit);
  if (!u) return false;
  const std::size_t had = out.size();
  out.resize(had + max);
  const std::size_t n = std::fread(out.data() + had, 1, max, u->f);
  out.resize(had + n);
  return !std::ferror(u->f);
}

void writeRecord(int unit, const void* data, std::size_t bytes) {
  if (capturing) {
    std::string framed;
    frameRecord(framed, data, bytes);
    return capturing->keep(unit, framed);
  }
  UnitState* u = writable(unit);
  if (!u) return;
  const auto len = static_cast<std::uint32_t>(bytes);
  emit(*u, &len, sizeof len);
  emit(*u, data, bytes);
  emit(*u, &len, sizeof len);
}

void frameRecord(std::string& out, const void* data, std::size_t bytes) {
  const auto len = static_cast<std::uint32_t>(bytes);
  out.append(reinterpret_cast<const char*>(&len), sizeof len);
  out.append(static_cast<const char*>(data), bytes);
  out.append(reinterpret_cast<const char*>(&len), sizeof len);
}

bool readRecord(int unit, std::string& bytes) {
  bytes.clear();
  UnitState* u = live(unit);
  if (!u) return false;
  std::uint32_t head = 0, tail = 0;
  if (std::fread(&head, sizeof head, 1, u->f) != 1) return false;
  // A damaged length must not make us allocate more than the file holds.
  const long here = std::ftell(u->f);
  if (here < 0 || std::fseek(u->f, 0, SEEK_END) != 0) return false;
  const long end = std::ftell(u->f);
  if (end < 0 || std::fseek(u->f, here, SEEK_SET) != 0) return false;
  if (static_cast<unsigned long>(end - here) < head + std::uint64_t{sizeof tail}) return false;
  bytes.resize(head);
  if (head > 0 && std::fread(bytes.data(), 1, head, u->f) != head) return false;
  if (std::fread(&tail, sizeof tail, 1, u->f) != 1) return false;
  return head == tail;
}

Capture::~Capture() { stop(); }

void Capture::start() {
  if (active_) return;
  active_ = true;
  outer_ = capturing;
  capturing = this;
}

void Capture::stop() {
  if (!active_) return;
  active_ = false;
  capturing = outer_;
}

void Capture::keep(int unit, std::string_view text) {
  text_.append(text);
  if (pieces_.empty() || pieces_.back().unit != unit) pieces_.push_back({unit, 0});
  pieces_.back().end = text_.size();
}

void Capture::replay() {
  std::size_t begin = 0;
  for (const Piece& p : pieces_) {
    put(p.unit, std::string_view(text_).substr(begin, p.end - begin));
    begin = p.end;
  }
  discard();
}

void Capture::discard() {
  pieces_.clear();
  text_.clear();
}

std::string nameOf(int unit) {
  UnitState* u = live(unit);
  return u ? u->name : std::string();
}

bool writeFailed() {
  for (int k = 0; k <= MAXUNIT; ++k)
    if (units[k].f && !units[k].readOnly && std::ferror(units[k].f)) fail(k, units[k].name, false);
  return anyFailure.load(std::memory_order_acquire);
}

Failure failure() {
  std::lock_guard<std::mutex> hold(failureLock);
  return firstFailure;
}

void fail(int unit, const std::string& name, bool opening) {
  std::lock_guard<std::mutex> hold(failureLock);
  if (firstFailure.unit >= 0) return;
  firstFailure = {unit, name, opening};
  anyFailure.store(true, std::memory_order_release);
}

void clearFailure() {
  std::lock_guard<std::mutex> hold(failureLock);
  firstFailure = Failure{};
  anyFailure.store(false, std::memory_order_release);
  recordStopTaken.store(false);
}

bool flushAll() {
  for (int k = 0; k <= MAXUNIT; ++k)
    if (units[k].f && !units[k].readOnly) settle(k, units[k]);
  return !anyFailure.load(std::memory_order_acquire);
}

void hold(int unit) {
  if (UnitState* u = writable(unit)) u->held = true;
}

bool commit(int unit) {
  UnitState* u = writable(unit);
  if (!flushAll()) {
    if (u) u->kept.clear();
    return false;
  }
  if (!u) return true;
  std::fwrite(u->kept.data(), 1, u->kept.size(), u->f);
  u->kept.clear();
  settle(unit, *u);
  return !anyFailure.load(std::memory_order_acquire);
}

void forgetWorkFiles() { workFiles.clear(); }

}  // namespace drelm::io
