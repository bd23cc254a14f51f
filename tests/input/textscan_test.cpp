#include "input/textscan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drelm {
namespace {

// The first pass in pieces: the line end of the whole text and the line of
// its first NUL byte, counted on from the line ends of the pieces before
// (2^31 - 1 of them, as a file that long would give, in the cases that say
// so).
TEST(TextScan, LineEndAndTheLineOfTheFirstNulByte) {
  using namespace std::string_literals;
  constexpr LineNo big = 2147483647;
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    LineNo lfBefore, crBefore;
    char eol;
    LineNo nulLine;
  };
  const Case cases[] = {
      {"no NUL byte", {"a\nb\n", "c\n"}, 0, 0, '\n', 0},
      {"a NUL byte on line 3", {"a\r\nb\n", "c\0d\n\0"s}, 0, 0, '\n', 3},
      {"carriage returns alone", {"a\rb\r", "\0\r"s}, 0, 0, '\r', 3},
      {"a NUL byte past line 2^31", {"a\nb\n", "\0\n"s}, big, 0, '\n', 2147483650},
      {"carriage returns alone past line 2^31", {"a\rb\0"s}, 0, big, '\r', 2147483649},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextScan s;
    s.lfBefore = c.lfBefore;
    s.crBefore = c.crBefore;
    for (const std::string& p : c.pieces) s.take(p);
    EXPECT_EQ(s.eol(), c.eol);
    EXPECT_EQ(s.nulLine(), c.nulLine);
  }
}

}  // namespace
}  // namespace drelm
