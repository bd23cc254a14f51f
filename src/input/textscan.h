// The first pass over the input data file: what the whole text tells before
// it is read, its line end (a text with carriage returns and no line feed
// ends its lines with them) and the line of its first NUL byte. The text is
// taken a piece at a time, so that it is never held whole.
#pragma once

#include <string_view>

#include "input/freeread.h"

namespace drelm {

struct TextScan {
  // Line ends before the first NUL byte, of both kinds.
  LineNo lfBefore = 0, crBefore = 0;
  bool anyLf = false, anyCr = false, nul = false;

  // The next piece of the text.
  void take(std::string_view piece);
  // The line end of the whole text.
  char eol() const { return !anyLf && anyCr ? '\r' : '\n'; }
  // The line of the first NUL byte, 0 when there is none.
  LineNo nulLine() const;
};

}  // namespace drelm
