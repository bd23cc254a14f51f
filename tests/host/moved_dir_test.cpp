// The host reports its own run: when its output directory is moved aside
// during the run and a second run starts under the old name, the first host
// still follows, counts and names the files of its own run, where they are
// now.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/hostproc.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;

using test::HostRun;

// A whole run of the host on INPUT with its files in DIR.
HostRun runHost(const fs::path& input, const fs::path& dir) { return test::runHost({input.string(), "--out", dir.string()}); }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The lines of TEXT that start with PREFIX.
std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l.rfind(prefix, 0) == 0) lines.push_back(l);
  return lines;
}

// A run of the host on INPUT in OUT that waits at its first progress
// record: its progress file is a pipe kept full until resume() takes what
// the run writes there, so that the test can move its directory meanwhile.
class PausedRun {
 public:
  PausedRun(const fs::path& input, const fs::path& out) : stdout_(out.string() + ".stdout"), stderr_(out.string() + ".stderr") {
    fs::create_directory(out);
    const fs::path fifo = out / (input.stem().string() + ".progress");
    EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    reader_ = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(reader_, 0);
    fcntl(reader_, F_SETPIPE_SZ, 4096);
    const int filler = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(filler, 0);
    const std::string page(4096, '#');
    while (write(filler, page.data(), page.size()) > 0) {
    }
    close(filler);
    pid_ = test::forkHost(input, out, stdout_, stderr_);
    EXPECT_GT(pid_, 0);
    // The engine has started once it has made the input echo.
    const fs::path echo = out / (input.stem().string() + ".echo");
    for (int k = 0; k < 3000 && !fs::exists(echo); ++k) usleep(10000);
    EXPECT_TRUE(fs::exists(echo));
  }
  ~PausedRun() {
    if (pid_ > 0) resume();
  }
  pid_t pid() const { return pid_; }

  // Lets the run go on and waits for the host's end.
  HostRun resume() {
    char buf[65536];
    int status = 0;
    pid_t ended = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((ended = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until) {
      while (read(reader_, buf, sizeof buf) > 0) {
      }
      usleep(5000);
    }
    close(reader_);
    if (ended != pid_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      ADD_FAILURE() << "the run did not end";
    }
    pid_ = -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(stdout_), readFile(stderr_)};
  }

 private:
  fs::path stdout_, stderr_;
  int reader_ = -1;
  pid_t pid_ = -1;
};

// A scratch directory (by its real path, as the host prints it) with two
// inputs of one base name: four load cases, and one.
struct TwoInputs {
  ScratchDir scratch;
  fs::path top = fs::canonical(scratch.path());
  fs::path first = top / "first" / "g.inp", second = top / "second" / "g.inp";
  fs::path out = top / "out", moved = top / "moved";
  TwoInputs() {
    for (const fs::path& in : {first, second}) fs::create_directory(in.parent_path());
    fs::copy_file(test::dataFile("plane_linear_rows.inp"), first);
    fs::copy_file(test::dataFile("space_min.inp"), second);
  }
};

TEST(MovedOutputDirectory, TheHostReportsItsOwnRunWhenItsDirectoryIsMovedAndAnotherRunTakesItsName) {
  TwoInputs t;
  // What the host prints for the first run left alone.
  const HostRun reference = runHost(t.first, t.top / "ref");
  ASSERT_EQ(reference.exit, 0) << reference.err;
  ASSERT_EQ(linesStarting(reference.err, "drelm: load case").size(), 4u) << reference.err;

  PausedRun first(t.first, t.out);
  fs::rename(t.out, t.moved);
  const HostRun second = runHost(t.second, t.out);
  EXPECT_EQ(second.exit, 0) << second.err;
  EXPECT_EQ(linesStarting(second.out, "    1 load case: 1 completed").size(), 1u) << second.out;
  const HostRun one = first.resume();

  // Its case lines, tally and report paths are its own run's, in the
  // directory where it is now; standard error says that it moved.
  EXPECT_EQ(one.exit, reference.exit) << one.err;
  EXPECT_EQ(one.out, replaced(reference.out, (t.top / "ref").string(), t.moved.string()));
  EXPECT_EQ(linesStarting(one.err, "drelm: load"), linesStarting(reference.err, "drelm: load"));
  EXPECT_NE(one.err.find("drelm: " + t.out.string() + " was moved during the run; its files are in " +
                         t.moved.string()),
            std::string::npos)
      << one.err;
  // Each run's files are in its own directory.
  EXPECT_EQ(readFile(t.moved / "g.status"), readFile(t.top / "ref" / "g.status"));
  EXPECT_NE(readFile(t.out / "g.echo").find("MINIMAL SPACE MODEL"), std::string::npos);
}

// A stop asked for after the move reaches the run: the stop request goes
// into the run's own directory, not into the one that now has its old name.
TEST(MovedOutputDirectory, AStopAfterTheMoveReachesTheRunInItsOwnDirectory) {
  TwoInputs t;
  PausedRun first(t.first, t.out);
  fs::rename(t.out, t.moved);
  fs::create_directory(t.out);
  kill(first.pid(), SIGTERM);
  // The host puts the request in place at once, while the engine waits.
  for (int k = 0; k < 500 && readFile(t.moved / "g.stop") != "1\n"; ++k) usleep(10000);
  const HostRun one = first.resume();
  EXPECT_EQ(one.exit, 4) << one.out << one.err << readFile(t.moved / "g.log");
  EXPECT_EQ(readFile(t.moved / "g.stop"), "1\n");
  EXPECT_TRUE(fs::is_empty(t.out));
  EXPECT_NE(one.out.find("Runtime log     " + (t.moved / "g.log").string()), std::string::npos) << one.out;
}

// Every path the host prints is one the user knows, also where it has no
// move to tell: a file of the run by the run directory's own path, never by
// the descriptor the host reaches it through.
TEST(HostShownPaths, AFileOfTheRunThatFailsIsNamedInTheRunDirectory) {
  const struct {
    const char* ext;
    std::string before, after;  // on standard error, around the file's path
  } cases[] = {
      // The log itself cannot be written: nothing names the failed file.
      {"log", "drelm: the runtime log ", " names no failed file: the log itself could not be written or read\n"},
      {"out", "drelm: cannot open ", "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ext);
    const ScratchDir dir;
    test::writeFile("job.inp", readFile(test::dataFile("space_min.inp")));
    const fs::path file = dir.path() / (std::string("job.") + c.ext);
    fs::create_directories(file / "keep");
    const HostRun r = test::runHost({(dir.path() / "job.inp").string()});
    EXPECT_EQ(r.exit, 41);
    EXPECT_NE(r.err.find(c.before + file.string() + c.after), std::string::npos) << r.err;
    EXPECT_EQ((r.out + r.err).find("/proc/"), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
}  // namespace drelm
