// The host's memory follows what the run needs, not the size of its input
// file: a good input followed by 512 MB of blank lines runs, one with a
// line of 256 MB is refused on that line, and neither is held whole.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/hostproc.h"
#include "support/testdir.h"

namespace drelm {
namespace {

// The peak the host may reach. AddressSanitizer keeps up to 256 MB of freed
// memory in quarantine, which the sanitizer build adds to it: still short
// of the 512 MB a reader holding the blank lines whole would need.
#if defined(__SANITIZE_ADDRESS__)
constexpr long PEAK_KB = (128L + 256L) * 1024;
#else
constexpr long PEAK_KB = 128L * 1024;
#endif

TEST(InputMemory, LargeInputFilesDoNotGrowTheRun) {
  const struct {
    const char* what;
    bool longTitle;  // the blanks end the title line, else they are lines after the input
    int megabytes;
    int exit;
    const char* err;  // a line on standard error
  } cases[] = {
      {"blank lines after a good input", false, 512, 0, ""},
      {"a title line of 256 MB", true, 256, 43,
       "drelm: line 1 is longer than 1048576 characters, the longest line taken\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDir dir;
    const auto input = dir.path() / "big.inp";
    const std::string good = test::readFile(test::dataFile("plane_min.inp"));
    const std::size_t titleEnd = good.find('\n');
    {
      std::FILE* f = std::fopen(input.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      const std::string head = c.longTitle ? good.substr(0, titleEnd) : good;
      ASSERT_EQ(std::fwrite(head.data(), 1, head.size(), f), head.size());
      const std::string blanks(std::size_t{1} << 20, c.longTitle ? ' ' : '\n');
      for (int k = 0; k < c.megabytes; ++k) ASSERT_EQ(std::fwrite(blanks.data(), 1, blanks.size(), f), blanks.size());
      if (c.longTitle) {
        const std::string rest = good.substr(titleEnd);
        ASSERT_EQ(std::fwrite(rest.data(), 1, rest.size(), f), rest.size());
      }
      ASSERT_EQ(std::fclose(f), 0);
    }
    const pid_t pid = test::forkHost(input, dir.path(), dir.path() / "out.txt", dir.path() / "err.txt");
    ASSERT_GT(pid, 0);
    int status = 0;
    rusage use{};
    ASSERT_EQ(wait4(pid, &status, 0, &use), pid);
    std::filesystem::remove(input);
    ASSERT_TRUE(WIFEXITED(status));
    const std::string err = test::readFile(dir.path() / "err.txt");
    EXPECT_EQ(WEXITSTATUS(status), c.exit) << err;
    EXPECT_NE(err.find(c.err), std::string::npos) << err;
    EXPECT_LT(use.ru_maxrss, PEAK_KB) << "peak resident size in KB";
  }
}

}  // namespace
}  // namespace drelm
