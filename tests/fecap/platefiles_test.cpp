// The plate model's own files against the files the user named for the run
// and against links put in their place, and a file system that fills up
// during the plate solution: whole runs, of the engine and of the host.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fecap/plateinput.h"
#include "input/names_fixture.h"
#include "model/model_run.h"
#include "run/rundrv.h"
#include "support/hostproc.h"
#include "support/testdir.h"

namespace drelm::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The deck of the plate-solution runs, written by a deck run of the same
// base name, then the file list and the decks of that run taken away except
// the numeric deck.
void writeDeckByARun() {
  writeNames(runNames("run"));
  writeFile("run.inp", plateInput(2));
  ASSERT_EQ(IDRELM(6), 0) << readFile("run.log");
  fs::remove("gslab.dat");
  fs::remove("run.fekey");
}

// A file named for the run where the plate model would make one of its files
// (by its name, by another spelling, through a link, or not there yet) is
// never written, emptied or removed: the run ends with 44 naming both before
// any plate file is made, whichever kind of plate run it is.
TEST(PlateFiles, AFileNamedForTheRunIsNeverTakenForAPlateFile) {
  const struct {
    const char* what;
    int option;  // 2 writes the decks, 1 solves the plate
    int line;    // of the names file
    const char* name;
    const char* file;  // the plate file it is, as the run names it
    const char* role;  // how the log names the run's file
  } cases[] = {
      {"the input as the equation scratch", 1, 5, "run.fe2", "run.fe2", ", THE INPUT DATA FILE"},
      {"the input as the element records, by another spelling", 1, 5, "sub/../run.fe3", "run.fe3",
       ", THE INPUT DATA FILE"},
      {"the stop file as the listing", 1, 18, "run.felist", "run.felist", ", THE STOP-REQUEST FILE"},
      {"the stop file, not there yet, as the file list", 1, 18, "gslab.dat", "gslab.dat",
       ", THE STOP-REQUEST FILE"},
      {"the moment-curvature text as the convergence log, through a link", 1, 27, "mc-link", "run.feconv",
       ", THE MOMENT-CURVATURE TEXT"},
      {"the moment-curvature text as the post-processing file, a second name", 1, 27, "mc-second", "run.fepost",
       ", THE MOMENT-CURVATURE TEXT"},
      {"an output as the equation scratch", 1, 22, "./run.fe2", "run.fe2", ""},
      {"the input as the numeric deck of a deck run", 2, 5, "run.fedeck", "run.fedeck", ", THE INPUT DATA FILE"},
      {"the stop file as the keyword deck of a deck run", 2, 18, "run.fekey", "run.fekey",
       ", THE STOP-REQUEST FILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    fs::create_directory("sub");
    if (c.option == 1) writeDeckByARun();
    const std::string deck = readFile("run.fedeck");
    std::vector<std::string> names = runNames("run");
    names[c.line - 1] = c.name;
    writeNames(names);
    // What the user keeps there: the input, or a file of their own.
    const bool input = c.line == 5;
    const std::string mine = input ? plateInput(c.option) : c.line == 18 ? "0\n" : "mine\n";
    const bool there = std::string(c.name) != "gslab.dat";
    if (!input) writeFile("run.inp", plateInput(c.option));
    if (std::string(c.name) == "mc-link") {
      writeFile(c.file, mine);
      fs::create_symlink(c.file, c.name);
    } else if (std::string(c.name) == "mc-second") {
      writeFile(c.file, mine);
      fs::create_hard_link(c.file, c.name);
    } else if (there && c.line != 22) {
      writeFile(c.name, mine);
    }
    EXPECT_EQ(IDRELM(6), STAT_PLATE) << readFile("run.log");
    const std::string log = readFile("run.log");
    EXPECT_TRUE(contains(log, "PLATE MODEL OF THE CAP: PLATE FILE " + std::string(c.file) + " WOULD REPLACE THE RUN FILE " +
                                  c.name + c.role))
        << log;
    // The output is not made either: the start is refused before any report.
    if (c.line != 22) {
      EXPECT_EQ(readFile(c.name), there ? mine : "");
    }
    EXPECT_EQ(fs::exists(c.name), there && c.line != 22);
    // No plate file made, the deck a solution reads untouched.
    EXPECT_FALSE(fs::exists("gslab.dat"));
    for (const char* f : {"run.felist", "run.fepost", "run.feconv", "run.fe2", "run.fe3", "run.fekey"})
      if (f != std::string(c.file) && fs::path(c.name).filename() != f) {
        EXPECT_FALSE(fs::exists(f)) << f;
      }
    if (c.option == 1) {
      EXPECT_EQ(readFile("run.fedeck"), deck);
    }
  }
}

// A link (symbolic, or a second name of another file) found in the place of
// a plate file that the run writes is refused: the run ends with 44 naming
// it, the link stays and the file it leads to keeps its content. The deck of
// the next run among them: a deck run never writes it through a link.
TEST(PlateFiles, ALinkInPlaceOfAPlateFileIsRefusedAndItsTargetKept) {
  const struct {
    int option;
    const char* file;
    const char* role;
  } cases[] = {
      {1, "gslab.dat", "FILE LIST"},         {1, "run.felist", "LISTING"},
      {1, "run.fepost", "POST-PROCESSING FILE"}, {1, "run.feconv", "CONVERGENCE LOG"},
      {2, "gslab.dat", "FILE LIST"},         {2, "run.fedeck", "DECK"},
      {2, "run.fekey", "KEYWORD DECK"},
  };
  for (const auto& c : cases)
    for (const bool symbolic : {true, false}) {
      SCOPED_TRACE(std::string(c.file) + (symbolic ? " as a symbolic link" : " as a second name"));
      ScratchDir dir;
      if (c.option == 1) writeDeckByARun();
      const std::string deck = readFile("run.fedeck");
      writeNames(runNames("run"));
      writeFile("run.inp", plateInput(c.option));
      // The user's own file; for the file list, the deck itself.
      const std::string target = c.option == 1 && c.file == std::string("gslab.dat") ? "run.fedeck" : "mine";
      if (target == "mine") writeFile("mine", "keep me\n");
      const std::string kept = readFile(target);
      fs::remove(c.file);
      if (symbolic) fs::create_symlink(target, c.file);
      else fs::create_hard_link(target, c.file);
      EXPECT_EQ(IDRELM(6), STAT_PLATE);
      const std::string log = readFile("run.log");
      EXPECT_TRUE(contains(log, std::string("CANNOT OPEN THE PLATE ") + c.role + " " + c.file +
                                    ": A LINK IS IN ITS PLACE"))
          << log;
      EXPECT_EQ(readFile(target), kept);
      EXPECT_EQ(fs::is_symlink(c.file), symbolic);
      EXPECT_TRUE(fs::exists(c.file));
      if (c.option == 1) {
        EXPECT_EQ(readFile("run.fedeck"), deck);
      }
    }
}

// Every plate file a plate run makes, with a directory, a named pipe with no
// reader or a link to no file in its place, and the numeric deck a plate
// solution reads missing or a directory: the start is refused with 44 and
// the runtime log's line a pass would give, before any report is made. The
// reports an earlier run left stay as they were (its case status file made
// anew, empty), and so does what stands in the plate file's place.
TEST(PlateFiles, APlateFileInTheWayRefusesTheStartAndChangesNoReport) {
  const struct {
    int option;
    const char* file;
    const char* said;
  } files[] = {
      {2, "gslab.dat", "CANNOT OPEN THE PLATE FILE LIST gslab.dat"},
      {2, "run.fedeck", "CANNOT OPEN THE PLATE DECK run.fedeck"},
      {2, "run.fekey", "CANNOT OPEN THE PLATE KEYWORD DECK run.fekey"},
      {1, "gslab.dat", "CANNOT OPEN THE PLATE FILE LIST gslab.dat"},
      {1, "run.felist", "CANNOT OPEN THE PLATE LISTING run.felist"},
      {1, "run.fepost", "CANNOT OPEN THE PLATE POST-PROCESSING FILE run.fepost"},
      {1, "run.feconv", "CANNOT OPEN THE PLATE CONVERGENCE LOG run.feconv"},
      {1, "run.fe3", "CANNOT OPEN THE PLATE ELEMENT RECORD FILE run.fe3"},
      {1, "run.fe2", "THE EQUATION SCRATCH FILE CANNOT BE OPENED: run.fe2"},
      {1, "run.fedeck", "CANNOT OPEN THE PLATE DECK run.fedeck"},
  };
  const char* const reports[] = {"run.echo", "run.out", "run.sum", "run.plot", "run.report", "run.kmat", "run.crv"};
  const std::vector<const char*> written = {"directory", "pipe", "dangling link"}, read = {"directory", "nothing"};
  for (const auto& f : files)
    // The deck a plate solution reads is missed when it is not there.
    for (const char* obstacle : f.option == 1 && f.file == std::string("run.fedeck") ? read : written) {
      SCOPED_TRACE(std::string(f.file) + " as " + obstacle + " in a run of option " + std::to_string(f.option));
      ScratchDir dir;
      if (f.option == 1) writeDeckByARun();
      writeNames(runNames("run"));
      writeFile("run.inp", plateInput(f.option));
      for (const char* r : reports) writeFile(r, "earlier\n");
      writeFile("run.status", "    1 ANALYSIS COMPLETED\n");
      fs::remove(f.file);
      const std::string o = obstacle;
      if (o == "directory") fs::create_directories(fs::path(f.file) / "keep");
      else if (o == "pipe") ASSERT_EQ(mkfifo(f.file, 0600), 0);
      else if (o == "dangling link") fs::create_symlink("nowhere/x", f.file);
      const auto kind = fs::symlink_status(f.file).type();
      const bool progressed = fs::exists("run.progress");
      const std::string progress = readFile("run.progress");
      EXPECT_EQ(IDRELM(6), STAT_PLATE);
      const std::string log = readFile("run.log");
      EXPECT_TRUE(contains(log, "PLATE MODEL OF THE CAP: " + std::string(f.said))) << log;
      EXPECT_TRUE(contains(log, "THE PLATE MODEL OF THE CAP CANNOT GO ON")) << log;
      for (const char* r : reports) EXPECT_EQ(readFile(r), "earlier\n") << r;
      EXPECT_TRUE(fs::exists("run.status"));
      EXPECT_EQ(readFile("run.status"), "");
      EXPECT_EQ(fs::symlink_status(f.file).type(), kind);
      EXPECT_EQ(fs::exists("run.progress"), progressed);
      EXPECT_EQ(readFile("run.progress"), progress);
    }
}

// The host on an input named as the plate solver's equation scratch, beside
// the deck a deck run of the same base name left: the input stays, the run
// ends with 44 and says why in its runtime log.
TEST(PlateFiles, AHostRunOnAnInputNamedAsAPlateScratchKeepsIt) {
  ScratchDir dir;
  writeFile("x.inp", plateInput(2));
  const auto run = [&](const char* input) {
    const pid_t pid = forkHost(dir.path() / input, dir.path(), "host.out", "host.err");
    return waitBounded(pid, 60);
  };
  ASSERT_EQ(run("x.inp").exit, 0) << readFile("host.out");
  writeFile("x.fe2", plateInput(1));
  const Bounded b = run("x.fe2");
  EXPECT_EQ(b.exit, STAT_PLATE) << readFile("host.out");
  EXPECT_EQ(readFile("x.fe2"), plateInput(1));
  EXPECT_TRUE(contains(readFile("x.log"), "PLATE FILE x.fe2 WOULD REPLACE THE RUN FILE " +
                                              (dir.path() / "x.fe2").string() + ", THE INPUT DATA FILE"))
      << readFile("x.log");
}

// The file system fills up during the plate solution (a size limit on every
// file, its signal ignored): the element records, or the equation scratch
// where the element records still fit, cannot be written. The run ends with
// 41 naming that file, in the log and on the host's standard error, as any
// file of the run whose writes fail.
TEST(PlateFiles, AFullFileSystemDuringThePlateSolutionEndsWith41NamingItsFile) {
  const struct {
    rlim_t limit;
    const char* file;
  } cases[] = {{400 * 1024, "x.fe3"}, {1000 * 1024, "x.fe2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchDir dir;
    const auto run = [&](rlim_t limit) {
      const pid_t pid = forkHost(dir.path() / "x.inp", dir.path(), "host.out", "host.err", limit);
      return waitBounded(pid, 60);
    };
    writeFile("x.inp", plateInput(2, 8, 8));
    ASSERT_EQ(run(0).exit, 0) << readFile("host.out");
    writeFile("x.inp", plateInput(1, 8, 8));
    const Bounded b = run(c.limit);
    EXPECT_EQ(b.exit, STAT_OPEN_FAILED) << readFile("host.out");
    const std::string log = readFile("x.log");
    EXPECT_TRUE(contains(log, std::string("     CANNOT WRITE FILE ") + c.file + "\n")) << log;
    EXPECT_FALSE(contains(log, "THE PLATE MODEL OF THE CAP CANNOT GO ON")) << log;
    EXPECT_TRUE(contains(readFile("host.err"), "drelm: cannot write " + (dir.path() / c.file).string()))
        << readFile("host.err");
    EXPECT_FALSE(contains(readFile("x.status"), "ANALYSIS COMPLETED"));
  }
}

}  // namespace
}  // namespace drelm::test
