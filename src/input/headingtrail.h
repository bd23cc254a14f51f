// The heading lines the reader has read, against the groups they name: when
// the reading fails, a file whose headings name their groups is told which
// group the reader took a heading for, and which group seems missing or out
// of place. A group left out shifts every later group onto the heading of
// the next; the first heading that names another group than the one it was
// read for shows where.
#pragma once

#include <array>
#include <string>
#include <string_view>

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

  // The line of the fatal block that names the group that seems missing or
  // out of place, or "" when every heading named the group it was read for
  // and the file did not end where a heading was due.
  std::string misplaced() const;

 private:
  std::string endedEarly() const;

  bool anyNamed_ = false;  // some heading read names a group
  std::array<LineNo, 21> readAt_{};  // line of the heading of each group read
  // The first heading read for one group that names another.
  struct Mismatch {
    const InputGroup* readFor = nullptr;
    const InputGroup* named = nullptr;
    std::string text;
    LineNo line = 0;
    LineNo namedReadAt = 0;  // line the named group was read from before, 0: not read
  } first_;
  const InputGroup* due_ = nullptr;  // group whose heading the file ended before
  LineNo dueLine_ = 0;
};

}  // namespace drelm
