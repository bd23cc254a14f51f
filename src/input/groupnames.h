// The record groups of the input data file by the names users know them by:
// each group's number and name as docs/input.md gives them, and the headings
// a user writes above it, so that a failed reading can say which group a
// heading line names.
#pragma once

#include <string_view>

namespace drelm {

struct InputGroup {
  int number;           // 1 to 20, in file order
  const char* reader;   // the reader's own name of its heading line
  const char* name;     // the name of docs/input.md
  const char* when;     // the control that switches the group on; nullptr: read whenever it can be
  const char* headings[8];  // headings written for it (nullptr ends the list)
};

// The group whose heading the reader calls READER ("heading of the pile
// groups"), or nullptr.
const InputGroup* groupOfReader(std::string_view reader);

// The group a heading line clearly names, or nullptr. Case, blanks, hyphens
// and plurals do not count, nor "of", "the" and numbering; a note after a
// comma, colon or parenthesis may follow. A line naming two groups names
// none.
const InputGroup* groupNamed(std::string_view heading);

}  // namespace drelm
