// Names the host writes into the names file, one a line: an input or an
// output directory whose name holds a line break, an input whose name ends
// in a blank, whose base name leaves no room for its outputs' extensions or
// that names no file at all, is refused before anything is created or
// emptied; an input whose path is longer than a line is named relative to
// the run's directory when that fits, also below a current directory deeper
// than a path the system takes at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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
using test::runHost;

std::string example() { return readFile(std::string(DRELM_SOURCE_DIR) + "/examples/group3x3.inp"); }

TEST(HostNames, ALineBreakInANameIsRefusedBeforeAnythingIsWritten) {
  const ScratchDir dir;
  // A file "g" beside the input, which a shifted names file would make the
  // input echo, and a refused start then empty.
  test::writeFile(dir.path() / "g", "the user's own file\n");
  const struct {
    std::string input, out, said;
  } cases[] = {
      {"a\ng.inp", "", "the input file's name holds a newline, which the names file cannot hold on one line"},
      {"a\rg.inp", "", "the input file's name holds a carriage return, which the names file cannot hold on one line"},
      {"in\nside/g.inp", "", "the input file's name holds a newline, which the names file cannot hold on one line"},
      {"g.inp", "out\nput", "the output directory's name holds a newline, which the names file cannot hold on one line"},
      {"g.inp", "out\rput",
       "the output directory's name holds a carriage return, which the names file cannot hold on one line"},
      // Read back without its trailing blank, the name would be that of the
      // file "g.inp " stands beside.
      {"g.inp ", "", "the input file's name ends in a blank, which the names file cannot hold"},
      // The outputs' names are the base name and an extension of up to
      // nine characters after a dot.
      {std::string(247, 'b') + ".inp", "", "the input file's base name is longer than 246 characters"},
      {".", "", ". names no file"},
  };
  test::writeFile(dir.path() / "g.inp", example());
  for (const auto& c : cases) {
    fs::create_directories((dir.path() / c.input).parent_path());
    const bool own = !fs::exists(dir.path() / c.input);
    if (own) test::writeFile(dir.path() / c.input, example());
    std::vector<std::string> args{c.input};
    if (!c.out.empty()) args.insert(args.end(), {"--out", c.out});
    const HostRun r = runHost(args);
    EXPECT_EQ(r.exit, 2) << c.said;
    EXPECT_NE(r.err.find("drelm: " + c.said + "\n"), std::string::npos) << r.err;
    // Nothing made: no names file, no report, no output directory.
    std::vector<std::string> there;
    for (const auto& e : fs::recursive_directory_iterator(dir.path())) there.push_back(e.path().filename().string());
    for (const std::string& name : there) {
      EXPECT_NE(name, "Names.dat");
      EXPECT_EQ(name.find(".echo"), std::string::npos) << name;
    }
    EXPECT_FALSE(fs::exists(dir.path() / c.out.substr(0, 3) / "Names.dat"));
    EXPECT_EQ(readFile(dir.path() / "g"), "the user's own file\n");
    if (own) fs::remove_all(dir.path() / c.input);
  }
}

TEST(HostNames, ALongInputPathIsNamedFromTheRunDirectory) {
  const ScratchDir dir;
  // A directory deep enough that the input's absolute path is over 256
  // characters.
  fs::path deep = dir.path();
  while (deep.string().size() < 300) deep /= std::string(40, 'd');
  fs::create_directories(deep);
  const fs::path input = deep / "long.inp";
  test::writeFile(input, example());
  ASSERT_GT(input.string().size(), 256u);

  // Its own directory, and a directory beside it.
  for (const fs::path& out : {fs::path(), deep / "out"}) {
    std::vector<std::string> args{input.string()};
    if (!out.empty()) args.insert(args.end(), {"--out", out.string()});
    const HostRun r = runHost(args);
    EXPECT_EQ(r.exit, 0) << r.err;
    const fs::path run = out.empty() ? deep : out;
    const std::string names = readFile(run / "Names.dat");
    EXPECT_NE(names.find(out.empty() ? "\nlong.inp\n" : "\n../long.inp\n"), std::string::npos) << names;
    EXPECT_NE(readFile(run / "long.status").find("ANALYSIS COMPLETED"), std::string::npos);
    EXPECT_NE(readFile(run / "long.echo").find("Name of input data file     : long.inp"), std::string::npos);
  }

  // From far away even the relative path is too long: refused, nothing made.
  const fs::path far = dir.path() / std::string(200, 'f') / std::string(100, 'g');
  const HostRun r = runHost({input.string(), "--out", far.string()});
  EXPECT_EQ(r.exit, 2);
  EXPECT_NE(r.err.find("is longer than 256 characters, also relative to"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(far));
}


// A current directory deeper than PATH_MAX, made and entered a piece at a
// time; left and removed the same way.
class DeepDirectory {
 public:
  explicit DeepDirectory(std::size_t depth) : path_(fs::current_path()) {
    while (path_.string().size() + 201 < depth) enter(std::string(200, 'd'));
    enter(std::string(depth - path_.string().size() - 1, 'e'));
  }
  ~DeepDirectory() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(".", ec)) fs::remove_all(e.path().filename(), ec);
    for (auto name = pieces_.rbegin(); name != pieces_.rend(); ++name)
      if (chdir("..") != 0 || rmdir(name->c_str()) != 0) break;
  }
  const fs::path& path() const { return path_; }

 private:
  void enter(const std::string& name) {
    if (mkdir(name.c_str(), 0755) != 0 || chdir(name.c_str()) != 0) return;
    pieces_.push_back(name);
    path_ /= name;
  }
  fs::path path_;
  std::vector<std::string> pieces_;
};

TEST(HostNames, AnInputBelowACurrentDirectoryDeeperThanAPathRunsByItsRelativeName) {
  const ScratchDir dir;
  const DeepDirectory deep(4245);
  ASSERT_EQ(deep.path().string().size(), 4245u);
  ASSERT_GT(deep.path().string().size(), std::size_t{PATH_MAX});
  test::writeFile("g.inp", readFile(test::dataFile("space_min.inp")));
  // Its own directory, and one made below it.
  const struct {
    std::vector<std::string> args;
    fs::path run;
    std::string named;
  } cases[] = {{{"g.inp"}, ".", "\ng.inp\n"}, {{"g.inp", "--out", "o"}, "o", "\n../g.inp\n"}};
  for (const auto& c : cases) {
    const HostRun r = runHost(c.args);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(readFile(c.run / "Names.dat").find(c.named), std::string::npos);
    EXPECT_NE(readFile(c.run / "g.status").find("    1 ANALYSIS COMPLETED"), std::string::npos);
    // The reports named by their paths as the user knows them.
    const fs::path shown = (deep.path() / c.run).lexically_normal();
    EXPECT_NE(r.out.find("Results report  " + (shown / "g.out").string() + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("/proc/"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("moved"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace drelm
