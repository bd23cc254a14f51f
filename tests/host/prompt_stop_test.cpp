// A stop asked for in the middle of a long stretch of work that has no
// iteration of its own to check at: the elimination of a large plate's
// equations, the first pass over an input file of many gigabytes and the
// reading of a record over millions of blank lines; or inside a loop whose
// limit the input sets high: the pile solutions of a pass over the piles,
// the generation of thousands of head curves. The host, sent SIGTERM, ends
// with status 4 within a second of its own work: what is measured is the
// processor time it spends after the signal, which a machine loaded by other
// tests cannot stretch as it stretches the wall clock. So does a program that
// calls the library and writes the stop-request file itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "bench/spacegen.h"
#include "support/hostproc.h"
#include "support/inputrun.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::readFile;

// The input INPUT, with the plate option OPTION on an N x N mesh when
// OPTION > 0.
std::string withPlate(const fs::path& input, int option, int n) {
  std::vector<std::string> L = test::readLines(input);
  if (option > 0) {
    L[3] = "1 3 0 " + std::to_string(option) + L[3].substr(7);
    L.insert(L.begin() + 6, "0.0 0.0 " + std::to_string(n) + " " + std::to_string(n) + " 3600000.0 0.2");
  }
  std::string s;
  for (const std::string& l : L) s += l + "\n";
  return s;
}

// The minimal space input, with the plate option OPTION on an N x N mesh
// when OPTION > 0.
std::string spaceInput(int option = 0, int n = 0) { return withPlate(test::dataFile("space_min.inp"), option, n); }

bool nonEmpty(const fs::path& p) {
  std::error_code ec;
  return fs::file_size(p, ec) > 0 && !ec;
}

// Whether DIR holds a new file of the run of at least BYTES: a file it
// writes beside its name until it is whole.
bool newFileOf(const fs::path& dir, std::uintmax_t bytes) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::error_code gone;
    if (e.path().filename().string().rfind(".drelm-new-", 0) == 0 && fs::file_size(e.path(), gone) >= bytes && !gone)
      return true;
  }
  return false;
}

struct Stopped {
  int exit = -1;
  double seconds = 0;     // from the signal to the end of the host
  double cpuSeconds = 0;  // the host's processor time from the signal to its end
  double peakMiB = 0;     // the most memory the host held at once
  bool signalled = false;
};

// The processor time PID has used so far, all its threads; -1 when unknown.
double cpuSoFar(pid_t pid) {
  std::ifstream st("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(st, line)) return -1;
  // The fields after the command name, which may hold blanks, from the state
  // on: utime and stime are the 12th and 13th of them.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string f;
  double utime = 0, stime = 0;
  for (int k = 1; k <= 13 && rest >> f; ++k) {
    if (k == 12) utime = std::stod(f);
    if (k == 13) stime = std::stod(f);
  }
  return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// The run of PID, once UNDER_WAY says the work to be cut short has begun
// (within a minute), asked to stop by ASK (true when it was asked); LOG: what
// to show when the run ended before that.
Stopped stopWhenUnderWay(pid_t pid, const std::function<bool(pid_t)>& underWay, const std::function<bool()>& ask,
                         const char* log) {
  Stopped s;
  const Clock::time_point give = Clock::now() + std::chrono::seconds(60);
  int status = 0;
  while (!underWay(pid) && Clock::now() < give) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ADD_FAILURE() << "the run ended before the work began: " << readFile(log);
      return s;
    }
    usleep(2000);
  }
  const double cpuBefore = cpuSoFar(pid);
  s.signalled = ask();
  const test::Bounded b = test::waitBounded(pid, 60);
  s.exit = b.exit;
  s.seconds = b.seconds;
  s.peakMiB = b.peakMiB;
  s.cpuSeconds = cpuBefore < 0 ? b.cpuSeconds : b.cpuSeconds - cpuBefore;
  return s;
}

// The host on job.inp with its files in o/, on one thread: SIGTERM once
// UNDER_WAY, asked about the host's process, says the work to be cut short
// has begun, within a minute.
Stopped stopOnceUnderWay(const std::function<bool(pid_t)>& underWay) {
  const pid_t pid = test::forkHost(fs::current_path() / "job.inp", "o", "o.stdout", "o.stderr", 0, 1);
  return stopWhenUnderWay(pid, underWay, [pid] { return kill(pid, SIGTERM) == 0; }, "o.stdout");
}

// The library called by a program of its own in o/, its names file naming
// o/input.inp and the run.* files of the test runs, on one thread: "1" is
// written into its stop-request file once UNDER_WAY says the work to be cut
// short has begun, within a minute.
Stopped stopCallOnceUnderWay(const std::function<bool(pid_t)>& underWay) {
  std::vector<std::string> env;
  const std::vector<char*> envp = test::hostEnvironment(env, {"OMP_NUM_THREADS=1"});
  const pid_t pid = fork();
  if (pid == 0) {
    const int fo = open("o.stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fo, STDOUT_FILENO);
    dup2(fo, STDERR_FILENO);
    if (chdir("o") != 0) _exit(126);
    test::writeNamesFile();
    char* argv[] = {const_cast<char*>(DRELM_CALL_BIN), nullptr};
    execve(DRELM_CALL_BIN, argv, envp.data());
    _exit(127);
  }
  return stopWhenUnderWay(
      pid, underWay,
      [] {
        test::writeFile("o/run.stop", "1\n");
        return true;
      },
      "o/run.log");
}

// Who asks for the stop: the host on SIGTERM, or a program calling the
// library through the stop-request file; and the files of its run.
enum class Asker { Host, Library };

struct StopRun {
  Asker asker;
  fs::path input, progress, results, status, headCurves;
};

StopRun runOf(Asker a) {
  if (a == Asker::Host) return {a, "job.inp", "o/job.progress", "o/job.out", "o/job.status", "o/job.lsgen"};
  return {a, "o/input.inp", "o/run.prg", "o/run.out", "o/run.sta", "o/run.hdc"};
}

const char* nameOf(Asker a) { return a == Asker::Host ? "host, SIGTERM" : "library, stop file"; }

Stopped stopOnceUnderWay(const StopRun& r, const std::function<bool(pid_t)>& underWay) {
  return r.asker == Asker::Host ? stopOnceUnderWay(underWay) : stopCallOnceUnderWay(underWay);
}

// The sanitizer build's end of a process (the leak scan among it) takes
// seconds of its own, after the run has stopped.
#if defined(__SANITIZE_ADDRESS__)
constexpr double EXIT_SLOWDOWN = 4;
#else
constexpr double EXIT_SLOWDOWN = 1;
#endif

// Stopped within a second, with the stop line in the results report.
void expectEndWithinASecond(const Stopped& s, const StopRun& r = runOf(Asker::Host)) {
  EXPECT_TRUE(s.signalled);
  EXPECT_EQ(s.exit, 4) << readFile("o.stdout");
  // The work after the request within a second; the wall clock only within
  // what a busy machine may add (the old passes ran on for 10 to 300 s).
  EXPECT_LT(s.cpuSeconds, 1.0 * EXIT_SLOWDOWN) << "wall " << s.seconds << " s";
  EXPECT_LT(s.seconds, 5.0 * EXIT_SLOWDOWN) << "processor " << s.cpuSeconds << " s";
  EXPECT_NE(readFile(r.results).find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos);
}

// And no case said to be complete.
void expectStoppedWithinASecond(const Stopped& s, const StopRun& r = runOf(Asker::Host)) {
  expectEndWithinASecond(s, r);
  EXPECT_EQ(readFile(r.status).find("ANALYSIS COMPLETED"), std::string::npos);
}

// TEXT with its line FROM replaced by TO.
std::string withLine(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find("\n" + from + "\n");
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at + 1, from.size(), to);
}

// The case's limit of the iterations of each pile solution at its largest,
// 99,999, and a pile tolerance that is never met: every pile solution runs
// to the limit (on one thread some 0.3 to 0.7 s a pile of 50 to 100
// increments).
std::string everySolutionToTheLimit(const std::string& input) {
  return withLine(withLine(input, "0 0 0 1 0 100 100", "0 0 0 1 0 100 99999"), "0.0001 0.00001 0.25 0.01",
                  "0.0001 -1.0 0.25 0.01");
}

// Sixteen rows of two piles of 100 increments, a metre apart.
std::string sixteenRows() {
  std::string s = readFile(test::dataFile("plane_min.inp"));
  const std::size_t from = s.find("PILE GROUPS\n"), to = s.find("PILE PROPERTIES\n");
  std::string rows = "PILE GROUPS\n16\n";
  for (int r = 0; r < 16; ++r)
    rows += "2 2 1 0 0 0 1\n0.0 4.0 1.0 1.0 1.0\n0.0 " + std::to_string(3 * r - 22) + ".0 0.0 0.0\n";
  s.replace(from, to - from, rows);
  return withLine(s, "50 50.0 1", "100 50.0 1");
}

void writeInput(const StopRun& r, const std::string& text) {
  if (r.asker == Asker::Library) fs::create_directory("o");
  test::writeFile(r.input, text);
}

bool progressAt(const StopRun& r, const char* what) { return readFile(r.progress).find(what) != std::string::npos; }

// The first pass over the piles of the first cap iteration, each pile
// solution iterating to the limit: some ten seconds for a space group of
// sixteen piles (before the stiffness pass takes thirteen times that), some
// forty for sixteen plane rows; the stop was read only between the passes.
TEST(PromptStop, InsideThePileSolutionsOfAPass) {
  const struct {
    const char* what;
    std::string input;
  } groups[] = {{"space group", bench::spaceGridInput(16)}, {"plane rows", sixteenRows()}};
  for (const auto& g : groups)
    for (Asker a : {Asker::Host, Asker::Library}) {
      SCOPED_TRACE(std::string(g.what) + ", " + nameOf(a));
      test::ScratchDir dir;
      const StopRun r = runOf(a);
      writeInput(r, everySolutionToTheLimit(g.input));
      const Stopped s = stopOnceUnderWay(r, [&](pid_t) { return progressAt(r, "ITERATION:"); });
      expectStoppedWithinASecond(s, r);
    }
}

// 2,500 generated load-settlement curves take some three seconds on one
// thread, once the input is read: the stop, sent once their listing has
// begun, ends the generation. No cap iteration is reached.
TEST(PromptStop, InTheGenerationOfThousandsOfHeadCurves) {
  for (Asker a : {Asker::Host, Asker::Library}) {
    SCOPED_TRACE(nameOf(a));
    test::ScratchDir dir;
    const StopRun r = runOf(a);
    writeInput(r, bench::spaceGridInput(2500));
    const Stopped s = stopOnceUnderWay(r, [&](pid_t) { return nonEmpty(r.headCurves); });
    expectStoppedWithinASecond(s, r);
    EXPECT_FALSE(progressAt(r, "ITERATION:"));
  }
}

// The plate deck of an N x N mesh, written by a run into o/.
void writeDeck(int n) {
  test::writeFile("job.inp", spaceInput(2, n));
  const pid_t deckRun = test::forkHost(fs::current_path() / "job.inp", "o", "o.stdout", "o.stderr", 0, 1);
  ASSERT_EQ(test::waitBounded(deckRun, 60).exit, 0) << readFile("o.stdout");
  ASSERT_TRUE(nonEmpty("o/job.fedeck"));
}

// A 60 x 60 mesh takes seconds to eliminate; the plate iterations are checked
// only between them.
TEST(PromptStop, InsideTheEliminationOfALargePlate) {
  test::ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(writeDeck(60));
  test::writeFile("job.inp", spaceInput(1, 60));
  // The equation scratch file fills as the elimination goes.
  const Stopped s = stopOnceUnderWay([](pid_t) { return nonEmpty("o/job.fe2"); });
  expectStoppedWithinASecond(s);
}

// The bytes a process has read so far, all files together.
std::uintmax_t bytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string key; io >> key;) {
    std::uintmax_t n = 0;
    io >> n;
    if (key == "rchar:") return n;
  }
  return 0;
}

// A valid input followed by 40 GiB that the file system holds as a hole:
// the first pass reads it all (some ten seconds) before the reading finds
// the NUL bytes it is made of. The stop is sent once the pass has read 64
// MiB.
TEST(PromptStop, InTheFirstPassOverAHugeInput) {
  test::ScratchDir dir;
  test::writeFile("job.inp", spaceInput());
  fs::resize_file("job.inp", fs::file_size("job.inp") + (std::uintmax_t{40} << 30));
  const Stopped s = stopOnceUnderWay([](pid_t pid) { return bytesRead(pid) > (std::uintmax_t{64} << 20); });
  expectStoppedWithinASecond(s);
}

// The control line after 128 Mi blank lines, which the reading passes over
// inside the record (a second or more) once the first pass over the file (a
// tenth of that) is done. The stop is sent once the host has read the file
// whole and a mebibyte more, the second pass under way however fast or busy
// the machine, and it ends the reading: no group after the controls is read.
TEST(PromptStop, InTheReadingOfARecordOverMillionsOfBlankLines) {
  test::ScratchDir dir;
  const std::string s = spaceInput();
  const std::size_t at = s.find("CONTROLS\n") + 9;
  {
    std::ofstream f("job.inp", std::ios::binary);
    f << s.substr(0, at);
    const std::string blanks(std::size_t{1} << 24, '\n');
    for (int k = 0; k < 8; ++k) f << blanks;
    f << s.substr(at);
    ASSERT_TRUE(f.good());
  }
  const std::uintmax_t size = fs::file_size("job.inp");
  const Stopped stopped = stopOnceUnderWay([&](pid_t pid) { return bytesRead(pid) > size + (std::uintmax_t{1} << 20); });
  expectStoppedWithinASecond(stopped);
  EXPECT_EQ(readFile("o/job.log").find("READING PILE CAP"), std::string::npos);
}

// A plate deck followed by 8 GiB that the file system holds as a hole, one
// record of NUL bytes: the count of the deck's records passes over it in
// pieces, taking no more memory, and reads the stop request along it.
TEST(PromptStop, InTheCountOfTheRecordsOfAHugePlateDeck) {
  test::ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(writeDeck(4));
  fs::resize_file("o/job.fedeck", fs::file_size("o/job.fedeck") + (std::uintmax_t{8} << 30));
  test::writeFile("job.inp", spaceInput(1, 4));
  const Stopped s = stopOnceUnderWay([](pid_t pid) { return bytesRead(pid) > (std::uintmax_t{64} << 20); });
  expectStoppedWithinASecond(s);
}

// A plate deck whose title is a line of 8 GiB of NUL bytes, held as a hole:
// reading that record alone takes seconds, before the records are counted.
TEST(PromptStop, InTheReadingOfAPlateDeckRecordOfGigabytes) {
  test::ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(writeDeck(4));
  const std::string deck = readFile("o/job.fedeck");
  test::writeFile("o/job.fedeck", "");
  fs::resize_file("o/job.fedeck", std::uintmax_t{8} << 30);
  {
    std::ofstream f("o/job.fedeck", std::ios::binary | std::ios::app);
    f << "\n" << deck;
    ASSERT_TRUE(f.good());
  }
  test::writeFile("job.inp", spaceInput(1, 4));
  const Stopped s = stopOnceUnderWay([](pid_t pid) { return bytesRead(pid) > (std::uintmax_t{64} << 20); });
  expectStoppedWithinASecond(s);
}

// The per-pile curve file of sixteen piles at 10,000 steps along each: some
// five seconds of writing after the last case, each pile's curves a fraction
// of a second.
TEST(PromptStop, InTheWritingOfAPerPileCurveFileOfManySteps) {
  test::ScratchDir dir;
  std::string s = withLine(bench::spaceGridInput(16), "1 3 0 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 0 0",
                           "1 3 0 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 1 0");
  test::writeFile("job.inp", s + "CURVE FILE CONTROLS\n10000 0 0\n");
  const Stopped st = stopOnceUnderWay([](pid_t) { return nonEmpty("o/job.crv"); });
  expectEndWithinASecond(st);
  // The case had completed: its status line stays.
  EXPECT_NE(readFile("o/job.status").find("1 ANALYSIS COMPLETED"), std::string::npos);
}

// The moment-curvature text that the input stage copies into the echo, one
// line of 8 GiB of NUL bytes held as a hole.
TEST(PromptStop, InTheCopyOfAMomentCurvatureTextOfOneHugeLine) {
  test::ScratchDir dir;
  // The input with every optional group; its plate cap only writes its decks,
  // so that no deck is asked for at the start.
  std::string input = readFile(test::dataFile("space_rich.inp"));
  const std::string controls = "1 3 2 1 1 1 1 3 1 1 1 0 1 1 1 1 1 1 1 1 0";
  ASSERT_NE(input.find(controls), std::string::npos);
  input.replace(input.find(controls), controls.size(), "1 3 2 2 1 1 1 3 1 1 1 0 1 1 1 1 1 1 1 1 0");
  test::writeFile("job.inp", input);
  fs::create_directory("o");
  test::writeFile("o/job.mc", "");
  fs::resize_file("o/job.mc", std::uintmax_t{8} << 30);
  const Stopped s = stopOnceUnderWay([](pid_t pid) { return bytesRead(pid) > (std::uintmax_t{64} << 20); });
  expectStoppedWithinASecond(s);
}

// A plate deck whose pile heads take seconds to locate, however the search
// goes: STRIPS thin strips of four nodes each along the diagonal of the unit
// square, whose boxes each cover half of it, and HEADS heads spread over the
// square, each tried on a quarter of the strips on average before the strip
// that holds it. The heads are not coupled to the piles.
std::string stripDeck(int strips, int heads) {
  std::ostringstream o;
  o.precision(17);
  o << " strips along a diagonal\n";
  o << 4 * strips << " " << strips << " 1 4 2 0 0 0 0 0 0 0 0 0 " << heads << " 0\n";
  o << "0.5 0.0 1.0 0.01 20 1e-5\n";
  for (int e = 1; e <= strips; ++e)
    o << e << " " << e << " 1 " << 4 * e - 3 << " " << 4 * e - 2 << " " << 4 * e - 1 << " " << 4 * e << "\n";
  const double h = 2.0 / strips;
  for (int e = 1, n = 0; e <= strips; ++e) {
    const double c = -1 + (e - 1) * h, w = 0.999 * h;
    for (const auto& p : {std::pair{0.0, c}, {1.0, 1 + c}, {1.0, 1 + c + w}, {0.0, c + w}})
      ++n, o << n << " " << n << " " << p.first << " " << p.second << "\n";
  }
  o << "1 3600000.0 0.2 1.0\n";
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int j = 0; j < heads; ++j) {
    const double x = u(rng);
    o << x << " " << u(rng) << "\n";
  }
  return o.str();
}

// 16000 heads on 16000 strips take some four seconds of processor time to
// locate (a sanitizer build ten times that). The deck is read twice (its
// records counted, then read), then echoed and checked, which takes a
// sanitizer build a few tenths of a second: the stop is sent after a
// quarter of a second of the host's own work from the end of the reading (a
// second in a sanitizer build), the location under way.
#if defined(__SANITIZE_ADDRESS__)
constexpr double BEFORE_LOCATION = 1.0;
#else
constexpr double BEFORE_LOCATION = 0.25;
#endif

TEST(PromptStop, InTheLocationOfThePileHeadsOnThePlate) {
  test::ScratchDir dir;
  fs::create_directory("o");
  test::writeFile("o/job.fedeck", stripDeck(16000, 16000));
  test::writeFile("job.inp", spaceInput(1, 4));
  const std::uintmax_t size = fs::file_size("o/job.fedeck");
  double readAt = -1;  // the host's processor time when the deck was read
  const Stopped s = stopOnceUnderWay([&](pid_t pid) {
    if (readAt < 0 && bytesRead(pid) > 2 * size) readAt = cpuSoFar(pid);
    return readAt >= 0 && cpuSoFar(pid) > readAt + BEFORE_LOCATION;
  });
  expectStoppedWithinASecond(s);
  // Stopped before the first step of the plate.
  EXPECT_EQ(readFile("o/job.feconv").find("STEP"), std::string::npos);
}

// True when PID has FILE open.
bool holdsOpen(pid_t pid, const fs::path& file) {
  const fs::path target = fs::absolute(file);
  std::error_code ec;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end; !ec && it != end; it.increment(ec))
    if (fs::read_symlink(it->path(), ec) == target) return true;
  return false;
}

// A 300 x 300 mesh of 8-node elements: its element tables take 1.7 GB, set
// up in a second or more once the deck (some 100 MB of tables) is read. The
// stop, sent once the deck is read and closed (the set-up follows at once),
// cuts the set-up short: the host never holds the 1.8 GB of the whole. (A
// sanitizer build holds more than 400 MB before the deck is read.)
TEST(PromptStop, InTheSetUpOfTheElementTablesOfALargePlate) {
  test::ScratchDir dir;
  ASSERT_NO_FATAL_FAILURE(writeDeck(300));
  test::writeFile("job.inp", spaceInput(1, 300));
  const std::uintmax_t size = fs::file_size("o/job.fedeck");
  const Stopped s = stopOnceUnderWay(
      [&](pid_t pid) { return bytesRead(pid) > 2 * size && !holdsOpen(pid, "o/job.fedeck"); });
  expectStoppedWithinASecond(s);
  EXPECT_LT(s.peakMiB, 1500);
  EXPECT_EQ(readFile("o/job.feconv").find("STEP"), std::string::npos);
}

// The decks of a 576 x 576 mesh, the largest the node limit allows: 70 MB
// of numeric deck and as much of keyword deck, over a second to write, each
// beside its name until both are whole. A stop ends the run within a second
// and leaves no deck, nor any of its new files: nothing cut short for a
// later run to read, nor for the host to list.
TEST(PromptStop, InTheWritingOfTheDecksOfALargePlate) {
  test::ScratchDir dir;
  test::writeFile("job.inp", spaceInput(2, 576));
  const Stopped s = stopOnceUnderWay([](pid_t) { return newFileOf("o", 1); });
  expectStoppedWithinASecond(s);
  EXPECT_FALSE(fs::exists("o/job.fedeck"));
  EXPECT_FALSE(fs::exists("o/job.fekey"));
  EXPECT_FALSE(newFileOf("o", 0));
  EXPECT_EQ(readFile("o.stdout").find("Plate deck"), std::string::npos) << readFile("o.stdout");
}

// The example group with the plate option OPTION on an N x N mesh: two load
// cases and a combination, each of which rewrites the decks of a deck run.
std::string groupInput(int option, int n) {
  return withPlate(fs::path(DRELM_SOURCE_DIR) / "examples/group3x3.inp", option, n);
}

// Whether the numeric deck P holds every record its control record counts:
// the title, the control and stepping records, then the elements, nodes,
// materials, nodal loads and pile heads.
bool wholeDeck(const fs::path& p) {
  const std::vector<std::string> L = test::readLines(p);
  if (L.size() < 3) return false;
  long ctl[16] = {};
  for (int k = 0; k < 16; ++k) ctl[k] = std::stol(L[1].substr(8 * k, 8));
  const long records = 3 + ctl[1] + ctl[0] + ctl[2] + ctl[10] + ctl[14];
  return static_cast<long>(L.size()) == records;
}

// A deck run stopped while it writes the decks of its second load case: the
// decks of the first stay in place, whole, and the host says they hold that
// case and lists them.
TEST(PromptStop, WhileALaterCaseWritesItsDecksTheWholeDecksOfTheCaseBeforeStay) {
  test::ScratchDir dir;
  test::writeFile("job.inp", groupInput(2, 400));
  // The first case's decks in place, the second's being written.
  const Stopped s = stopOnceUnderWay([](pid_t) { return fs::exists("o/job.fedeck") && newFileOf("o", 1 << 20); });
  expectStoppedWithinASecond(s);
  const std::string out = readFile("o.stdout");
  EXPECT_NE(out.find("the decks hold load case 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nPlate deck      "), std::string::npos) << out;
  EXPECT_NE(out.find("\nKeyword deck    "), std::string::npos) << out;
  EXPECT_TRUE(wholeDeck("o/job.fedeck"));
  const std::vector<std::string> key = test::readLines("o/job.fekey");
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(key.back(), " END_DATA");
  EXPECT_FALSE(newFileOf("o", 0));
}

}  // namespace
}  // namespace drelm
