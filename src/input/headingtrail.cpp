/*
 * Compares each heading line read with the group it was read for, and turns the mismatches into
 * lines of the fatal block and of the warnings. read() must be called for every heading in file
 * order, because each call uses the state the earlier calls left. That state is whether any
 * heading named a group, whether all so far named their own group, and the line each group's
 * heading came from. The first mismatch is kept apart for hint(), and every mismatch goes to
 * warnings().
 */
#include "input/headingtrail.h"

#include <cctype>
#include <cstdlib>

namespace drelm {
namespace {

std::string named(const InputGroup& g) {
  return "group " + std::to_string(g.number) + " (" + g.name + ")";
}

std::string trimmed(std::string_view s) {
  const std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(0, e == std::string_view::npos ? 0 : e + 1));
}

// A heading line that holds only numbers: most likely a data line read in
// place of a missing heading.
bool onlyNumbers(std::string_view text) {
  bool any = false;
  std::size_t i = 0;
  while (i < text.size()) {
    // Tokens are split at blanks, tabs and commas. "1, 2.5 -3" is all numbers, "6 piles" fails on
    // "piles", and a blank line has no token, so it does not count as numbers-only.
    const std::size_t b = text.find_first_not_of(" \t,", i);
    if (b == std::string_view::npos) break;
    std::size_t e = text.find_first_of(" \t,", b);
    if (e == std::string_view::npos) e = text.size();
    const std::string token(text.substr(b, e - b));
    const char c = token[0];
    // A token must start like a number and strtod must take all of it: "1E3" passes, while "12a"
    // stops at the "a" and fails.
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.')) return false;
    char* end = nullptr;
    std::strtod(token.c_str(), &end);
    if (end != token.c_str() + token.size()) return false;
    any = true;
    i = e;
  }
  return any;
}

}  // namespace

void HeadingTrail::read(const InputGroup& group, std::string_view text, LineNo line) {
  const InputGroup* g = groupNamed(text);
  if (g) anyNamed_ = true;
  // A heading that names no group is a mismatch only when it holds numbers alone, so a free-worded
  // heading passes.
  const bool other = g && g != &group;
  if (other || (!g && onlyNumbers(text))) {
    // aligned takes allNamed_ before this heading is counted into it; namedReadAt is 0 when the
    // named group has not been read yet.
    const Mismatch m{&group, g, trimmed(text), line, g ? readAt_[static_cast<std::size_t>(g->number)] : 0,
                     allNamed_};
    if (!first_.readFor) first_ = m;
    shifted_.push_back(m);
  }
  allNamed_ = allNamed_ && g == &group;
  // Indexed by group number, 1 to 20 in the table.
  readAt_[static_cast<std::size_t>(group.number)] = line;
}

std::string HeadingTrail::endedEarly() const {
  // When no heading names a group, nothing shows which group was left out, so nothing is said.
  if (!due_ || !anyNamed_) return "";
  std::string s = named(*due_) + " seems missing: the file ends at line " + std::to_string(dueLine_) +
                  ", where its heading was due";
  if (due_->when) s += "; group " + std::to_string(due_->number) + " is read because " + due_->when;
  return s;
}

std::string HeadingTrail::takenAs(const InputGroup* group, std::string_view heading) const {
  if (!group || !anyNamed_ || groupNamed(heading) == group) return "";
  return ", taken as the heading of " + named(*group);
}

std::string HeadingTrail::hint() const {
  const Mismatch& m = first_;
  if (!m.readFor) return endedEarly();
  const std::string at = std::to_string(m.line);
  // A numbers-only heading is called a missing heading line only when every heading before it
  // named its own group; otherwise nothing is said.
  if (!m.named)
    return m.aligned ? "the " + std::string(m.readFor->reader) + " was expected at line " + at +
                           ", which holds only numbers: is that heading line missing?"
                     : "";
  const std::string heading = "\"" + m.text + "\"";
  // Example: reading group 6 and meeting a heading of group 9. The later group has moved up, so
  // group 6 is the one taken as missing.
  if (m.named->number > m.readFor->number) {
    // The heading of a later group stands where this one was due.
    std::string s = named(*m.readFor) + " seems missing or out of place: the heading " + heading + " at line " +
                    at + ", read as its heading, names " + named(*m.named);
    if (m.readFor->when)
      s += "; group " + std::to_string(m.readFor->number) + " is read because " + m.readFor->when;
    return s;
  }
  // The heading of a group already passed, or of one the controls leave out.
  std::string s = named(*m.named) + " seems out of place at line " + at + ": its heading " + heading +
                  " was read as the heading of " + named(*m.readFor);
  // Here the named group comes before the one read for. Its earlier heading line is given if it
  // was read; otherwise the control that switches it on is given, if it has one.
  if (m.namedReadAt > 0)
    s += "; group " + std::to_string(m.named->number) + " was read already from line " +
         std::to_string(m.namedReadAt);
  else if (m.named->when)
    s += "; group " + std::to_string(m.named->number) + " is read only when " + m.named->when;
  return s;
}

std::vector<HeadingTrail::Warning> HeadingTrail::warnings() const {
  const std::string order = "the groups are read in their fixed order whatever their headings say: ";
  std::vector<Warning> out;
  for (const Mismatch& m : shifted_) {
    const std::string at = "INPUT DATA FILE, LINE " + std::to_string(m.line) + ": the heading \"" + m.text + "\"";
    if (m.named)
      out.push_back({at + " names " + named(*m.named) + ", but is read as the heading of " + named(*m.readFor),
                     order + "is a group out of place?"});
    else
      out.push_back({at + ", read as the heading of " + named(*m.readFor) + ", holds only numbers",
                     order + "is that heading line missing?"});
  }
  return out;
}

HeadingTrail::Warning HeadingTrail::notRead(std::string_view text, LineNo line) const {
  const std::string at = "INPUT DATA FILE, LINE " + std::to_string(line) + ": ";
  const std::string unread = "the lines from line " + std::to_string(line) + " on are not read";
  const InputGroup* g = groupNamed(text);
  // A line that names no group gets a warning with both strings empty.
  if (!g) return {};
  const std::string n = "group " + std::to_string(g->number);
  const LineNo readAt = readAt_[static_cast<std::size_t>(g->number)];
  std::string why = readAt > 0 ? n + " was read already from line " + std::to_string(readAt)
                    : g->when  ? n + " is read only when " + g->when
                               : std::string("the groups are read in their fixed order whatever their headings say");
  return {at + "the heading \"" + trimmed(text) + "\" names " + named(*g) + ", but stands after the last group read",
          unread + "; " + why};
}

}  // namespace drelm
