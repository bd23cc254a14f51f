// New files put in their names' places together (the two decks of a plate
// model): never some new beside some earlier, whether a move fails or the
// process is killed between the moves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/fileio.h"
#include "model/newrecord.h"
#include "support/testdir.h"

namespace drelm {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

constexpr int A = 41, B = 42;

// The names of the new files of the run left in the current directory.
std::vector<std::string> newFilesLeft() {
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind(io::NEW_RECORD_PREFIX, 0) == 0) left.push_back(e.path().filename());
  return left;
}

// Opens units A and B pending on "a" and "b" and writes TEXT into both.
void writePair(const std::string& text) {
  ASSERT_TRUE(io::openPending(A, "a", io::Access::Work));
  ASSERT_TRUE(io::openPending(B, "b", io::Access::Work));
  io::put(A, text + " a\n");
  io::put(B, text + " b\n");
}

void endProcessNow() { _exit(9); }

// Both new files take their names' places, the earlier ones gone, no new
// file left; a second name of an earlier file keeps its content.
TEST(PlacedTogether, BothNamesTakeTheNewFiles) {
  ScratchDir dir;
  writeFile("a", "earlier a\n");
  writeFile("b", "earlier b\n");
  fs::create_hard_link("b", "b-kept");
  writePair("new");
  EXPECT_TRUE(io::placeTogether({A, B}));
  io::CLOSE(A);
  io::CLOSE(B);
  EXPECT_EQ(readFile("a"), "new a\n");
  EXPECT_EQ(readFile("b"), "new b\n");
  EXPECT_EQ(readFile("b-kept"), "earlier b\n");
  EXPECT_TRUE(newFilesLeft().empty());
  EXPECT_FALSE(io::writeFailed());
  io::clearFailure();
}

// The second move fails (a directory put in its name's place since the
// open): the first is taken back, so that both names keep their earlier
// files (or none, as before), and the failure is remembered.
TEST(PlacedTogether, AMoveThatFailsTakesBackTheOneBefore) {
  for (const bool earlier : {true, false}) {
    SCOPED_TRACE(earlier ? "over earlier files" : "where there were none");
    ScratchDir dir;
    if (earlier) writeFile("a", "earlier a\n");
    writePair("new");
    fs::create_directories("b/keep");
    EXPECT_FALSE(io::placeTogether({A, B}));
    EXPECT_FALSE(io::connected(A));
    EXPECT_FALSE(io::connected(B));
    EXPECT_EQ(fs::exists("a"), earlier);
    EXPECT_EQ(readFile("a"), earlier ? "earlier a\n" : "");
    EXPECT_TRUE(fs::is_directory("b/keep"));
    EXPECT_TRUE(newFilesLeft().empty());
    EXPECT_TRUE(io::writeFailed());
    EXPECT_EQ(io::failure().unit, A);
    io::clearFailure();
  }
}

// A process ended between the two moves (here by the test's seam) leaves
// the first name with its new file and the second with its earlier one, and
// a record of the moves: the next run in the directory makes the move that
// was not made, and leaves no new file.
TEST(PlacedTogether, MovesCutShortByTheEndOfTheProcessAreMadeByTheNextRun) {
  ScratchDir dir;
  writeFile("a", "earlier a\n");
  writeFile("b", "earlier b\n");
  const pid_t pid = fork();
  if (pid == 0) {
    io::setBetweenMoves(endProcessNow);
    writePair("new");
    io::placeTogether({A, B});
    _exit(0);
  }
  int st = 0;
  ASSERT_EQ(waitpid(pid, &st, 0), pid);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 9) << st;
  // The state a kill leaves: the pair is not whole, and the record says so.
  const std::string first = readFile("a"), second = readFile("b");
  EXPECT_NE(first.substr(0, 3), second.substr(0, 3)) << first << second;
  // The record, the second new file and each earlier file's second name.
  EXPECT_EQ(newFilesLeft().size(), 4u);
  io::removeLeftRecords("");
  EXPECT_EQ(readFile("a"), "new a\n");
  EXPECT_EQ(readFile("b"), "new b\n");
  EXPECT_TRUE(newFilesLeft().empty());
}

}  // namespace
}  // namespace drelm
