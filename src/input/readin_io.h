// Reading state of the input data file shared by the group readers of READIN:
// the free-form reader, the heading of the group being read (for messages)
// and the checks of counts and switches.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/farray.h"
#include "input/freeread.h"
#include "input/headingtrail.h"

namespace drelm {

// A heading line as read, with the group it was read for.
struct GroupHeading {
  FStr<80> text;
  const InputGroup* group = nullptr;
};

class InRead {
 public:
  explicit InRead(std::string content) : rd(std::move(content)) {}
  explicit InRead(FreeReader reader) : rd(std::move(reader)) {}

  FreeReader rd;
  FStr<80> group;         // heading of the group being read
  const InputGroup* groupOf = nullptr;  // the group it was read for
  HeadingTrail trail;               // every heading read, against the groups they name
  GroupHeading sections;   // heading of the cross sections, for checks after later groups
  GroupHeading pileGroups; // heading of the pile groups, likewise
  GroupHeading pileProps;  // heading of the pile properties, likewise
  std::vector<LineNo> pileLine;  // line of the integers of each pile or row (1-based)
  // Lines of values that later groups show to be out of range, so that the
  // refusal names the line that holds the value or the reference.
  std::vector<std::vector<LineNo>> rowLine;  // (property, section row) of each row's record
  std::vector<LineNo> propLine;              // line of each property's row count
  // Of each cross section: the lines of its diameter and of its area and E,
  // at its top and at its bottom.
  struct SectionLines {
    LineNo diaTop = 0, diaBot = 0, stiffTop = 0, stiffBot = 0;
  };
  std::vector<SectionLines> sectionLine;
  // Piles of the generated load-settlement and torque-rotation curves: the
  // line of each entry and the heading of its group.
  std::vector<LineNo> lsGenLine, trGenLine;
  GroupHeading lsGenGroup, trGenGroup;
  std::int32_t code = 0;  // status of a failed check (43); 0 for a read failure

  bool ok() const { return rd.ok(); }
  GroupHeading current() const { return {group, groupOf}; }
  // Heading line of a record group: kept for messages and echoed to the
  // runtime log after "READING ".
  bool heading(const char* what);
  bool rec(std::initializer_list<FreeItem> items, const char* what) {
    return rd.record(items, what);
  }
  // One record of n targets (n decided at run time, at most MAXITEMS).
  bool recList(const FreeItem* items, int n, const char* what);
  template <int N>
  bool text(FStr<N>& out, const char* what) {
    return rd.textLine(out, what);
  }
  // lo <= v <= hi, else the reading stops with status 43 and a message
  // naming the value and its limit.
  bool check(std::int32_t v, std::int32_t lo, std::int32_t hi, const char* what);
  // A value out of range found by the caller: the reading stops with status
  // 43 and the message as given.
  bool refuse(const std::string& message);
  // The same for a value read earlier, once a later group shows it out of
  // range: the failure names its LINE and the HEADING of its group.
  bool refuseAt(LineNo line, const GroupHeading& heading, const std::string& message);
  // x >= 0, else the reading stops with status 43 naming WHAT and x.
  bool notNegative(double x, const std::string& what);
  // Final status of the reading: 0, 42 or 43.
  std::int32_t status() const;
  // The fatal block to the runtime log and the results report.
  void reportFailure() const;
  // A reading that went through: a warning block to the runtime log and the
  // results report for every heading that names another group than the one
  // read in its place, or that holds only numbers.
  void reportWarnings() const;
  // After the last group: the first line that is not blank, where it names
  // a group, is warned of as not read.
  void reportUnread();

  static constexpr int MAXITEMS = 40;
};

// A real as a message shows it.
std::string realText(double x);

// The fatal block of an input failure: an empty line, the heading, and the
// text lines indented 5, to the runtime log and the results report.
void inputFatal(const std::string& line1, const std::string& line2);

}  // namespace drelm
