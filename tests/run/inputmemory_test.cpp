// The host's memory follows what the run needs, not the size of its input
// file: a good input followed by 512 MB of blank lines.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/hostproc.h"
#include "support/testdir.h"

namespace drelm {
namespace {

TEST(InputMemory, BlankLinesAfterAGoodInputDoNotGrowTheRun) {
  test::ScratchDir dir;
  const auto input = dir.path() / "big.inp";
  test::writeFile(input, test::readFile(test::dataFile("plane_min.inp")));
  {
    std::FILE* f = std::fopen(input.c_str(), "ab");
    ASSERT_NE(f, nullptr);
    const std::string blanks(std::size_t{1} << 20, '\n');
    for (int k = 0; k < 512; ++k) ASSERT_EQ(std::fwrite(blanks.data(), 1, blanks.size(), f), blanks.size());
    ASSERT_EQ(std::fclose(f), 0);
  }
  const pid_t pid = test::forkHost(input, dir.path(), dir.path() / "out.txt", dir.path() / "err.txt");
  ASSERT_GT(pid, 0);
  int status = 0;
  rusage use{};
  ASSERT_EQ(wait4(pid, &status, 0, &use), pid);
  std::filesystem::remove(input);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << test::readFile(dir.path() / "err.txt");
  EXPECT_LT(use.ru_maxrss, 128L * 1024) << "peak resident size in KB";
}

}  // namespace
}  // namespace drelm
