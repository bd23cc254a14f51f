// A run works in the directory it locked at its start: another thread of the
// calling program that changes the process's current directory meanwhile
// moves none of the run's files, and the run ends as it would have.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "input/names_fixture.h"
#include "run/rundrv.h"
#include "support/testdir.h"

namespace drelm::test {
namespace {

namespace fs = std::filesystem;

// Where the current directory goes while the run lasts.
fs::path elsewhere;
// Set once the run holds its directory: from then on the other thread
// moves the current directory to and fro.
std::atomic<bool> locked{false};

void leaveOnceLocked() {
  // Every file of the run from here on is opened with another current
  // directory, whatever the timing of the other thread.
  if (::chdir(elsewhere.c_str()) != 0) ADD_FAILURE() << "cannot enter " << elsewhere;
  locked = true;
}

// IDRELM in HOME while another thread keeps moving the current directory
// between AWAY and HOME; the current directory is HOME again afterwards.
std::int32_t runWhileTheDirectoryMoves(const fs::path& home, const fs::path& away) {
  fs::current_path(home);
  elsewhere = away;
  locked = false;
  std::atomic<bool> done{false};
  std::thread mover([&] {
    while (!locked && !done) std::this_thread::yield();
    for (bool there = false; !done; there = !there) {
      if (::chdir((there ? away : home).c_str()) != 0) return;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  const std::int32_t status = IDRELM(6, &leaveOnceLocked);
  done = true;
  mover.join();
  fs::current_path(home);
  EXPECT_TRUE(locked);
  return status;
}

std::int32_t runUndisturbed(const fs::path& home) {
  fs::current_path(home);
  return IDRELM(6);
}

// Every file of DIR with its text, the lines that tell the date, the time
// and the machine left out.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
  static const std::regex timing(
      "Date: .* Time: |Execution Time|Number Processors|Serial processing|Paral. processing|Print. processing");
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string kept;
    for (const std::string& l : readLines(e.path()))
      if (!std::regex_search(l, timing)) kept += l + "\n";
    files[e.path().filename().string()] = kept;
  }
  return files;
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

// The files of the run's directory are those of the reference run's, with
// the same texts.
void expectSameFiles(const fs::path& run, const fs::path& ref) {
  const auto got = filesOf(run), want = filesOf(ref);
  std::vector<std::string> gotNames, wantNames;
  for (const auto& [name, text] : got) gotNames.push_back(name);
  for (const auto& [name, text] : want) wantNames.push_back(name);
  ASSERT_EQ(gotNames, wantNames);
  for (const auto& [name, text] : want) EXPECT_TRUE(got.at(name) == text) << name << " differs";
}

// A scratch directory with the run's directory, a reference run's and the
// one the current directory is moved to.
struct Dirs {
  ScratchDir top;
  fs::path run = top.path() / "run", ref = top.path() / "ref", away = top.path() / "away";
  Dirs() {
    for (const fs::path& d : {run, ref, away}) fs::create_directory(d);
  }
  ~Dirs() { fs::current_path(top.path()); }
  // The fixture INPUT copied beside both directories and named for the run
  // in each by an absolute path, which is taken as given, with NAMES.
  void nameInput(const char* input, const std::vector<std::string>& names = runNames("run")) {
    const fs::path copy = top.path() / "input.inp";
    fs::copy_file(dataFile(input), copy);
    for (const fs::path& dir : {run, ref}) {
      fs::current_path(dir);
      writeNames(names, {{5, copy.string()}});
    }
  }
};

TEST(RunDirectory, ARunWhoseCallerMovesTheCurrentDirectoryKeepsEveryFileAtHome) {
  // Cases of several outcomes: the pile scratch, the warning file and the
  // progress file are opened again and again as the run goes on.
  Dirs d;
  d.nameInput("space_outcomes.inp");
  const std::int32_t expected = runUndisturbed(d.ref);
  EXPECT_EQ(runWhileTheDirectoryMoves(d.run, d.away), expected);
  EXPECT_EQ(namesIn(d.away), std::vector<std::string>{});
  expectSameFiles(d.run, d.ref);
  EXPECT_TRUE(fs::exists(d.run / "run.wrn"));
  EXPECT_TRUE(fs::exists(d.run / "run.pilscr"));
}

// A second call of the engine while a run goes on, from the run's own
// thread (nested) or another one: refused, it must leave the run its
// directory.
std::int32_t refusedCall = -1;
bool nestedCall = false;

void callAgainFromElsewhere() {
  if (::chdir(elsewhere.c_str()) != 0) ADD_FAILURE() << "cannot enter " << elsewhere;
  if (nestedCall) {
    refusedCall = IDRELM(6);
  } else {
    std::thread other([] { refusedCall = IDRELM(6); });
    other.join();
  }
}

TEST(RunDirectory, ACallRefusedDuringARunLeavesTheRunItsDirectory) {
  for (bool nested : {true, false}) {
    SCOPED_TRACE(nested ? "nested" : "from another thread");
    Dirs d;
    d.nameInput("space_min.inp");
    const std::int32_t expected = runUndisturbed(d.ref);
    fs::current_path(d.run);
    elsewhere = d.away;
    nestedCall = nested;
    refusedCall = -1;
    EXPECT_EQ(IDRELM(6, &callAgainFromElsewhere), expected);
    EXPECT_EQ(refusedCall, 41);
    EXPECT_EQ(namesIn(d.away), std::vector<std::string>{});
    expectSameFiles(d.run, d.ref);
  }
}

// Files of another directory that bear the names of the run's outputs (its
// reports and its own work files) are not the run's: a run whose current
// directory is elsewhere from its start on empties none of them.
TEST(RunDirectory, ARunEmptiesOnlyTheOutputsOfItsOwnDirectory) {
  Dirs d;
  const std::vector<std::string> names = runNames("run");
  d.nameInput("space_min.inp", names);
  // An earlier run's text in every output of the run's directory, the user's
  // own in the files of those names elsewhere.
  for (std::size_t k = 5; k < names.size(); ++k) {
    if (k + 1 == 18) continue;  // the stop file is only read
    for (const fs::path& dir : {d.run, d.ref}) writeFile(dir / names[k], "earlier run\n");
    writeFile(d.away / names[k], "the user's own\n");
  }
  const std::int32_t expected = runUndisturbed(d.ref);
  fs::current_path(d.run);
  elsewhere = d.away;
  EXPECT_EQ(IDRELM(6, &leaveOnceLocked), expected);
  for (std::size_t k = 5; k < names.size(); ++k) {
    if (k + 1 == 18) continue;
    EXPECT_EQ(readFile(d.away / names[k]), "the user's own\n") << names[k];
  }
  expectSameFiles(d.run, d.ref);
}

// The minimal space input with the plate cap: option 2 writes the decks,
// option 1 solves the plate from the deck.
std::string plateInput(int option) {
  std::vector<std::string> L = readLines(dataFile("space_min.inp"));
  L[3] = "1 3 0 " + std::to_string(option) + L[3].substr(7);
  L.insert(L.begin() + 6, "0.0 0.0 2 1 3600000.0 0.2");
  std::string s;
  for (const std::string& l : L) s += l + "\n";
  return s;
}

TEST(RunDirectory, PlateFilesAndTheirScratchStayInTheRunsDirectory) {
  Dirs d;
  for (int option : {2, 1}) {
    for (const fs::path& dir : {d.run, d.ref}) {
      fs::current_path(dir);
      writeNames(runNames("run"));
      writeFile("run.inp", plateInput(option));
    }
    const std::int32_t expected = runUndisturbed(d.ref);
    ASSERT_EQ(expected, 0) << readFile(d.ref / "run.log");
    EXPECT_EQ(runWhileTheDirectoryMoves(d.run, d.away), expected) << "option " << option;
    EXPECT_EQ(namesIn(d.away), std::vector<std::string>{}) << "option " << option;
    SCOPED_TRACE("option " + std::to_string(option));
    expectSameFiles(d.run, d.ref);
  }
  // The solution's listing and its element and equation scratch (removed
  // at its end) were made in the run's directory.
  EXPECT_TRUE(fs::exists(d.run / "run.felist"));
  EXPECT_TRUE(fs::exists(d.run / "gslab.dat"));
  EXPECT_FALSE(fs::exists(d.run / "run.fe2"));
  EXPECT_FALSE(fs::exists(d.run / "run.fe3"));
}

}  // namespace
}  // namespace drelm::test
