// Reports on named pipes: a pipe with no reader, or whose reader goes away
// or takes nothing, ends the run with 41 naming it, within seconds, also
// after a stop request; a reader that takes everything gets the report as a
// file would have it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/wholerun.h"
#include "support/hostproc.h"
#include "support/inputgen.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::readLines;
using test::ScratchDir;
using test::writeFile;

// The reader of a named pipe, open before the host starts so that the host's
// open finds it, with the pipe's room cut to one page so that a report soon
// fills it. It takes at most LIMIT bytes (none: it holds the pipe open and
// reads nothing) and then closes its end; it also closes when the writer has.
// With PACE_MS it takes one page at a time, that long apart: a slow reader.
class PipeReader {
 public:
  PipeReader(const fs::path& fifo, std::size_t limit, int paceMs = 0) : limit_(limit), paceMs_(paceMs) {
    fd_ = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(fd_, 0);
    fcntl(fd_, F_SETPIPE_SZ, 4096);
    thread_ = std::thread([this] { take(); });
  }
  ~PipeReader() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // Fills the pipe before the host starts: its first write waits for room.
  void fill(const fs::path& fifo) {
    const int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(w, 0);
    const std::string page(4096, '#');
    while (write(w, page.data(), page.size()) > 0) {
    }
    close(w);
  }
  // How much it has taken so far.
  std::size_t takenSoFar() const { return count_; }
  // What it took, once the writer has closed or the reader has its fill.
  std::string taken() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  void take() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done_ && std::chrono::steady_clock::now() < until && (limit_ == 0 || got_.size() < limit_)) {
      if (limit_ == 0) {
        usleep(50000);
        continue;
      }
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buf[8192];
      const std::size_t most = paceMs_ > 0 ? 4096 : sizeof buf;
      const ssize_t n = read(fd_, buf, std::min(most, limit_ - got_.size()));
      if (n > 0) got_.append(buf, static_cast<std::size_t>(n));
      count_ = got_.size();
      if (n == 0 && (p.revents & POLLHUP)) break;  // the writer closed its end
      if (paceMs_ > 0) usleep(static_cast<useconds_t>(paceMs_) * 1000);
    }
    close(fd_);
  }

  std::size_t limit_;
  int paceMs_ = 0;
  int fd_ = -1;
  std::string got_;
  std::atomic<std::size_t> count_{0};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

struct Ran {
  test::Bounded b;
  std::string out, err;
};

// The host on job.inp with its files in DIR, within a bound well under a
// minute; with STOP, SIGTERM once it has written its names file, and then a
// bound of 15 s: a stop request ends a run within seconds.
Ran runBounded(const fs::path& dir, bool stop = false) {
  const fs::path out = dir.string() + ".stdout", err = dir.string() + ".stderr";
  const pid_t pid = test::forkHost(fs::current_path() / "job.inp", dir, out, err);
  double bound = 40;
  if (stop) {
    for (int k = 0; k < 3000 && !fs::exists(dir / "Names.dat"); ++k) usleep(10000);
    usleep(200000);
    kill(pid, SIGTERM);
    bound = 15;
  }
  Ran r{test::waitBounded(pid, bound), "", ""};
  r.out = readFile(out);
  r.err = readFile(err);
  return r;
}

// The results report on a pipe that nobody reads as the run needs: the run
// ends with 41 naming it, at once or within seconds of the stop request,
// whatever the reader does, and never as complete.
TEST(ReportPipes, PipeThatIsNotReadEndsTheRunWith41NamingIt) {
  ScratchDir dir;
  writeFile("job.inp", test::wholerun::fixture("space_min.inp"));
  const struct {
    const char* what;
    bool reader;
    std::size_t limit;  // bytes the reader takes; 0 none
    bool stop;          // the pipe full from the start, and a stop request
    const char* how;
  } cases[] = {
      {"no reader", false, 0, false, "cannot open"},
      {"a reader that stops after 100 bytes", true, 100, false, "cannot write"},
      {"a reader that takes nothing, and a stop request", true, 0, true, "cannot write"},
  };
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path out = dir.path() / (std::string("o").append(std::to_string(k++)));
    fs::create_directories(out);
    ASSERT_EQ(mkfifo((out / "job.out").c_str(), 0644), 0);
    std::optional<PipeReader> reader;
    if (c.reader) reader.emplace(out / "job.out", c.limit);
    if (c.stop) reader->fill(out / "job.out");
    const Ran r = runBounded(out, c.stop);
    EXPECT_FALSE(r.b.hung) << r.out << r.err;
    EXPECT_EQ(r.b.exit, 41) << r.out << r.err;
    EXPECT_NE(r.err.find(std::string("drelm: ") + c.how + " " + (out / "job.out").string() + "\n"),
              std::string::npos)
        << r.err;
    const std::string upper = c.how == std::string("cannot write") ? "CANNOT WRITE FILE " : "CANNOT OPEN FILE ";
    EXPECT_NE(r.out.find("    * ERROR IN ANALYSIS *\n    " + upper + "job.out\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ANALYSIS COMPLETED"), std::string::npos) << r.out;
    EXPECT_NE(readFile(out / "job.log").find("     " + upper + "job.out\n"), std::string::npos);
  }
}

// The progress file on a pipe that nobody empties, and a stop request: the
// waiting progress record is given up, and the run ends stopped (4) within
// seconds, its reports closed, no file failed.
TEST(ReportPipes, AProgressPipeThatIsNotReadDoesNotFailAStop) {
  ScratchDir dir;
  writeFile("job.inp", test::wholerun::fixture("space_min.inp"));
  const fs::path out = dir.path() / "o";
  fs::create_directories(out);
  ASSERT_EQ(mkfifo((out / "job.progress").c_str(), 0644), 0);
  PipeReader reader(out / "job.progress", 0);
  reader.fill(out / "job.progress");
  const Ran r = runBounded(out, true);
  EXPECT_FALSE(r.b.hung);
  EXPECT_EQ(r.b.exit, 4) << r.out << r.err;
  EXPECT_EQ(r.err.find("cannot"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos) << r.out;
  EXPECT_NE(readFile(out / "job.out").find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos);
}

// A reader that takes a page every 150 ms, always freeing room before a
// wait of the run could time out: a stop still ends the run within about a
// second (the pipe given up, 41), and the tally counts the case the run was
// in as not finished.
TEST(ReportPipes, SlowReaderDoesNotHoldOffAStop) {
  ScratchDir dir;
  // One case of 100 piles: its tables, some 2 MB, go out in one piece.
  writeFile("job.inp", test::generatedSpaceInput(100, 1, 0));
  const fs::path out = dir.path() / "o";
  fs::create_directories(out);
  ASSERT_EQ(mkfifo((out / "job.out").c_str(), 0644), 0);
  PipeReader reader(out / "job.out", SIZE_MAX, 150);
  const pid_t pid = test::forkHost(dir.path() / "job.inp", out, "host.out", "host.err");
  // Well into the report: the run waits on the reader.
  for (int k = 0; k < 1000 && reader.takenSoFar() < 100000; ++k) usleep(20000);
  kill(pid, SIGTERM);
  const test::Bounded b = test::waitBounded(pid, 20);
  EXPECT_FALSE(b.hung);
  // The reader would take over a minute for the rest of the report; the end
  // of a sanitizer build's process (its leak scan) takes seconds of its own.
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_LT(b.seconds, 8.0);
#else
  EXPECT_LT(b.seconds, 2.0);
#endif
  EXPECT_EQ(b.exit, 41) << readFile("host.out") << readFile("host.err");
  EXPECT_NE(readFile("host.err").find("drelm: cannot write " + (out / "job.out").string() + "\n"), std::string::npos)
      << readFile("host.err");
  EXPECT_NE(readFile("host.out").find("    1 load case: 1 not finished; see job.status\n"), std::string::npos)
      << readFile("host.out");
}

// A reader that takes everything, slowly through a pipe of one page: the
// reports it gets are those of files.
TEST(ReportPipes, ReaderThatTakesEverythingGetsTheReportsOfAFile) {
  ScratchDir dir;
  writeFile("job.inp", test::wholerun::fixture("space_min.inp"));
  const Ran file = runBounded(dir.path() / "file");
  ASSERT_EQ(file.b.exit, 0) << file.out << file.err;
  const fs::path out = dir.path() / "pipe";
  fs::create_directories(out);
  std::vector<std::string> piped;
  for (const char* name : {"job.out", "job.sum"}) ASSERT_EQ(mkfifo((out / name).c_str(), 0644), 0);
  {
    PipeReader results(out / "job.out", SIZE_MAX), summary(out / "job.sum", SIZE_MAX);
    const Ran r = runBounded(out);
    EXPECT_FALSE(r.b.hung);
    EXPECT_EQ(r.b.exit, 0) << r.out << r.err;
    writeFile("pipe.out", results.taken());
    writeFile("pipe.sum", summary.taken());
  }
  using test::wholerun::untimed;
  const std::vector<std::string> want = untimed((dir.path() / "file" / "job.out").string());
  EXPECT_GT(want.size(), 100u);
  EXPECT_EQ(untimed("pipe.out"), want);
  EXPECT_EQ(untimed("pipe.sum"), untimed((dir.path() / "file" / "job.sum").string()));
}

// The stiffness-matrix file and the per-pile curve file, which the run opens
// only in its analysis and its reading, on pipes whose readers are there
// from the start: the start opens both (a pipe without a reader would
// refuse it there) and the run writes to the same streams later, so that
// each reader gets what a file would hold, and its end only with the run.
TEST(ReportPipes, AReportOpenedLaterGoesToTheStreamOpenedAtTheStart) {
  ScratchDir dir;
  writeFile("job.inp", test::wholerun::fixture("est_space.inp"));
  const Ran file = runBounded(dir.path() / "file");
  ASSERT_EQ(file.b.exit, 0) << file.out << file.err;
  const std::string kmat = readFile(dir.path() / "file" / "job.kmat");
  ASSERT_FALSE(kmat.empty());
  const fs::path out = dir.path() / "pipe";
  fs::create_directories(out);
  for (const char* name : {"job.kmat", "job.crv"}) ASSERT_EQ(mkfifo((out / name).c_str(), 0644), 0);
  PipeReader matrices(out / "job.kmat", SIZE_MAX), curves(out / "job.crv", SIZE_MAX);
  const Ran r = runBounded(out);
  EXPECT_EQ(r.b.exit, 0) << r.out << r.err;
  EXPECT_EQ(matrices.taken(), kmat);
  EXPECT_EQ(curves.taken(), readFile(dir.path() / "file" / "job.crv"));
}

// A listening Unix stream socket at NAME (a short path) that takes one
// connection and everything sent on it; with LISTEN false, bound and never
// listening, as a socket whose listener has gone.
class SocketReader {
 public:
  SocketReader(const fs::path& name, bool listen) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string n = name.string();
    EXPECT_LT(n.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, n.c_str(), std::min(n.size() + 1, sizeof addr.sun_path));
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    if (listen) {
      EXPECT_EQ(::listen(fd_, 4), 0);
      thread_ = std::thread([this] { take(); });
    }
  }
  ~SocketReader() {
    if (thread_.joinable()) thread_.join();
    close(fd_);
  }
  // What it took, once the writer has closed or a minute has passed.
  std::string taken() {
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  void take() {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 60000) <= 0) return;
    const int c = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    char buf[8192];
    for (ssize_t n; (n = read(c, buf, sizeof buf)) > 0;) got_.append(buf, static_cast<std::size_t>(n));
    close(c);
  }

  int fd_ = -1;
  std::string got_;
  std::thread thread_;
};

// The results report named as a listening socket, or as a link to one,
// goes to its listener, who gets the report of a file; a socket nobody
// listens on ends the run with 41 naming it, and the earlier files stay.
TEST(ReportPipes, AReportOnASocketGoesToItsListener) {
  ScratchDir dir;
  writeFile("job.inp", test::wholerun::fixture("space_min.inp"));
  const Ran file = runBounded("file");
  ASSERT_EQ(file.b.exit, 0) << file.out << file.err;
  using test::wholerun::untimed;
  const std::vector<std::string> want = untimed("file/job.out");
  for (const char* place : {"o1/job.out", "o2/elsewhere"}) {
    SCOPED_TRACE(place);
    const fs::path out = fs::path(place).parent_path();
    fs::create_directories(out);
    if (out == "o2") fs::create_symlink("elsewhere", out / "job.out");
    std::string got;
    {
      SocketReader reader(place, true);
      const Ran r = runBounded(out);
      EXPECT_FALSE(r.b.hung);
      EXPECT_EQ(r.b.exit, 0) << r.out << r.err;
      got = reader.taken();
    }
    writeFile("socket.out", got);
    EXPECT_EQ(untimed("socket.out"), want);
  }

  fs::create_directories("o3");
  writeFile("o3/job.sum", "an earlier summary\n");
  SocketReader nobody("o3/job.out", false);
  const Ran r = runBounded("o3");
  EXPECT_FALSE(r.b.hung);
  EXPECT_EQ(r.b.exit, 41) << r.out << r.err;
  EXPECT_NE(r.err.find("drelm: cannot open " + (fs::current_path() / "o3" / "job.out").string() + "\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(readFile("o3/job.sum"), "an earlier summary\n");
}

}  // namespace
}  // namespace drelm
