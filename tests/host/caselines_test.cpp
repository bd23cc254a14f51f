#include "host/caselines.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/tally.h"
#include "support/testdir.h"

namespace drelm::host {
namespace {

// A status file of every kind of case: unit-load points (one skipped at zero
// load), target-deflection estimation passes whose coded lines are not the
// outcome, envelopes, a case the input skips, and a combination the run
// ended in.
const char* const STATUS =
    "COMPUTATION RESULTS\n"
    "A TITLE                                                                         \n"
    "LOAD CASES RESULTS \n"
    "LOAD CASE :     1\n"
    "      DOF :     1 POINT :     1\n"
    "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\n"
    "      DOF :     2 POINT :     1\n"
    "    3 NO CONVERGENCE ON PILE CAP\n"
    "      ANALYSIS DUE TO TOTAL LOAD\n"
    "    1 ANALYSIS COMPLETED\n"
    "LOAD CASE :     2\n"
    "      STIFFNESS ESTIMATION, POINT :    1/   1 FACTOR :      1.00000\n"
    "      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.00000\n"
    "    10 ANALYSIS COMPLETED\n"
    "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000\n"
    "    7 SINGULAR STIFFNESS MATRIX \n"
    "      ANALYSIS DUE TO TOTAL LOAD\n"
    "    2 SOLUTION AT    62.50 % OF THE TOTAL LOAD\n"
    "LOAD CASE :    12\n"
    "       ANALYSIS TO NOT RUN   \n"
    "     9 ANALYSIS NOT PERFORMED\n"
    "LOAD CASE ENV : 1\n"
    "      MINIMUM ENVELOPE\n"
    "    1 CALCULATED AND PRINTED\n"
    "LOAD COMBINATIONS RESULTS \n"
    "LOAD COMB. :     1\n"
    "      ANALYSIS DUE TO TOTAL LOAD\n"
    "    6 NO CONVERGENCE ON PILES   \n"
    "LOAD COMB. :     2\n"
    "      ANALYSIS DUE TO TOTAL LOAD\n";

const std::vector<std::string> SHOWN = {
    "drelm: load case 1: 1 ANALYSIS COMPLETED",
    "drelm: load case 2: 2 SOLUTION AT    62.50 % OF THE TOTAL LOAD",
    "drelm: load case 12: 9 ANALYSIS NOT PERFORMED",
    "drelm: load combination 1: 6 NO CONVERGENCE ON PILES",
};

// The file is read as it grows: cut anywhere, even inside a line, it gives
// the same lines in the same order.
TEST(CaseLines, OutcomeIsTheLineOfTheTotalLoadPassWhereverTheFileIsCut) {
  const std::string text = STATUS;
  for (std::size_t piece = 1; piece <= text.size(); piece += 7) {
    SCOPED_TRACE(piece);
    CaseLines lines;
    std::vector<std::string> shown;
    for (std::size_t at = 0; at < text.size(); at += piece)
      for (const std::string& l : lines.feed(std::string_view(text).substr(at, piece))) shown.push_back(l);
    for (const std::string& l : lines.finish()) shown.push_back(l);
    EXPECT_EQ(shown, SHOWN);
    const auto& c = lines.cases();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[2].number, 12);
    EXPECT_TRUE(c[4].comb);
    EXPECT_EQ(c[4].code, -1);  // the run ended in it
  }
}

TEST(CaseLines, LastLineWithoutItsLineEndCountsAtTheEnd) {
  CaseLines lines;
  EXPECT_TRUE(lines.feed("LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED").empty());
  EXPECT_EQ(lines.finish(), std::vector<std::string>{"drelm: load case 1: 1 ANALYSIS COMPLETED"});
}

TEST(Tally, CountsOutcomesOfCasesAndCombinations) {
  CaseLines lines;
  lines.feed(STATUS);
  const auto& cases = lines.cases();
  const struct {
    Declared declared;
    std::string want;
  } rows[] = {
      {{},
       "3 load cases: 1 completed, 1 solved for part of the load, 1 not analysed; 2 load combinations: "
       "1 no convergence on the piles, 1 not finished; see B.status"},
      // Cases the input declares beyond those the run reached.
      {{5, 3},
       "5 load cases: 1 completed, 1 solved for part of the load, 1 not analysed, 2 not reached; 3 load "
       "combinations: 1 no convergence on the piles, 1 not finished, 1 not reached; see B.status"},
  };
  for (const auto& r : rows) EXPECT_EQ(tally(cases, r.declared, "B.status"), r.want);

  // One of each, an outcome of no known name, and no case at all.
  const std::vector<CaseOutcome> one = {{false, 1, 1, ""}, {true, 1, 42, ""}};
  EXPECT_EQ(tally(one, {}, "B.status"), "1 load case: 1 completed; 1 load combination: 1 status 42; see B.status");
  EXPECT_EQ(tally({}, {}, "B.status"), "");
  EXPECT_EQ(tally({}, {0, 1}, "B.status"), "1 load combination: 1 not reached; see B.status");
}

// The follower reads the status file a bounded piece at a time, all of it
// however large; a device in its place is not read (it may never end, or
// hold no line end) and says so.
TEST(CaseFollower, ReadsARegularFileInPiecesAndNoDevice) {
  test::ScratchDir dir;
  RunFiles files(dir.path(), {"B.status", "D.status"});
  // Padding lines beyond one piece before the last case.
  std::string text = STATUS;
  for (int k = 0; k < 40000; ++k) text += "      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.00000\n";
  text += "LOAD CASE :    99\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n";
  ASSERT_GT(text.size(), std::size_t{2} << 20);
  test::writeFile(dir.path() / "B.status", text);
  CaseFollower whole(dir.path() / "B.status", dir.path() / "B.log", dir.path() / "B.echo", files);
  whole.finish(nullptr);
  EXPECT_FALSE(whole.unreadable());
  ASSERT_EQ(whole.cases().size(), 6u);
  EXPECT_EQ(whole.cases().back().number, 99);
  EXPECT_EQ(whole.cases().back().code, 1);

  for (const char* dev : {"/dev/zero", "/dev/null"}) {
    SCOPED_TRACE(dev);
    std::filesystem::remove(dir.path() / "D.status");
    std::filesystem::create_symlink(dev, dir.path() / "D.status");
    CaseFollower device(dir.path() / "D.status", dir.path() / "D.log", dir.path() / "D.echo", files);
    device.finish(nullptr);
    EXPECT_TRUE(device.unreadable());
    EXPECT_TRUE(device.cases().empty());
  }
}

// Without notifications (none left to the process: every descriptor in
// use), an earlier run's status file is not read as this run's: the
// follower starts once the run has emptied or rewritten it, and the case
// that failed this time is short of its load.
TEST(CaseFollower, WithoutNotificationsAnEarlierRunsFileIsNotThisRunsOne) {
  test::ScratchDir dir;
  test::writeFile(dir.path() / "B.status", STATUS);
  // Every descriptor below a low limit in use while the watch begins.
  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
  rlimit low = was;
  low.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> taken;
  for (int fd; (fd = dup(STDIN_FILENO)) >= 0;) taken.push_back(fd);
  const int probe = inotify_init1(IN_CLOEXEC);
  RunFiles files(dir.path(), {"B.status"});
  for (int fd : taken) close(fd);
  setrlimit(RLIMIT_NOFILE, &was);
  if (probe >= 0) close(probe);
  ASSERT_LT(probe, 0) << "notifications were there";

  CaseFollower cases(dir.path() / "B.status", dir.path() / "B.log", dir.path() / "B.echo", files);
  cases.poll(nullptr);
  EXPECT_FALSE(cases.ran());
  test::writeFile(dir.path() / "B.status",
                  "LOAD CASES RESULTS \nLOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n"
                  "    3 NO CONVERGENCE ON PILE CAP\n");
  cases.finish(nullptr);
  ASSERT_EQ(cases.cases().size(), 1u);
  EXPECT_EQ(cases.cases()[0].code, 3);
  EXPECT_TRUE(shortOfLoad(cases.cases()));
}

// The declared counts come from the echo's lines, however long a line
// without its end before them; an echo that is a device declares nothing.
TEST(Tally, DeclaredCountsFromARegularEchoOnly) {
  test::ScratchDir dir;
  test::writeFile("B.echo", std::string(3 << 20, 'x') + "\n      NUMBER OF LOAD CASES :     4\n" +
                                "      NUMBER OF LOAD COMB. :     2\n");
  const Declared d = declaredCounts("B.echo");
  EXPECT_EQ(d.cases, 4);
  EXPECT_EQ(d.combs, 2);
  std::filesystem::create_symlink("/dev/zero", "Z.echo");
  const Declared z = declaredCounts("Z.echo");
  EXPECT_EQ(z.cases, 0);
  EXPECT_EQ(z.combs, 0);
}

// A runtime log as the run writes it: case 1 a space case whose estimation
// pass warned and whose total-load pass did not; case 2 a space case with
// piles past the ends of every kind of curve; case 3 plane rows whose
// curves keep their end values; combination 1 after two cases of the same
// numbers.
const char* const LOG =
    "     NUMBER OF LOAD CASES :    3\n"
    "     LOAD CASE :     1\n"
    "     CASE NAME : ONE\n"
    "     STIFFNESS ESTIMATION, POINT :    1/   1 FACTOR :      1.00000\n"
    "\n"
    "     GLOBAL ITERATIONS\n"
    "     ** WARNING **  SOME PILES MAY FAIL IN BEARING!\n"
    "\n"
    "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    2\n"
    "                    AX. DISP.=  0.8423E+02 >   0.2112E+01     AX. FORCE=  0.0000E+00\n"
    "     ANALYSIS DUE TO TOTAL LOAD\n"
    "\n"
    "     GLOBAL ITERATIONS\n"
    "     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\n"
    "     ** WARNING **  NO CLOSURE OF A LLP AFTER   100  ITERATIONS          PILE GROUP    1\n"
    "     ANALYSIS FOR LOAD CASE   1/  3 FINISHED\n"
    "     LOAD CASE :     2\n"
    "\n"
    "     GLOBAL ITERATIONS\n"
    "     ** WARNING **  SOME PILES MAY FAIL IN BEARING!\n"
    "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    1\n"
    "                    AX. DISP.=  0.8423E+02 >   0.2112E+01     AX. FORCE=  0.0000E+00\n"
    "\n"
    "     ** WARNING **  APPARENT FAILURE IN BEARING    ,  PILE GROUP    4\n"
    "\n"
    "     ** WARNING **  APPARENT FAILURE IN PULL OUT      PILE GROUP    5\n"
    "     ** WARNING **  APPARENT FAILURE IN TORSION       PILE GROUP    5\n"
    "     ** WARNING **  MAXIMUM MOMENT REACHED IN TORSION   PILE GROUP    6\n"
    "     LOAD CASE :     3\n"
    "     GLOBAL ITERATIONS\n"
    "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!\n"
    "     ** WARNING **  MAXIMUM LOAD REACHED IN BEARING    PILE GROUP    3\n"
    "     ** WARNING **  MAXIMUM LOAD REACHED IN PULLOUT    PILE GROUP    1\n"
    "     ** WARNING **  REACHED MAXIMUM LOAD IN PULLOUT    PILE GROUP    2\n"
    "     ** WARNING **  REACHED MAXIMUM LOAD IN BEARING    PILE GROUP    4\n"
    "     LOAD COMB. :     1\n"
    "     GLOBAL ITERATIONS\n"
    "     ** WARNING **  APPARENT FAILURE IN BEARING       PILE GROUP    3\n";

// The warnings of each case are those of its last pass, by kind, from the
// titles of the space and the plane piles, wherever the log is cut.
TEST(WarningLog, WarningsOfTheLastPassOfEachCase) {
  const std::string text = LOG;
  for (std::size_t piece = 1; piece <= text.size(); piece += 5) {
    SCOPED_TRACE(piece);
    WarningLog log;
    for (std::size_t at = 0; at < text.size(); at += piece) log.feed(std::string_view(text).substr(at, piece));
    EXPECT_FALSE(log.of(false, 1).any());
    EXPECT_EQ(log.of(false, 2).text(),
              "2 piles may fail in bearing, 1 pile may fail in pull-out, 1 pile may fail in torsion, "
              "1 pile reached maximum in torsion");
    EXPECT_EQ(log.of(false, 3).text(), "2 piles reached maximum in bearing, 2 piles reached maximum in pull-out");
    EXPECT_EQ(log.of(true, 1).text(), "1 pile may fail in bearing");
    // In plane analysis a warned pile is a row standing for its piles.
    EXPECT_EQ(log.of(false, 3).text(true), "2 pile rows reached maximum in bearing, 2 pile rows reached maximum in pull-out");
    EXPECT_EQ(log.of(true, 1).text(true), "1 pile row may fail in bearing");
    EXPECT_FALSE(log.of(true, 2).any());
    EXPECT_FALSE(log.of(false, 4).any());
  }
}

// The line and the tally of a case that completed with capacity warnings;
// one that did not complete keeps its own line. The host ends 1 for a
// case short of its load only (status lines 2, 3, 6 and 7).
TEST(CaseLines, CompletedCaseWithCapacityWarningsSaysSo) {
  WarningLog log;
  log.feed(LOG);
  CaseLines lines(&log);
  const std::vector<std::string> shown = lines.feed(
      "LOAD CASES RESULTS \n"
      "LOAD CASE :     1\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n"
      "LOAD CASE :     2\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n"
      "LOAD CASE :     3\n      ANALYSIS DUE TO TOTAL LOAD\n    2 SOLUTION AT    62.50 % OF THE TOTAL LOAD\n"
      "LOAD COMBINATIONS RESULTS \n"
      "LOAD COMB. :     1\n      ANALYSIS DUE TO TOTAL LOAD\n    1 ANALYSIS COMPLETED\n");
  const std::vector<std::string> want = {
      "drelm: load case 1: 1 ANALYSIS COMPLETED",
      "drelm: load case 2: 1 ANALYSIS COMPLETED with capacity warnings: 2 piles may fail in bearing, 1 pile may "
      "fail in pull-out, 1 pile may fail in torsion, 1 pile reached maximum in torsion",
      "drelm: load case 3: 2 SOLUTION AT    62.50 % OF THE TOTAL LOAD",
      "drelm: load combination 1: 1 ANALYSIS COMPLETED with capacity warnings: 1 pile may fail in bearing"};
  EXPECT_EQ(shown, want);
  EXPECT_EQ(tally(lines.cases(), {}, "B.status"),
            "3 load cases: 1 completed, 1 completed with capacity warnings, 1 solved for part of the load; "
            "1 load combination: 1 completed with capacity warnings; see B.status");

  const struct {
    int code;
    bool shortOfIt;
  } codes[] = {{1, false}, {2, true}, {3, true}, {6, true}, {7, true}, {9, false}};
  for (const auto& c : codes) {
    const std::vector<CaseOutcome> one = {{false, 1, 1, ""}, {true, 1, c.code, ""}};
    EXPECT_EQ(shortOfLoad(one), c.shortOfIt) << c.code;
  }
}

}  // namespace
}  // namespace drelm::host
