// The text and spacing writers of the report field family.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "report/writers.h"
#include "model/fileio.h"

namespace drelm {

// Fills exactly w characters and returns out + w so fields can be chained. The 24-character
// scratch holds any long long with its sign. Example: w = 4 gives "-123" for -123 and "****" for
// -1234, which needs 5 columns.
char* intFieldTo(char* out, int w, long long value) {
  if (w <= 0) return out;
  char s[24];
  const auto r = std::to_chars(s, s + sizeof s, value);
  const int len = static_cast<int>(r.ptr - s);
  if (len > w) {
    std::memset(out, '*', static_cast<std::size_t>(w));
  } else {
    std::memset(out, ' ', static_cast<std::size_t>(w - len));
    std::memcpy(out + (w - len), s, static_cast<std::size_t>(len));
  }
  return out + w;
}

std::string intField(int w, long long value) {
  // The string is sized max(w, 0), so a non-positive width yields an empty string and intFieldTo
  // writes nothing.
  std::string s(static_cast<std::size_t>(std::max(w, 0)), ' ');
  intFieldTo(s.data(), w, value);
  return s;
}

std::string countField(int w, long long value) {
  const std::string whole = std::to_string(value);
  // A value wider than w is written whole instead of as asterisks: countField(2, 123) gives "123".
  return static_cast<int>(whole.size()) >= w ? whole : intField(w, value);
}

void WRINT(int unit, int w, std::int32_t value) {
  if (w <= 0) return;
  char buf[64];
  // Widths up to 64 are built on the stack; wider fields go through a temporary string.
  if (w <= static_cast<int>(sizeof buf)) {
    intFieldTo(buf, w, value);
    io::put(unit, std::string_view(buf, static_cast<std::size_t>(w)));
  } else {
    io::put(unit, intField(w, value));
  }
}

void WRBLNK(int unit, int n) {
  // The 64 blanks are written in chunks: n = 150 gives 64, 64 and 22. Zero or negative n writes
  // nothing.
  static constexpr char blanks[] = "                                                                ";
  while (n > 0) {
    const int k = std::min<int>(n, sizeof blanks - 1);
    io::put(unit, std::string_view(blanks, static_cast<std::size_t>(k)));
    n -= k;
  }
}

void WREOL(int unit) {
  // Every record ends with one blank column before it is closed.
  io::put(unit, ' ');
  io::endRecord(unit);
}

namespace {
// A text of exactly n characters: cut or blank-padded.
void putFixed(int unit, std::string_view text, std::size_t n) {
  const std::size_t k = std::min(n, text.size());
  io::put(unit, text.substr(0, k));
  if (k < n) WRBLNK(unit, static_cast<int>(n - k));
}
// Framing adds one blank on each side, so WRA10 takes 12 columns and WRA256 takes 258.
void putFramed(int unit, std::string_view text, std::size_t n) {
  io::put(unit, ' ');
  putFixed(unit, text, n);
  io::put(unit, ' ');
}
}  // namespace

void WRA10(int unit, std::string_view text) { putFramed(unit, text, 10); }
void WRA6(int unit, std::string_view text) { putFramed(unit, text, 6); }
void WRA256(int unit, std::string_view text) { putFramed(unit, text, 256); }
void WRA1(int unit, std::string_view text) { putFixed(unit, text, 1); }
void WRA2(int unit, std::string_view text) { putFixed(unit, text, 2); }
void WRA3(int unit, std::string_view text) { putFixed(unit, text, 3); }

void WRTRIM(int unit, std::string_view text) {
  // The text is a 256-character name: anything beyond it is not part of it.
  std::size_t n = std::min<std::size_t>(text.size(), 256);
  while (n > 0 && text[n - 1] == ' ') --n;
  io::put(unit, text.substr(0, n));
}

void BFBLNK(LineBuffer& buf, int n, int& c) {
  // c is 1-based and always advances by n; only columns 1 to 500 are stored, the rest are skipped.
  for (int k = 0; k < n; ++k, ++c)
    if (c >= 1 && c <= 500) buf[c - 1] = ' ';
}

void BFTEXT(LineBuffer& buf, std::string_view text, int n, int& c) {
  for (int k = 0; k < n; ++k, ++c) {
    // A text shorter than n is blank-padded; a longer one is cut at n characters.
    const char ch = k < static_cast<int>(text.size()) ? text[k] : ' ';
    if (c >= 1 && c <= 500) buf[c - 1] = ch;
  }
}

}  // namespace drelm
