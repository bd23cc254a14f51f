// The heading lines the reader has read, against the groups they name: when
// the reading fails, the fatal block is told which group the reader took a
// heading for, and the group and line where the file first departs from the
// order of its groups; when it reads through, every heading that names
// another group than the one read in its place, or that holds only numbers,
// is warned of. A group left out shifts every later group onto the heading
// of the next, and a heading line left out puts the data line below it in
// its place: the first heading that names another group than the one it
// was read for, or that holds only numbers, shows where. The headings after
// it have shifted with it and show nothing more.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "input/freeread.h"
#include "input/groupnames.h"

namespace drelm {

class HeadingTrail {
 public:
  // The heading line TEXT, at LINE, read as the heading of GROUP.
  void read(const InputGroup& group, std::string_view text, LineNo line);

  // The file ended at LINE, where the heading of GROUP was due.
  void endsBefore(const InputGroup& group, LineNo line) {
    due_ = &group;
    dueLine_ = line;
  }

  // What the fatal block adds after the heading it shows, read as the
  // heading of GROUP: ", taken as the heading of group 6 (pile groups)",
  // or "" when the heading names that group, or the file's headings name
  // none.
  std::string takenAs(const InputGroup* group, std::string_view heading) const;

  // The line of the fatal block that names the group and line where the
  // file first departs from the order of its groups: a heading line that
  // seems missing (the first heading read that holds only numbers, where
  // every heading before it named its own group: a file whose headings name
  // nothing cannot tell a heading line left out from a group left out
  // further up), a group that seems missing or out of place (the first
  // heading that names another group), or the end of the file where a
  // heading was due; "" when the headings show none of these.
  std::string hint() const;

  // A heading that names another group than the one read in its place, or
  // that holds only numbers: the two lines of its warning.
  struct Warning {
    std::string where, why;
  };
  // Every such heading read, in file order.
  std::vector<Warning> warnings() const;
  // The warning of a line left unread after the last group, at LINE, the
  // first after it that is not blank, where it names a group (one read
  // already, or one the controls leave out); none (empty) for any other
  // line, which may be a note of the user's.
  Warning notRead(std::string_view text, LineNo line) const;

 private:
  std::string endedEarly() const;

  bool anyNamed_ = false;  // some heading read names a group
  bool allNamed_ = true;   // every heading read names the group it was read for
  std::array<LineNo, 21> readAt_{};  // line of the heading of each group read
  // A heading read for one group that names another (NAMED), or that holds
  // only numbers (NAMED null).
  struct Mismatch {
    const InputGroup* readFor = nullptr;
    const InputGroup* named = nullptr;
    std::string text;
    LineNo line = 0;
    LineNo namedReadAt = 0;  // line the named group was read from before, 0: not read
    // Every heading before it named the group it was read for: the file
    // keeps the order of its groups up to here, as far as its headings tell.
    bool aligned = false;
  };
  Mismatch first_;                  // the first of either kind
  std::vector<Mismatch> shifted_;   // every one of either kind
  const InputGroup* due_ = nullptr;  // group whose heading the file ended before
  LineNo dueLine_ = 0;
};

}  // namespace drelm
