// The run's hold on its working directory and on its files, through whole
// runs of the engine in this process: the directory's lock, the output files
// emptied at start, the files the analysis opens.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "analysis/wholerun.h"
#include "input/stopreq.h"
#include "model/fileio.h"
#include "run/rundrv.h"
#include "run/runlock.h"
#include "support/allocs.h"
#include "support/fulllistener.h"
#include "support/fullpipe.h"
#include "support/inputrun.h"
#include "support/runtimechecked.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::readLines;
using test::ScratchDir;
using test::writeFile;
using test::wholerun::fixture;
using test::wholerun::replaced;

// Names file of the test runs with line LINE naming NAME instead.
void writeNames(int line = 0, const std::string& name = {}) {
  std::string text = "1.0.0-test\n\n\n\n";
  for (int k = 5; k <= 27; ++k) text += (k == line ? name : test::RUN_FILES[k - 5]) + std::string("\n");
  writeFile("Names.dat", text);
}

// A child process that holds the lock of the current directory until the
// returned pipe is closed.
struct Holder {
  pid_t pid = -1;
  int release = -1;
  Holder() {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(ready[0]);
      close(hold[1]);  // the end of the parent's copy is the release
      const int fd = open(".", O_RDONLY | O_DIRECTORY);
      const char ok = flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
      [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
      char c;
      n = read(hold[0], &c, 1);
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    char ok = 0;
    EXPECT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, 1);
    close(ready[0]);
    release = hold[1];
  }
  ~Holder() {
    close(release);
    int st;
    waitpid(pid, &st, 0);
  }
};

// True when another process (a host) can take the lock of the current
// directory now.
bool freeForOthers() {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(".", O_RDONLY | O_DIRECTORY);
    _exit(flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

TEST(RunLock, HeldOncePerDirectoryAndReleasedAtTheEnd) {
  ScratchDir dir;
  {
    const RunLock lock;
    ASSERT_TRUE(lock.held());
    EXPECT_FALSE(freeForOthers());
    // Another run of this process, on another thread, is refused.
    bool other = true;
    std::thread([&] { other = RunLock().held(); }).join();
    EXPECT_FALSE(other);
  }
  EXPECT_TRUE(freeForOthers());
  {
    const Holder h;
    EXPECT_FALSE(RunLock().held());
    // A descriptor of this process on the directory that holds no lock is
    // not its caller's lock.
    const int fd = open(".", O_RDONLY | O_DIRECTORY);
    EXPECT_FALSE(RunLock().held());
    close(fd);
  }
  EXPECT_TRUE(RunLock().held());
}

// A host of this process that locked the directory before calling: the run
// goes on under its lock and leaves it held, run after run.
TEST(RunLock, CallerOfThisProcessKeepsItsLock) {
  ScratchDir dir;
  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  for (int run = 0; run < 2; ++run) {
    {
      const RunLock lock;
      EXPECT_TRUE(lock.held());
    }
    EXPECT_FALSE(freeForOthers()) << run;
  }
  close(fd);
  EXPECT_TRUE(freeForOthers());
}

// The caller's lock is told without memory: a lock step that failed on an
// allocation would leave the call unanswered and every later call refused.
TEST(RunLock, CallersLockIsFoundWhenNoMemoryIsLeft) {
  ScratchDir dir;
  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  bool held = false, threw = false;
  test::failAllocationsFrom(test::allocationCount());
  try {
    const RunLock lock;
    held = lock.held();
  } catch (...) {
    threw = true;
  }
  test::failAllocationsFrom(-1);
  EXPECT_FALSE(threw);
  EXPECT_TRUE(held);
  EXPECT_TRUE(RunLock().held());
  close(fd);
}

// A directory that another process holds: the run returns 41 at once and
// touches nothing, not even the runtime log of that other run.
TEST(RunLock, RunInAHeldDirectoryTouchesNothing) {
  ScratchDir dir;
  writeNames();
  test::writeInputFile(fixture("plane_min.inp"));
  writeFile("run.log", "the other run's log\n");
  const Holder h;
  EXPECT_EQ(IDRELM(6), 41);
  EXPECT_EQ(readFile("run.log"), "the other run's log\n");
  for (const char* f : {"run.out", "run.sum", "run.echo", "run.prg"}) EXPECT_FALSE(fs::exists(f)) << f;
}

// Every output file of the run starts empty, also those this run never
// opens; the input, the moment-curvature text and the stop file keep theirs.
TEST(RunFiles, OutputFilesOfAnEarlierRunAreEmptiedAtStart) {
  ScratchDir dir;
  writeNames();
  test::writeInputFile(fixture("plane_min.inp"));
  for (const char* f : {"run.fl1", "run.fl2", "run.kmt", "run.cpn", "run.crv"}) writeFile(f, "stale\n");
  writeFile("run.mct", "moment curvature\n");
  writeFile("run.stop", "0\n");
  ASSERT_EQ(IDRELM(6), 0);
  for (const char* f : {"run.fl1", "run.fl2", "run.kmt", "run.cpn", "run.crv"}) EXPECT_EQ(readFile(f), "") << f;
  EXPECT_EQ(readFile("run.mct"), "moment curvature\n");
  EXPECT_EQ(readFile("run.stop"), "0\n");
  EXPECT_EQ(readFile("input.inp"), fixture("plane_min.inp"));
}

// The minimal space group whose case estimates the cap's stiffness by unit
// loads at one level.
std::string unitLoadModel() {
  const std::string load = "400000.0 40000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n";
  return replaced(replaced(fixture("space_min.inp"), "Service load, V/H\n0 0 0 0 0 0 0 0",
                           "Service load, V/H\n0 1 1 0 0 0 0 0"),
                  load + "0", load + "1\n1.0");
}

// The work files the analysis opens itself, named where they cannot be
// created: 41 naming the file and its names-file line, never a completed run
// with tables missing. The one case estimates the cap's stiffness by unit
// loads, so that the coded per-pass results are used too.
TEST(RunFiles, WorkFileThatCannotBeOpenedEndsTheRunWith41) {
  const std::string input = unitLoadModel();
  const struct {
    int line;
    const char* role;
  } cases[] = {{15, "coded per-pass results"}, {16, "coded per-pass results"}, {17, "per-pile result scratch"},
               {19, "pass file"},              {20, "stiffness-matrix file"},  {21, "warning scratch"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.role);
    ScratchDir dir;
    writeNames(c.line, "gone/work.file");
    test::writeInputFile(input);
    EXPECT_EQ(IDRELM(6), 41);
    const std::vector<std::string> log = readLines("run.log");
    const std::string all = readFile("run.log");
    EXPECT_NE(all.find("     * ERROR IN ANALYSIS *\n     CANNOT OPEN FILE gone/work.file\n     NAMED ON LINE " +
                       std::to_string(c.line) + " OF THE NAMES FILE\n"),
              std::string::npos)
        << all;
    EXPECT_EQ(all.find("ANALYSIS COMPLETED"), std::string::npos);
  }
}

// Puts a link to TARGET (a device), a directory or a pipe in place of NAME.
void putInPlace(const std::string& name, const std::string& target) {
  fs::remove_all(name);
  if (target == "dir") fs::create_directory(name);
  else if (target == "fifo") ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  else fs::create_symlink(target, name);
}

const char* const NOT_REGULAR[] = {"/dev/null", "/dev/zero", "/dev/full", "dir", "fifo"};

// The files the run only reads are read only when regular files: a device
// in place of the names file or of the input data file (one that reads zeros
// without end, or a pipe with no writer that would keep the open waiting)
// ends the run with 41 at once, not with "missing or short" (40) and never
// with the run reading without end.
TEST(RunFiles, NamesOrInputFileThatIsNoRegularFileEndsWith41) {
  for (const std::string target : NOT_REGULAR) {
    SCOPED_TRACE(target);
    {
      ScratchDir dir;
      test::writeInputFile(fixture("plane_min.inp"));
      putInPlace("Names.dat", target);
      EXPECT_EQ(IDRELM(6), 41);
    }
    ScratchDir dir;
    writeNames();
    putInPlace("input.inp", target);
    EXPECT_EQ(IDRELM(6), 41);
    const std::string log = readFile("run.log");
    EXPECT_NE(log.find("     CANNOT OPEN FILE input.inp\n     NAMED ON LINE 5 OF THE NAMES FILE\n"),
              std::string::npos)
        << log;
  }
  // Missing, it is the names file's own status.
  ScratchDir dir;
  EXPECT_EQ(IDRELM(6), 40);
}

// The links a test puts in a file's place: a symbolic link to a file, one
// that leads to no file, a second name of a file.
enum Kind { Symbolic, Dangling, Hard };
const char* kindName(Kind k) { return k == Symbolic ? "symbolic" : k == Dangling ? "dangling" : "hard"; }

// A link in place of one of the run's own files at the start (a symbolic
// link to a file outside, a dangling one, a second name of a file outside):
// the run refuses it (41, the file named) and never writes through it: the file it leads to keeps its
// content, and a dangling link's target is not made.
TEST(RunFiles, LinkInPlaceOfAnOwnFileAtTheStartIsRefusedAndItsTargetKept) {
  const struct {
    int line;
    const char* name;
  } files[] = {{13, "run.prg"}, {15, "run.fl1"}, {16, "run.fl2"}, {17, "run.pil"},
               {19, "run.pas"}, {21, "run.wrn"}, {26, "run.ssc"}};
  for (const auto& f : files) {
    for (const Kind kind : {Symbolic, Dangling, Hard}) {
      SCOPED_TRACE(std::string(f.name) + " " + kindName(kind));
      ScratchDir dir;
      writeNames();
      test::writeInputFile(fixture("plane_min.inp"));
      fs::create_directory("outside");
      writeFile("outside/precious", "keep me\n");
      if (kind == Symbolic) fs::create_symlink("outside/precious", f.name);
      if (kind == Dangling) fs::create_symlink("outside/made", f.name);
      if (kind == Hard) fs::create_hard_link("outside/precious", f.name);
      EXPECT_EQ(IDRELM(6), 41);
      EXPECT_EQ(readFile("outside/precious"), "keep me\n");
      EXPECT_FALSE(fs::exists("outside/made"));
      const std::string log = readFile("run.log");
      EXPECT_NE(log.find("     CANNOT OPEN FILE " + std::string(f.name) + "\n     NAMED ON LINE " +
                         std::to_string(f.line) + " OF THE NAMES FILE\n"),
                std::string::npos)
          << log;
      EXPECT_EQ(log.find("ANALYSIS COMPLETED"), std::string::npos);
    }
  }
}

// Links put in place of the run's own files while it goes on, again and
// again: each is replaced by the run's own file and never written through,
// whatever the run's end (a link caught between its steps ends it with 41).
TEST(RunFiles, LinksPutInPlaceOfOwnFilesDuringTheRunAreNeverWrittenThrough) {
  ScratchDir dir;
  writeNames();
  test::writeInputFile(fixture("space_springs4.inp"));
  fs::create_directory("outside");
  const char* const own[] = {"run.prg", "run.pil", "run.wrn", "run.ssc"};
  for (const char* f : own) writeFile(fs::path("outside") / f, "keep me\n");
  std::atomic<bool> done{false};
  std::atomic<int> put{0};
  test::checkRuntimeBeforeThreads();
  std::thread saboteur([&] {
    // Once the analysis runs: links there at the start are refused.
    while (!done && readFile("run.prg").find("ANALYSIS FOR LOAD") == std::string::npos) usleep(100);
    for (int k = 0; !done; ++k) {
      const char* f = own[k % 4];
      std::error_code ec;
      fs::remove(f, ec);
      if (k % 3 == 0) fs::create_hard_link(fs::path("outside") / f, f, ec);
      else if (k % 3 == 1) fs::create_symlink(fs::path("outside") / f, f, ec);
      else fs::create_symlink(fs::path("outside") / (std::string(f) + ".made"), f, ec);
      if (!ec) ++put;
      usleep(200);
    }
  });
  const std::int32_t status = IDRELM(6);
  done = true;
  saboteur.join();
  EXPECT_TRUE(status == 0 || status == 41) << status;
  EXPECT_GT(put.load(), 0);
  for (const char* f : own) {
    SCOPED_TRACE(f);
    EXPECT_EQ(readFile(fs::path("outside") / f), "keep me\n");
    EXPECT_FALSE(fs::exists(fs::path("outside") / (std::string(f) + ".made")));
  }
}

// Names-file lines of the reports: every output but the run's own work
// files and the progress file.
constexpr int REPORT_LINES[] = {6, 7, 8, 9, 10, 11, 12, 14, 20, 22, 23, 24, 25};

// Links of every kind in place of every report: a symbolic link to a file
// outside, one that leads to no file, a second name of a file outside. The
// run completes, and each report is a new file of its own under its name:
// what a link led to keeps its content, a dangling link's target is not
// made, and a hard link's other name keeps its content.
TEST(RunFiles, ReportsInPlaceOfLinksAreMadeAnewAndWhatTheyLedToIsKept) {
  for (const Kind kind : {Symbolic, Dangling, Hard}) {
    SCOPED_TRACE(kindName(kind));
    ScratchDir dir;
    writeNames();
    test::writeInputFile(unitLoadModel());
    fs::create_directory("outside");
    for (int line : REPORT_LINES) {
      const std::string name = test::RUN_FILES[line - 5];
      const fs::path target = fs::path("outside") / name;
      if (kind != Dangling) writeFile(target, "keep me\n");
      if (kind == Hard) fs::create_hard_link(target, name);
      else fs::create_symlink(target, name);
    }
    ASSERT_EQ(IDRELM(6), 0) << readFile("run.log");
    for (int line : REPORT_LINES) {
      const std::string name = test::RUN_FILES[line - 5];
      SCOPED_TRACE(name);
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
      EXPECT_EQ(fs::hard_link_count(name), 1u);
      const fs::path target = fs::path("outside") / name;
      if (kind == Dangling) EXPECT_FALSE(fs::exists(target));
      else EXPECT_EQ(readFile(target), "keep me\n");
    }
    EXPECT_NE(readFile("run.sta").find("ANALYSIS COMPLETED"), std::string::npos);
    EXPECT_NE(readFile("run.log").find("ANALYSIS COMPLETED"), std::string::npos);
    for (const auto& e : fs::directory_iterator("."))
      EXPECT_EQ(e.path().filename().string().rfind(".drelm-new-", 0), std::string::npos) << e.path();
  }
}

// A block device holds a disk's content: a report never goes there. A link
// to one in place of a report is replaced like any other (the run
// completes); one in a report's place is refused (41, its line named). The
// device here has no driver, so that no write could reach anything.
TEST(RunFiles, AReportIsNeverWrittenOnABlockDevice) {
  ScratchDir dir;
  if (mknod("disk", S_IFBLK | 0600, makedev(240, 0)) != 0) GTEST_SKIP() << "no device nodes can be made here";
  writeNames();
  test::writeInputFile(unitLoadModel());
  fs::create_symlink("disk", "run.out");
  ASSERT_EQ(IDRELM(6), 0) << readFile("run.log");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("run.out")));
  EXPECT_GT(fs::file_size("run.out"), 0u);

  fs::remove("run.sum");
  ASSERT_EQ(mknod("run.sum", S_IFBLK | 0600, makedev(240, 0)), 0);
  EXPECT_EQ(IDRELM(6), 41);
  EXPECT_NE(readFile("run.log").find("     CANNOT OPEN FILE run.sum\n     NAMED ON LINE 8 OF THE NAMES FILE\n"),
            std::string::npos)
      << readFile("run.log");
}

// Every entry below the current directory: a link by where it leads, a
// regular file by its content, anything else by its kind.
std::map<std::string, std::string> entries() {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(".")) {
    const std::string p = e.path().lexically_normal().string();
    if (e.is_symlink()) all[p] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_regular_file()) all[p] = readFile(e.path());
    else all[p] = e.is_directory() ? "directory" : "other";
  }
  return all;
}

// A refused start changes no report: links of every kind in place of
// reports, earlier reports and the files links lead to stay as they were,
// no dangling link's target is made and no new file is left; the runtime
// log alone is new, saying why, and the case status file is made anew,
// empty (its other name keeps the earlier outcomes). The refusals: two
// reports linked to one file (found before anything is made), a pipe with
// no reader in place of the iteration dump or of the stiffness-matrix file
// (which the run opens only in its analysis) and a directory in place of
// the per-pile curve file.
TEST(RunFiles, ARefusedStartChangesNoFile) {
  const struct {
    const char* what;
    void (*fault)();
    int line;
  } cases[] = {
      {"two reports linked to one file",
       [] {
         fs::create_symlink("outside/shared", "run.out");
         fs::create_symlink("outside/shared", "run.sum");
       },
       8},
      {"a pipe without a reader", [] { ASSERT_EQ(mkfifo("run.itr", 0600), 0); }, 22},
      {"a pipe without a reader for the stiffness matrices",
       [] {
         fs::remove("run.kmt");
         ASSERT_EQ(mkfifo("run.kmt", 0600), 0);
       },
       20},
      {"a directory", [] { fs::create_directories("run.crv/keep"); }, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    writeNames();
    test::writeInputFile(fixture("plane_min.inp"));
    fs::create_directory("outside");
    for (const char* f : {"shared", "precious", "hard"}) writeFile(fs::path("outside") / f, "keep me\n");
    fs::create_symlink("outside/precious", "run.plt");
    fs::create_symlink("outside/made", "run.rp2");
    fs::create_hard_link("outside/hard", "run.hdc");
    writeFile("run.sta", "    1 ANALYSIS COMPLETED\n");
    fs::create_hard_link("run.sta", "outside/status");
    for (const char* f : {"run.echo", "run.kmt", "run.axl", "run.log"}) writeFile(f, "earlier\n");
    c.fault();
    std::map<std::string, std::string> before = entries();
    EXPECT_EQ(IDRELM(6), 41);
    before["run.sta"] = "";
    std::map<std::string, std::string> after = entries();
    const std::string log = after["run.log"];
    EXPECT_NE(log.find("     CANNOT OPEN FILE " + std::string(test::RUN_FILES[c.line - 5]) + "\n     NAMED ON LINE " +
                       std::to_string(c.line) + " OF THE NAMES FILE\n"),
              std::string::npos)
        << log;
    before.erase("run.log");
    after.erase("run.log");
    EXPECT_EQ(after, before);
  }
}

// Names the run cannot honour end it with 41 naming the line of the names
// file and the name as given, and saying why, before any report is written:
// a name longer than its field (which cut would name another file), two
// outputs on one file (by name, by spelling, through a link), an output on
// the names file, the input, the stop-request file (even when not there
// yet). Where the runtime log is one of them it is not written either. A
// refused start changes no other file but an earlier run's case status
// file, made anew, empty.
TEST(RunFiles, NamesThatCannotBeHonouredEndTheRunWith41NamingTheLine) {
  const std::string longName = std::string(250, 'x') + ".outfile";
  const struct {
    const char* what;
    int line;
    std::string name;
    int named;      // the line named
    bool logged;    // the runtime log gets the message
    const char* why;  // its reason line
  } cases[] = {
      {"a name beyond its field", 7, longName, 7, true, "IT IS NAMED WITH MORE THAN 256 CHARACTERS"},
      {"the log's name beyond its field", 10, longName, 10, false, ""},
      {"two outputs by name", 8, "run.out", 8, true, "IT IS THE FILE OF LINE 7"},
      {"two outputs by spelling", 12, "./sub/../run.sum", 12, true, "IT IS THE FILE OF LINE 8"},
      {"two outputs through a link", 9, "link-to-out", 9, true, "IT IS THE FILE OF LINE 7"},
      {"an output on the names file", 16, "Names.dat", 16, true, "IT IS THE NAMES FILE"},
      {"an output on the input", 14, "input.inp", 14, true, "IT IS THE INPUT DATA FILE (LINE 5)"},
      {"a work file on the input", 17, "input.inp", 17, true, "IT IS THE INPUT DATA FILE (LINE 5)"},
      {"an output on the stop file", 6, "run.stop", 6, true, "IT IS THE STOP-REQUEST FILE (LINE 18)"},
      {"the log on the stop file not there yet", 10, "run.stop", 10, false, ""},
      {"the log on the results report", 10, "run.out", 10, false, ""},
      // The case status file at fault is not made anew: the input keeps its content.
      {"the status file on the input", 11, "input.inp", 11, true, "IT IS THE INPUT DATA FILE (LINE 5)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    writeNames(c.line, c.name);
    test::writeInputFile(fixture("plane_min.inp"));
    fs::create_directory("sub");
    fs::create_symlink("run.out", "link-to-out");
    writeFile("run.sta", "    1 ANALYSIS COMPLETED\n");
    const std::string names = readFile("Names.dat");
    EXPECT_EQ(IDRELM(6), 41);
    EXPECT_EQ(readFile("Names.dat"), names);
    EXPECT_EQ(readFile("input.inp"), fixture("plane_min.inp"));
    EXPECT_TRUE(fs::exists("run.sta"));
    EXPECT_EQ(readFile("run.sta"), c.line == 11 ? "    1 ANALYSIS COMPLETED\n" : "");
    EXPECT_FALSE(fs::exists("run.stop"));
    for (const auto& e : fs::directory_iterator("."))
      EXPECT_TRUE(e.path().filename() == "Names.dat" || e.path().filename() == "input.inp" ||
                  e.path().filename() == "sub" || e.path().filename() == "link-to-out" ||
                  e.path().filename() == "run.sta" || (c.logged && e.path().filename() == "run.log"))
          << e.path();
    if (!c.logged) continue;
    const std::string log = readFile("run.log");
    EXPECT_NE(log.find("     CANNOT OPEN FILE " + c.name + "\n     NAMED ON LINE " + std::to_string(c.named) +
                       " OF THE NAMES FILE\n     " + c.why + "\n"),
              std::string::npos)
        << log;
  }
}

// Three outputs on one file by three spellings, the runtime log among them
// but named after the first two: the log is still not written into it.
TEST(RunFiles, ThreeOutputsOnOneFileLeaveItUnwrittenWhenTheLogIsOneOfThem) {
  ScratchDir dir;
  fs::create_directory("sub");
  std::string text = "TEST 1.0\n\n\n\n";
  for (int k = 5; k <= 27; ++k)
    text += (k == 6 ? "one" : k == 8 ? "./one" : k == 10 ? "sub/../one" : test::RUN_FILES[k - 5]) + std::string("\n");
  writeFile("Names.dat", text);
  test::writeInputFile(fixture("plane_min.inp"));
  writeFile("one", "an earlier run's echo\n");
  EXPECT_EQ(IDRELM(6), 41);
  // Left as it was, as every file of a refused start is.
  EXPECT_EQ(readFile("one"), "an earlier run's echo\n");
  EXPECT_EQ(readFile("input.inp"), fixture("plane_min.inp"));
}

// An input named beyond its field is still the run's input: an output that
// is a link to it is not followed, and the refused start changes no report
// (the earlier case status file made anew, empty, as at every refusal).
TEST(RunFiles, InputNamedBeyondItsFieldIsNotEmptiedThroughAnOutput) {
  ScratchDir dir;
  const std::string input = "sub/deep/" + std::string(250, 'x') + ".inp";
  fs::create_directories("sub/deep");
  writeFile(input, fixture("plane_min.inp"));
  writeNames(5, input);
  fs::create_symlink(input, "run.out");
  writeFile("run.sta", "    1 ANALYSIS COMPLETED\n");
  EXPECT_EQ(IDRELM(6), 41);
  EXPECT_EQ(readFile(input), fixture("plane_min.inp"));
  EXPECT_TRUE(fs::is_symlink("run.out"));
  EXPECT_EQ(readFile("run.sta"), "");
  EXPECT_NE(readFile("run.log").find("     NAMED ON LINE 5 OF THE NAMES FILE\n"), std::string::npos)
      << readFile("run.log");
}

// The progress file as a named pipe: kept open from the first record to the
// end of the run, so that its reader gets every record whole, in order, and
// an end of file only at the end; the last record is the one a regular file
// is left with. On a regular file a reader never finds it empty or cut.
TEST(RunFiles, ProgressFileOnAPipeGetsEveryRecordAndOnAFileAlwaysAWholeOne) {
  ScratchDir dir;
  writeNames();
  test::writeInputFile(fixture("space_springs4.inp"));
  std::atomic<bool> done{false};
  std::vector<std::string> seen;
  test::checkRuntimeBeforeThreads();
  std::thread watcher([&] {
    while (!done) {
      const std::string now = readFile("run.prg");
      if (!now.empty() || !seen.empty()) seen.push_back(now);
      usleep(100);
    }
  });
  ASSERT_EQ(IDRELM(6), 0);
  done = true;
  watcher.join();
  const std::string last = readFile("run.prg");
  EXPECT_EQ(last, "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n\n");
  EXPECT_GT(seen.size(), 10u);
  for (const std::string& r : seen) {
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r.substr(r.size() - 2), "\n\n") << r;
    EXPECT_NE(r.find("ANALYSIS"), std::string::npos) << r;
  }

  fs::remove("run.prg");
  ASSERT_EQ(mkfifo("run.prg", 0600), 0);
  const int fd = open("run.prg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::string got;
  std::atomic<bool> ended{false};
  test::checkRuntimeBeforeThreads();
  std::thread reader([&] {
    // Up to the first end of file once the run has written, which must be
    // the run's end; within a bound.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
      char buf[4096];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<std::size_t>(n));
      else if (n == 0 && (!got.empty() || ended)) break;
      else usleep(1000);
    }
  });
  EXPECT_EQ(IDRELM(6), 0);
  ended = true;
  reader.join();
  close(fd);
  EXPECT_EQ(got.rfind(" - ANALYSIS STARTED\n\n", 0), 0u) << got.substr(0, 100);
  ASSERT_GE(got.size(), last.size());
  EXPECT_EQ(got.substr(got.size() - last.size()), last);
  EXPECT_NE(got.find("- ANALYSIS FOR LOAD CASE   5/  5 FINISHED\n\n\n"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo("run.prg"));
}

// A listening Unix socket named as the progress file: the run connects to
// it, as a reader listening there expects, and sends every record whole and
// in order on that one connection, which ends with the run. A listener whose
// queue is full when the run starts is asked again until it takes the
// connection; one that no longer listens ends the run with 41, as a pipe
// without a reader does.
TEST(RunFiles, ProgressFileOnAListeningSocketGetsEveryRecord) {
  ScratchDir dir;
  writeNames();
  test::writeInputFile(fixture("space_springs4.inp"));
  // The queue full: the filler's connection is taken only later.
  test::FullListener sock;
  ASSERT_TRUE(sock.listenAt("run.prg"));
  const int listener = sock.listener;
  std::string got;
  std::atomic<bool> ended{false};
  bool endedBeforeTaken = false;
  test::checkRuntimeBeforeThreads();
  std::thread reader([&] {
    // The run waits at its first record meanwhile.
    usleep(300000);
    endedBeforeTaken = ended;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int taken = 0, conn = -1;
    while (conn < 0 && std::chrono::steady_clock::now() < until) {
      pollfd p{listener, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      const int c = accept(listener, nullptr, nullptr);
      if (c >= 0 && taken++ == 0) close(c);  // the filler's
      else conn = c;
    }
    while (conn >= 0 && std::chrono::steady_clock::now() < until) {
      char buf[4096];
      const ssize_t n = read(conn, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<std::size_t>(n));
    }
    if (conn >= 0) close(conn);
  });
  EXPECT_EQ(IDRELM(6), 0);
  ended = true;
  reader.join();
  EXPECT_FALSE(endedBeforeTaken);
  EXPECT_EQ(got.rfind(" - ANALYSIS STARTED\n\n", 0), 0u) << got.substr(0, 100);
  const std::string last = "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n\n";
  ASSERT_GE(got.size(), last.size());
  EXPECT_EQ(got.substr(got.size() - last.size()), last);
  EXPECT_NE(got.find("- ANALYSIS FOR LOAD CASE   5/  5 FINISHED\n\n\n"), std::string::npos);

  sock.stopListening();
  EXPECT_TRUE(fs::is_socket("run.prg"));
  EXPECT_EQ(IDRELM(6), 41);
  EXPECT_NE(readFile("run.log").find("     CANNOT OPEN FILE run.prg\n"), std::string::npos) << readFile("run.log");
}

// A stop request that comes while the progress record waits for its reader
// (a pipe that nobody empties, a listener whose queue stays full): the record
// is given up, and the run ends stopped (4) with its reports closed, not
// with a failed progress file (41). A pipe's reader keeps whole records. The
// stop holds for the run that took it, though the request be taken back, and
// not for the next run.
TEST(RunFiles, AStopWhileTheProgressRecordWaitsEndsTheRunStopped) {
  for (const bool socket : {false, true}) {
    SCOPED_TRACE(socket ? "a listener whose queue is full" : "a pipe that nobody empties");
    ScratchDir dir;
    writeNames();
    test::writeInputFile(fixture("space_min.inp"));
    test::FullListener sock;
    test::FullPipe fifo;
    ASSERT_TRUE(socket ? sock.listenAt("run.prg") : fifo.makeAt("run.prg"));
    std::atomic<std::chrono::steady_clock::rep> asked{0};
    test::checkRuntimeBeforeThreads();
    std::thread stopper([&asked] {
      usleep(300000);
      writeFile("run.stop", "1\n");
      asked = std::chrono::steady_clock::now().time_since_epoch().count();
    });
    EXPECT_EQ(IDRELM(6), 4) << readFile("run.log");
    const auto ended = std::chrono::steady_clock::now();
    stopper.join();
    EXPECT_LT(ended - std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(asked.load())),
              std::chrono::seconds(3));
    EXPECT_NE(readFile("run.log").find("     *** ANALYSIS STOPPED BY USER ***\n"), std::string::npos)
        << readFile("run.log");
    EXPECT_NE(readFile("run.out").find("     *** ANALYSIS STOPPED BY USER ***\n"), std::string::npos);
    if (!socket) {
      const std::string got = fifo.drained();
      EXPECT_EQ(got.find_first_not_of('#'), std::string::npos) << got.substr(got.find_first_not_of('#'));
    }
    fs::remove("run.stop");
    EXPECT_TRUE(stopFileRequests());
    fs::remove("run.prg");
    EXPECT_EQ(IDRELM(6), 0) << readFile("run.log");
  }
}

// The new files of progress records that a killed run left (its process no
// longer runs) are removed by the next run, in its directory and in its
// progress file's; those of a process that still runs, names the run does
// not write (a sign, a blank or a leading zero before a number),
// and a link or a directory of such a name, stay.
TEST(RunFiles, ProgressRecordsLeftByAKilledRunAreRemovedByTheNextRun) {
  ScratchDir dir;
  writeNames(13, "sub/run.prg");
  fs::create_directory("sub");
  test::writeInputFile(fixture("plane_min.inp"));
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  int st = 0;
  ASSERT_EQ(waitpid(gone, &st, 0), gone);
  const std::string of = ".drelm-new-", pid = std::to_string(gone);
  const std::vector<std::string> left = {of + pid + "-7", "sub/" + of + pid + "-8"};
  const std::vector<std::string> kept = {of + std::to_string(getpid()) + "-999999",
                                         of + "notes",
                                         of + "1x-2",
                                         of + "+" + pid + "-7",
                                         of + " " + pid + "-7",
                                         of + "0" + pid + "-7",
                                         of + pid + "-7x",
                                         of + pid + "-07",
                                         of + pid + "-"};
  for (const std::vector<std::string>* files : {&left, &kept})
    for (const std::string& f : *files) writeFile(f, " - ANALYSIS STARTED\n\n");
  writeFile("target", "keep me\n");
  fs::create_symlink("target", of + pid + "-9");
  fs::create_directory(of + pid + "-10");
  ASSERT_EQ(IDRELM(6), 0);
  for (const std::string& f : left) EXPECT_FALSE(fs::exists(f)) << f;
  for (const std::string& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
  EXPECT_TRUE(fs::is_symlink(of + pid + "-9"));
  EXPECT_EQ(readFile("target"), "keep me\n");
  EXPECT_TRUE(fs::is_directory(of + pid + "-10"));
}

// A file named for the run is never taken for a progress record left by a
// killed run, whatever its name: an input named as one is read, not removed.
TEST(RunFiles, AnInputNamedAsALeftProgressRecordIsKept) {
  ScratchDir dir;
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  int st = 0;
  ASSERT_EQ(waitpid(gone, &st, 0), gone);
  const std::string input = ".drelm-new-" + std::to_string(gone) + "-11";
  writeNames(5, input);
  writeFile(input, fixture("plane_min.inp"));
  EXPECT_EQ(IDRELM(6), 0) << readFile("run.log");
  EXPECT_EQ(readFile(input), fixture("plane_min.inp"));
}

// A stop file that is no regular file holds no request: it is not read, and
// the run goes on to its end. One longer than a stop request is no request
// either: it is read at every iteration.
TEST(RunFiles, StopFileThatIsNoRegularFileOrTooLongIsNoRequest) {
  std::vector<std::string> targets(std::begin(NOT_REGULAR), std::end(NOT_REGULAR));
  targets.push_back("long");
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    ScratchDir dir;
    writeNames();
    test::writeInputFile(fixture("plane_min.inp"));
    if (target == "long") writeFile("run.stop", "1" + std::string(8000, ' ') + "\n");
    else putInPlace("run.stop", target);
    EXPECT_EQ(IDRELM(6), 0);
  }
}

// The same model run whole without a fault estimates and completes: the
// faults above are the only reason for 41.
TEST(RunFiles, TheUnitLoadModelCompletesWithItsFiles) {
  ScratchDir dir;
  writeNames();
  test::writeInputFile(unitLoadModel());
  EXPECT_EQ(IDRELM(6), 0);
  EXPECT_FALSE(readFile("run.fl1").empty());
  EXPECT_FALSE(readFile("run.fl2").empty());
}

}  // namespace
}  // namespace drelm
