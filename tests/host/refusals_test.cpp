// The host on inputs that cannot run: a fatal error's diagnosis (the input
// line and its field, the pile below the profile) on standard error as in
// the runtime log; an input that is not a readable regular file refused
// before anything is written; the host's own files failing with 41.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analysis/wholerun.h"
#include "host/diagnosis.h"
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

using test::HostRun;
using test::runHost;

std::set<std::string> entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

using test::wholerun::fixture;
using test::wholerun::replaced;

// Lines of space_min.inp that the refusals below change.
constexpr const char* kControls = "1 3 0 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 0 0";
constexpr const char* kCapControls = "1 3 2 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 0 0";  // with a cap-resistance line
constexpr const char* kCap = "12.0 12.0 4.0 0.0 0.0 0";
constexpr const char* kFactors = "0.0 0.0 1.0 1.0 1.0 1.0 1.0";
constexpr const char* kDims = "16.0 15.0 0.0 0.0 0.0 0.0 0.0 0.0";
constexpr const char* kNoDiameter = "0.0 15.0 0.0 0.0 0.0 0.0 0.0 0.0";
constexpr const char* kStiff = "11.5E6 24.35 731.9 731.9 0.0 1.683E10 6.008E6 3.652E5 29.0E6 0.0 0";
constexpr const char* kGenerated = "GENERATED LOAD-SETTLEMENT CURVES\n1\n1";
constexpr const char* kBothGenerated =
    "GENERATED LOAD-SETTLEMENT CURVES\n1\n1\nGENERATED TORQUE-ROTATION CURVES\n1\n1";
// No curve generated: the piles' numbers then name none, which leaves them without one.
constexpr const char* kNoneGenerated =
    "GENERATED LOAD-SETTLEMENT CURVES\n0\nGENERATED TORQUE-ROTATION CURVES\n0";

// The pile rows of plane_min.inp.
constexpr const char* kPlaneRows =
    "2 2 1 0 0 0 1\n0.0 4.0 1.0 1.0 1.0\n0.0 -2.0 0.0 0.0\n2 2 1 0 0 0 1\n0.0 4.0 1.0 1.0 1.0\n0.0 2.0 0.0 0.0";

// Each input stops on a fatal error: the exit status, the diagnosis line in
// the runtime log and the same line on standard error, and no word of a
// completed analysis anywhere.
TEST(HostRefusals, FatalDiagnosisGoesToStandardErrorAsInTheLog) {
  const struct {
    const char* what;
    std::string input;
    int exit;
    std::vector<std::string> lines;  // as standard error gives them, after "drelm: "
  } cases[] = {
      {"value of the wrong form", replaced(fixture("space_min.inp"), "50 50.0 1", "50 5O.0 1"), 42,
       {"INPUT DATA FILE, LINE 41, WHILE READING: PILE PROPERTIES",
        "pile length line: expected a real number, found \"5O.0\" at line 41"}},
      {"count beyond its table", replaced(fixture("space_min.inp"), "50 50.0 1", "500 50.0 1"), 43,
       {"INPUT DATA FILE, LINE 41, WHILE READING: PILE PROPERTIES",
        "number of increments: 500 is beyond the limit of 100"}},
      {"gap between soil layers", replaced(fixture("space_min.inp"), "20.0 80.0", "25.0 80.0"), 43,
       {"INPUT DATA FILE, LINE 59, WHILE READING: SOIL LAYERS",
        "soil layers 1 and 2: layer 1 ends at 20 ft (line 54) and layer 2 starts at 25 ft (line 59), leaving a gap "
        "of 5 ft; the layers must follow on without gap or overlap"}},
      {"negative pile length", replaced(fixture("space_min.inp"), "50 50.0 1", "50 -50 1"), 43,
       {"INPUT DATA FILE, LINE 41, WHILE READING: PILE PROPERTIES",
        "pile length line of pile property 1: length -50 is not positive"}},
      {"curve number whose negation overflows",
       replaced(fixture("space_min.inp"), "2 2 1 0 0 0 0 0 1 1", "2 2 1 0 -2147483648 0 0 0 1 1"), 43,
       {"INPUT DATA FILE, LINE 26, WHILE READING: PILE GROUPS",
        "pile integers of pile 1: user load-displacement curve -2147483648 names none; no user load-displacement "
        "curve is given (0: the generated curve)"}},
      {"units system 3", replaced(fixture("space_min.inp"), kControls, "3 3 0 0 0 0 0 1 0 0 0 0 0 0 1 0 1 0 0 0 0"), 43,
       {"INPUT DATA FILE, LINE 4, WHILE READING: CONTROLS", "units system (control 1): 3 is beyond the limit of 2"}},
      {"cap-resistance switch 2", replaced(replaced(fixture("space_min.inp"), kControls, kCapControls), kCap,
                                           std::string(kCap) + "\n2 0 10 0 0 0"),
       43, {"INPUT DATA FILE, LINE 7, WHILE READING: PILE CAP", "cap-resistance switch: 2 is beyond the limit of 1"}},
      {"cap as a spring of no increments",
       replaced(replaced(fixture("space_min.inp"), kControls, kCapControls), kCap, std::string(kCap) + "\n1 0 0 0 0 0"),
       43,
       {"INPUT DATA FILE, LINE 7, WHILE READING: PILE CAP",
        "increments of the cap as an equivalent spring: 0 is outside 1 to 100"}},
      {"y-multiplier of 0 on the pile line, multipliers as given",
       replaced(replaced(fixture("space_min.inp"), kControls, "1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0"), kFactors,
                "0.0 0.0 1.0 0.0 1.0 1.0 1.0"),
       43,
       {"INPUT DATA FILE, LINE 27, WHILE READING: PILE GROUPS",
        "pile springs and factors of pile 1: y-multiplier along Y 0 is not above 0"}},
      {"negative p-multiplier along depth", replaced(fixture("plane_rfdepth.inp"), "10.0 0.8 1.2", "10.0 -1.0 1.2"), 43,
       {"INPUT DATA FILE, LINE 73, WHILE READING: REDUCTION FACTORS ALONG DEPTH",
        "reduction-factor point 2 of set 1: p-multiplier -1 is negative"}},
      {"y-multiplier of 0 along depth", replaced(fixture("plane_rfdepth.inp"), "20.0 1.0 1.0", "20.0 1.0 0.0"), 43,
       {"INPUT DATA FILE, LINE 74, WHILE READING: REDUCTION FACTORS ALONG DEPTH",
        "reduction-factor point 3 of set 1: y-multiplier 0 is not above 0"}},
      {"zero head diameter of a generated curve's pile", replaced(fixture("space_min.inp"), kDims, kNoDiameter), 43,
       {"INPUT DATA FILE, LINE 47, WHILE READING: CROSS SECTIONS",
        "cross section 1: diameter at the pile head is 0; the generated load-settlement curve 1 of pile 1 (pile "
        "property 1) needs it above 0"}},
      {"zero E of a generated curve's pile",
       replaced(fixture("space_min.inp"), kStiff, "11.5E6 24.35 731.9 731.9 0.0 1.683E10 6.008E6 3.652E5 0.0 0.0 0"), 43,
       {"INPUT DATA FILE, LINE 48, WHILE READING: CROSS SECTIONS",
        "cross section 1: Young's modulus E is 0; the generated load-settlement curve 1 of pile 1 (pile property 1) "
        "needs the axial rigidity E x A above 0"}},
      {"zero diameter of computed reduction factors",
       replaced(replaced(fixture("space_min.inp"), kDims, kNoDiameter), kBothGenerated, kNoneGenerated),
       43,
       {"INPUT DATA FILE, LINE 47, WHILE READING: CROSS SECTIONS",
        "cross section 1: diameter at the pile head is 0; the reduction factors for closely spaced piles take it as "
        "the width of pile 1 (pile property 1) and need it above 0"}},
      {"zero diameter in the soil",
       replaced(replaced(replaced(fixture("space_min.inp"), kDims, kNoDiameter), kBothGenerated,
                         kNoneGenerated),
                kControls, "1 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0"),
       43,
       {"INPUT DATA FILE, LINE 47, WHILE READING: CROSS SECTIONS",
        "cross section 1: diameter is 0; the soil criteria take it as the width of pile 1 (the last section row of "
        "pile property 1, whose diameter stands for any below 1E-5) and need it above 0"}},
      {"pile naming a missing property", replaced(fixture("space_min.inp"), "2 2 1 0 0 0 0 0 1 1", "2 2 2 0 0 0 0 0 1 1"),
       43,
       {"INPUT DATA FILE, LINE 26, WHILE READING: PILE GROUPS",
        "pile integers of pile 1: pile property 2 names none; the pile properties are numbered 1 to 1"}},
      {"section row naming a missing cross section", replaced(fixture("space_min.inp"), "0.0 50.0 1", "0.0 50.0 2"), 43,
       {"INPUT DATA FILE, LINE 42, WHILE READING: PILE PROPERTIES",
        "section row 1 of pile property 1: cross section 2 names none; the cross sections are numbered 1 to 1"}},
      {"generated curve naming a missing pile",
       replaced(fixture("space_min.inp"), kGenerated, "GENERATED LOAD-SETTLEMENT CURVES\n1\n7"), 43,
       {"INPUT DATA FILE, LINE 65, WHILE READING: GENERATED LOAD-SETTLEMENT CURVES",
        "pile of generated load-settlement curve 1: pile 7 names none; the piles are numbered 1 to 4"}},
      {"generated curve of a pile without section rows",
       replaced(fixture("space_min.inp"), "1 1\n50 50.0 1\n0.0 50.0 1", "1 0\n50 50.0 1"), 43,
       {"INPUT DATA FILE, LINE 40, WHILE READING: PILE PROPERTIES",
        "pile property 1 has no section row; the generated load-settlement curve 1 of pile 1 (pile property 1) needs "
        "one"}},
      {"pile in the soil without section rows",
       replaced(replaced(fixture("space_min.inp"), "1 1\n50 50.0 1\n0.0 50.0 1", "1 0\n50 50.0 1"), kBothGenerated,
                kNoneGenerated),
       43,
       {"INPUT DATA FILE, LINE 40, WHILE READING: PILE PROPERTIES",
        "pile property 1 has no section row; the soil criteria take the width of pile 1 from its section rows"}},
      {"no piles", replaced(fixture("space_min.inp"), "PILE GROUPS\n4", "PILE GROUPS\n0"), 43,
       {"INPUT DATA FILE, LINE 25, WHILE READING: PILE GROUPS",
        "number of piles: 0 leaves the cap on no pile; give 1 to 2500"}},
      // The pile rows are read as two distributed-load sets, the heading of
      // those sets and their count of 0 as the pile groups.
      {"pile groups and distributed loads swapped",
       replaced(fixture("plane_min.inp"), "DISTRIBUTED LOADS\n0\nPILE GROUPS\n2\n" + std::string(kPlaneRows),
                "PILE GROUPS\n2\n" + std::string(kPlaneRows) + "\nDISTRIBUTED LOADS\n0"),
       43,
       {"INPUT DATA FILE, LINE 31, WHILE READING: DISTRIBUTED LOADS, taken as the heading of group 6 (pile groups)",
        "number of pile rows: 0 leaves the cap on no pile; give 1 to 2500",
        "group 5 (distributed-load sets) seems missing or out of place: the heading \"PILE GROUPS\" at line 22, read "
        "as its heading, names group 6 (pile groups)"}},
      {"a NUL byte", std::string("TITLE\0x\n", 9), 42,
       {"INPUT DATA FILE, LINE 1", "the input data file is not a text file: it holds a NUL byte at line 1"}},
      {"space pile below the profile", fixture("space_tip_below.inp"), 3,
       {"THE PILE LENGTH,   0.60E+03( IN), EXTENDS BELOW THE", "BOTTOM OF THE DEEPEST LAYER.",
        "PILE 4: TIP AT X = 85.000 FT, BOTTOM OF THE DEEPEST LAYER AT X = 80.000 FT"}},
      {"plane row below the profile", fixture("plane_tip_below.inp"), 13,
       {"PILE ROW 2: TIP AT X = 85.000 FT, BOTTOM OF THE DEEPEST LAYER AT X = 80.000 FT"}},
      {"plane row below the profile, SI", fixture("plane_tip_below_si.inp"), 13,
       {"THE PILE LENGTH,   0.18E+02(  M), EXTENDS BELOW THE",
        "PILE ROW 2: TIP AT X = 33.000 M, BOTTOM OF THE DEEPEST LAYER AT X = 30.000 M"}},
      {"space pile below the profile, SI", fixture("space_tip_below_si.inp"), 3,
       {"PILE 1: TIP AT X = 15.240 M, BOTTOM OF THE DEEPEST LAYER AT X = 12.000 M"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    writeFile("job.inp", c.input);
    const HostRun r = runHost({"job.inp"});
    EXPECT_EQ(r.exit, c.exit) << r.out;
    const std::vector<std::string> log = readLines("job.log");
    for (const std::string& l : c.lines) {
      EXPECT_TRUE(has(r.errLines(), "drelm: " + l)) << l;
      EXPECT_TRUE(has(log, "     " + l)) << l;
    }
    for (const std::string& report : {readFile("job.log"), readFile("job.out"), r.out}) {
      EXPECT_EQ(report.find("ANALYSIS COMPLETED"), std::string::npos);
      // The pile's soil is never looked up below the profile.
      EXPECT_EQ(report.find("CURRENT DEPTH IS BEYOND"), std::string::npos);
    }
  }
}

// A wrong input is refused with 41 before anything is written: neither
// beside it nor in the output directory.
TEST(HostRefusals, InputThatIsNotAReadableRegularFileWritesNothing) {
  ScratchDir dir;
  fs::create_directories("site/sub");
  writeFile("site/locked.inp", "TITLE\n");
  fs::permissions("site/locked.inp", fs::perms::none);
  const bool root = geteuid() == 0;  // reads whatever its permissions
  const struct {
    const char* input;
    std::string why;
  } cases[] = {
      {"site/sub", "it is a directory"},
      {"site/missing.inp", "No such file or directory"},
      {"site/locked.inp", "Permission denied"},
  };
  for (const auto& c : cases) {
    if (root && c.why == "Permission denied") continue;
    SCOPED_TRACE(c.input);
    const std::set<std::string> before = entries("site");
    const fs::path input = dir.path() / c.input;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{input.string()}, std::vector<std::string>{input.string(), "--out", "out"}}) {
      const HostRun r = runHost(args);
      EXPECT_EQ(r.exit, 41) << r.out;
      EXPECT_EQ(r.errLines(), std::vector<std::string>{"drelm: cannot open " + input.string() + ": " + c.why});
      EXPECT_EQ(r.out, "    * ERROR IN ANALYSIS *\n    CANNOT OPEN FILE " + input.string() + "\n");
      EXPECT_EQ(entries("site"), before);
      EXPECT_EQ(entries("site/sub"), std::set<std::string>{});
      EXPECT_FALSE(fs::exists("out"));
    }
  }
}

// The host with its standard output and error sent where REDIRECT says, as
// a shell does, on job.inp with its files in o/; its exit status.
int hostRedirected(const std::string& redirect) {
  const std::string command = std::string(DRELM_HOST_BIN) + " job.inp --out o " + redirect;
  const int st = std::system(command.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Standard output or error that is a file of the run (`drelm job.inp >
// o/job.log 2>&1`, the runtime log itself) would lose the host's lines to a
// file the run makes anew, or be written over by the run: the host refuses
// it with 2, naming the stream and the file, before it writes anything. One
// that a link of the run leads to is no file of the run: the run replaces
// the link, and the host's lines and the run's log are both whole.
TEST(HostRefusals, StandardStreamThatIsAFileOfTheRunIsRefusedNamingIt) {
  const struct {
    const char* redirect;
    const char* stream;
    const char* file;   // the file of the run that the stream is
    const char* told;   // where the host's message goes
  } cases[] = {
      {"> o/job.log 2>&1", "standard output", "job.log", "o/job.log"},
      {"> o/job.out 2> err.txt", "standard output", "job.out", "err.txt"},
      {"> out.txt 2> o/job.status", "standard error", "job.status", "o/job.status"},
      {">> o/Names.dat 2> err.txt", "standard output", "Names.dat", "err.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirect);
    ScratchDir dir;
    writeFile("job.inp", fixture("space_min.inp"));
    fs::create_directory("o");
    writeFile(fs::path("o") / c.file, "");
    EXPECT_EQ(hostRedirected(c.redirect), 2);
    EXPECT_EQ(readFile(c.told), std::string("drelm: ") + c.stream + " is " + (dir.path() / "o" / c.file).string() +
                                    ", a file of this run; send it to another file\n");
    EXPECT_EQ(entries("o"), std::set<std::string>{c.file});
  }
  ScratchDir dir;
  writeFile("job.inp", fixture("space_min.inp"));
  fs::create_directory("o");
  writeFile("seen.log", "");
  fs::create_symlink("../seen.log", "o/job.log");
  EXPECT_EQ(hostRedirected("> seen.log 2>&1"), 0);
  const std::string host = readFile("seen.log");
  EXPECT_EQ(host.rfind("drelm: load case 1: 1 ANALYSIS COMPLETED\n    ANALYSIS COMPLETED\n", 0), 0u) << host;
  EXPECT_NE(host.find("Runtime log     " + (dir.path() / "o/job.log").string() + "\n"), std::string::npos) << host;
  const std::string log = readFile("o/job.log");
  EXPECT_FALSE(fs::is_symlink("o/job.log"));
  EXPECT_EQ(log.rfind("\n            DRELM for Linux, Version ", 0), 0u) << log.substr(0, 200);
  EXPECT_NE(log.find("ANALYSIS COMPLETED"), std::string::npos);
}

// The names file, the stop file and the lock are the host's own: it writes
// them only as regular files, never through a link, symbolic or hard (whose
// target would lose its content, or be made outside the directory), and
// never on a pipe or a device (whose open may wait for ever, or which keeps
// nothing). Anything else in their place, or a write that fails
// (a size limit, with its signal as a shell leaves it), ends the host with 41
// naming the file, at once, before the engine runs; a stop file refused so
// leaves an earlier names file as it was.
TEST(HostRefusals, HostsOwnFileThatFailsEndsWith41NamingIt) {
  enum Kind { Directory, LinkOutside, Fifo, Link, SizeLimit, HardLink, Dangling };
  const struct {
    const char* file;
    Kind kind;
    const char* target;  // of a link: a device
    const char* how;
  } cases[] = {
      {"Names.dat", Directory, "", "cannot open"},
      {"Names.dat", LinkOutside, "", "cannot open"},
      {"Names.dat", Fifo, "", "cannot open"},
      {"Names.dat", Link, "/dev/null", "cannot open"},
      {"Names.dat", Link, "/dev/zero", "cannot open"},
      {"Names.dat", Link, "/dev/full", "cannot open"},
      {"Names.dat", SizeLimit, "", "cannot write"},
      {"job.stop", Directory, "", "cannot open"},
      {"job.stop", LinkOutside, "", "cannot open"},
      {"job.stop", Fifo, "", "cannot open"},
      {"job.stop", Link, "/dev/null", "cannot open"},
      {"Names.dat", HardLink, "", "cannot open"},
      {"job.stop", HardLink, "", "cannot open"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    // Under a size limit the input's name is long, so that the names file
    // is longer than a limit which still lets the OpenMP runtime start (it
    // writes a file of 1K as it starts, and the host checks it before
    // writing anything).
    const std::string job = c.kind == SizeLimit ? std::string(100, 'j') : "job";
    writeFile(job + ".inp", fixture("space_min.inp"));
    writeFile("outside.txt", "keep\n");
    const fs::path file = dir.path() / "o" / c.file;
    fs::create_directories("o");
    const bool stopFile = c.file == std::string("job.stop");
    if (stopFile) writeFile("o/Names.dat", "an earlier names file\n");
    std::string what = std::string(c.file) + " ";
    // Room for the host's messages, not for the names file.
    const rlim_t fsize = c.kind == SizeLimit ? 2048 : 0;
    if (c.kind == SizeLimit) {
      what += "beyond a size limit";
    } else if (c.kind == Directory) {
      what += "a directory";
      fs::create_directories(file / "keep");
    } else if (c.kind == LinkOutside) {
      what += "a link to a file outside";
      fs::create_symlink(dir.path() / "outside.txt", file);
    } else if (c.kind == HardLink) {
      what += "a second name of a file outside";
      fs::create_hard_link(dir.path() / "outside.txt", file);
    } else if (c.kind == Dangling) {
      what += "a link to no file yet";
      fs::create_symlink(dir.path() / "made.txt", file);
    } else if (c.kind == Fifo) {
      what += "a named pipe";
      ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    } else {
      what += std::string("a link to ") + c.target;
      fs::create_symlink(c.target, file);
    }
    SCOPED_TRACE(what);
    const pid_t pid = test::forkHost(dir.path() / (job + ".inp"), dir.path() / "o", "host.out", "host.err", fsize);
    const test::Bounded b = test::waitBounded(pid, 20);
    EXPECT_FALSE(b.hung);
    EXPECT_EQ(b.exit, 41) << readFile("host.out");
    const std::vector<std::string> err = readLines("host.err");
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err[0].rfind(std::string("drelm: ") + c.how + " " + file.string() + ": ", 0), 0u) << err[0];
    const std::string upper = c.how == std::string("cannot write") ? "CANNOT WRITE FILE " : "CANNOT OPEN FILE ";
    EXPECT_EQ(readFile("host.out"), "    * ERROR IN ANALYSIS *\n    " + upper + file.string() + "\n");
    // Nothing written through a link, nor made where one leads, and the
    // engine never ran.
    EXPECT_EQ(readFile("outside.txt"), "keep\n");
    EXPECT_FALSE(fs::exists("made.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "o" / (job + ".log")));
    if (stopFile) {
      EXPECT_EQ(readFile("o/Names.dat"), "an earlier names file\n");
    }
  }
}

// The stop file changed by another hand during the run: a link put in its
// place before the request is replaced by a regular file, never written
// through; a request taken away after it was made (the file removed, or
// replaced by one without it) is put back. The run stops either way.
TEST(HostRefusals, StopRequestIsKeptWhateverHappensToTheStopFile) {
  enum Change { LinkBefore, RemovedAfter, ReplacedAfter };
  for (const Change change : {LinkBefore, RemovedAfter, ReplacedAfter}) {
    SCOPED_TRACE(change == LinkBefore ? "link before" : change == RemovedAfter ? "removed after" : "replaced after");
    ScratchDir dir;
    // Ten cases of 400 piles: a run of seconds, well beyond the time the
    // request is taken away.
    writeFile("group3x3.inp", test::generatedSpaceInput(400, 10, 0));
    writeFile("outside.txt", "keep\n");
    const pid_t pid = test::forkHost(dir.path() / "group3x3.inp", dir.path() / "o", "host.out", "host.err");
    // Once the analysis runs.
    for (int k = 0; k < 3000 && readFile("o/group3x3.progress").find("LOAD CASE") == std::string::npos; ++k)
      usleep(10000);
    if (change == LinkBefore) {
      fs::remove("o/group3x3.stop");
      fs::create_symlink(dir.path() / "outside.txt", "o/group3x3.stop");
    }
    // From before the request to 0.3 s after it, any request is
    // taken away at once.
    std::atomic<bool> signalled{false};
    std::thread other([&] {
      if (change == LinkBefore) return;
      std::optional<std::chrono::steady_clock::time_point> until;
      while (!until || std::chrono::steady_clock::now() < *until) {
        if (!until && signalled) until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        std::error_code ec;
        if (change == RemovedAfter) {
          fs::remove("o/group3x3.stop", ec);
        } else {
          writeFile("o/other", "0\n");
          fs::rename("o/other", "o/group3x3.stop", ec);
        }
        usleep(100);
      }
    });
    usleep(20000);
    kill(pid, SIGTERM);
    signalled = true;
    other.join();
    const std::string progressAfterChanges = readFile("o/group3x3.progress");
    const test::Bounded b = test::waitBounded(pid, 30);
    EXPECT_FALSE(b.hung);
    EXPECT_EQ(b.exit, 4) << readFile("host.out") << readFile("host.err") << readFile("o/group3x3.log");
    EXPECT_EQ(readFile("outside.txt"), "keep\n");
    EXPECT_FALSE(fs::is_symlink("o/group3x3.stop"));
    // The file holds the request at the end unless the run took a request
    // before the other hand's last change (a prompt stop). The run looks at
    // the stop file after every progress record and writes none once it has
    // taken a stop: a record written after that change shows that the stop
    // it took was one the host put back, which nothing took away again.
    // (The host's own end says nothing of this: it outlives its run.)
    const bool ranPastChanges = change == LinkBefore || readFile("o/group3x3.progress") != progressAfterChanges;
    if (ranPastChanges) {
      EXPECT_EQ(readFile("o/group3x3.stop"), "1\n");
    }
  }
}

// Every file capped below the input echo's end: the echo is cut after the
// number of load cases and before that of the combinations, and the tally
// still counts both series as not reached.
TEST(HostRefusals, TallyAfterAnEarlyFailureCountsTheCombinationsToo) {
  ScratchDir dir;
  writeFile("group3x3.inp", readFile(fs::path(DRELM_SOURCE_DIR) / "examples" / "group3x3.inp"));
  const pid_t pid = test::forkHost(dir.path() / "group3x3.inp", dir.path() / "o", "host.out", "host.err", 4096);
  const test::Bounded b = test::waitBounded(pid, 40);
  EXPECT_EQ(b.exit, 41) << readFile("host.out");
  const std::string echo = readFile("o/group3x3.echo");
  EXPECT_NE(echo.find("NUMBER OF LOAD CASES :"), std::string::npos);
  EXPECT_EQ(echo.find("NUMBER OF LOAD COMB. :"), std::string::npos);
  EXPECT_NE(readFile("host.out").find(
                "\n    2 load cases: 2 not reached; 1 load combination: 1 not reached; see group3x3.status\n"),
            std::string::npos)
      << readFile("host.out");
}

// The last fatal block of a log, whatever precedes it, and none in a log
// without one; a block past the part of a long log that is read is found.
TEST(FatalDiagnosis, LastBlockOfTheLog) {
  ScratchDir dir;
  const std::string nodeBlock =
      "\n\n\n     **** FATAL ERROR ****\n     THE PILE LENGTH,   0.60E+03( IN), EXTENDS BELOW THE\n"
      "     BOTTOM OF THE DEEPEST LAYER.\n     \n     * ERROR IN ANALYSIS *\n";
  writeFile("a.log",
            "\n                             **** FATAL ERROR ****\n     FIRST\n\n" + nodeBlock +
                "     PILE LENGTH EXTENDS BELOW THE BOTTOM\n");
  EXPECT_EQ(host::fatalDiagnosis("a.log"),
            (std::vector<std::string>{"THE PILE LENGTH,   0.60E+03( IN), EXTENDS BELOW THE",
                                      "BOTTOM OF THE DEEPEST LAYER."}));
  writeFile("b.log", "     READING CONTROLS\n     * ERROR IN ANALYSIS *\n     CANNOT OPEN FILE x\n");
  EXPECT_TRUE(host::fatalDiagnosis("b.log").empty());
  writeFile("c.log", std::string(200000, ' ') + "\n     **** FATAL ERROR ****\n     LAST\n\n");
  EXPECT_EQ(host::fatalDiagnosis("c.log"), std::vector<std::string>{"LAST"});
  EXPECT_TRUE(host::fatalDiagnosis("missing.log").empty());
  EXPECT_TRUE(host::fatalDiagnosis(dir.path()).empty());
  // A pipe without a writer, or a device, in the log's place: nothing is
  // read, and nothing waits.
  ASSERT_EQ(mkfifo("p.log", 0644), 0);
  std::filesystem::create_symlink("/dev/zero", "z.log");
  EXPECT_TRUE(host::fatalDiagnosis("p.log").empty());
  EXPECT_TRUE(host::fatalDiagnosis("z.log").empty());
}

}  // namespace
}  // namespace drelm
