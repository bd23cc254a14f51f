/*
 * Counts line feeds and carriage returns before the first NUL byte across pieces, and notes
 * whether each kind appears anywhere, so the NUL's line follows the whole text's line end.
 */
#include "input/textscan.h"

#include <algorithm>

namespace drelm {

// Counting stops at the first NUL, but later pieces still set anyLf and anyCr, since eol() depends
// on the whole text.
void TextScan::take(std::string_view piece) {
  if (!nul) {
    std::size_t upto = piece.find('\0');
    nul = upto != std::string_view::npos;
    if (!nul) upto = piece.size();
    const std::string_view before = piece.substr(0, upto);
    lfBefore += std::count(before.begin(), before.end(), '\n');
    crBefore += std::count(before.begin(), before.end(), '\r');
  }
  anyLf = anyLf || piece.find('\n') != std::string_view::npos;
  anyCr = anyCr || piece.find('\r') != std::string_view::npos;
}

LineNo TextScan::nulLine() const {
  if (!nul) return 0;
  return 1 + (eol() == '\r' ? crBefore : lfBefore);
}

}  // namespace drelm
