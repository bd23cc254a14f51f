#include "input/headingtrail.h"

namespace drelm {
namespace {

std::string named(const InputGroup& g) {
  return "group " + std::to_string(g.number) + " (" + g.name + ")";
}

std::string trimmed(std::string_view s) {
  const std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(0, e == std::string_view::npos ? 0 : e + 1));
}

}  // namespace

void HeadingTrail::read(const InputGroup& group, std::string_view text, LineNo line) {
  const InputGroup* g = groupNamed(text);
  if (g) anyNamed_ = true;
  if (g && g != &group && !first_.readFor) {
    first_.readFor = &group;
    first_.named = g;
    first_.text = trimmed(text);
    first_.line = line;
    first_.namedReadAt = readAt_[static_cast<std::size_t>(g->number)];
  }
  readAt_[static_cast<std::size_t>(group.number)] = line;
}

std::string HeadingTrail::endedEarly() const {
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

std::string HeadingTrail::misplaced() const {
  const Mismatch& m = first_;
  if (!m.readFor) return endedEarly();
  const std::string heading = "\"" + m.text + "\"";
  const std::string at = std::to_string(m.line);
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
  if (m.namedReadAt > 0)
    s += "; group " + std::to_string(m.named->number) + " was read already from line " +
         std::to_string(m.namedReadAt);
  else if (m.named->when)
    s += "; group " + std::to_string(m.named->number) + " is read only when " + m.named->when;
  return s;
}

}  // namespace drelm
