/*
 * Implements the shared reading state that the group readers of READIN use. Each check, refuse or
 * refuseAt call that fails records STAT_CAPACITY in code and stops the FreeReader with its
 * message, unless the reader has already stopped. status() then turns the reader's state and code
 * into the final status. reportFailure, reportWarnings and reportUnread write fatal or warning
 * blocks to the runtime log and the results report. Their text is built from the current heading
 * and the HeadingTrail that heading() fills.
 */
#include "input/readin_io.h"

#include <cstdio>
#include <initializer_list>

#include "model/fileio.h"
#include "model/model_run.h"

namespace drelm {
namespace {

// FreeReader::record takes an initializer list whose length is fixed where it is written. This
// expands it[0..N-1] into one.
template <std::size_t... I>
bool recordOf(FreeReader& rd, const FreeItem* it, const char* what, std::index_sequence<I...>) {
  return rd.record({it[I]...}, what);
}

template <std::size_t N>
bool recordN(FreeReader& rd, const FreeItem* it, const char* what) {
  return recordOf(rd, it, what, std::make_index_sequence<N>{});
}

using RecordFn = bool (*)(FreeReader&, const FreeItem*, const char*);

template <std::size_t... N>
constexpr std::array<RecordFn, sizeof...(N)> recordTable(std::index_sequence<N...>) {
  return {&recordN<N>...};
}

// The table holds recordN<0> through recordN<MAXITEMS>, 41 entries in all. Index n therefore reads
// n items; for example, n = 3 calls record({it[0], it[1], it[2]}).
constexpr auto kRecord = recordTable(std::make_index_sequence<InRead::MAXITEMS + 1>{});

// The first endRecord leaves the empty line before the heading. Empty text lines are skipped, so a
// missing hint adds no blank line.
void fatalTo(int unit, std::initializer_list<const std::string*> lines) {
  io::endRecord(unit);
  io::put(unit, std::string(29, ' ') + "**** FATAL ERROR ****");
  io::endRecord(unit);
  for (const std::string* s : lines) {
    if (s->empty()) continue;
    io::put(unit, "     " + *s);
    io::endRecord(unit);
  }
}

// A warning block: an empty line, the heading, the text lines indented 5.
void warningTo(int unit, const std::string& line1, const std::string& line2) {
  io::endRecord(unit);
  io::put(unit, std::string(29, ' ') + "**** WARNING ****");
  io::endRecord(unit);
  // Unlike fatalTo, both lines are written even when empty.
  for (const std::string* s : {&line1, &line2}) {
    io::put(unit, "     " + *s);
    io::endRecord(unit);
  }
}

// Only the runtime log is flushed.
void inputFatal(std::initializer_list<const std::string*> lines) {
  fatalTo(U_LOG, lines);
  fatalTo(U_RESULTS, lines);
  io::FLUSH(U_LOG);
}

}  // namespace

// At end of file, the trail is told that the expected group ends before this line. Its hint can
// then say that the group was left out when textLine fails just after.
bool InRead::heading(const char* what) {
  // A file that ends here has left this group out.
  if (rd.ok() && rd.atEnd()) {
    if (const InputGroup* g = groupOfReader(what)) trail.endsBefore(*g, rd.lineNo());
  }
  if (!rd.textLine(group, what)) return false;
  groupOf = groupOfReader(what);
  if (groupOf) trail.read(*groupOf, group.view(), rd.lastLine());
  io::put(U_LOG, "     READING ");
  io::put(U_LOG, group.view());
  io::endRecord(U_LOG);
  return true;
}

bool InRead::recList(const FreeItem* items, int n, const char* what) {
  // Without this guard, an n outside 0..MAXITEMS would index past kRecord.
  if (n < 0 || n > MAXITEMS) {
    // Callers bound n by the table first; this guards the dispatch alone.
    code = STAT_CAPACITY;
    rd.fail(std::string(what) + ": " + std::to_string(n) + " values on one line is beyond the limit of " +
            std::to_string(MAXITEMS));
    return false;
  }
  return kRecord[static_cast<std::size_t>(n)](rd, items, what);
}

bool InRead::check(std::int32_t v, std::int32_t lo, std::int32_t hi, const char* what) {
  // An earlier failure keeps its own message and status, because this returns before overwriting
  // them. refuse and refuseAt do the same.
  if (!rd.ok()) return false;
  if (v >= lo && v <= hi) return true;
  code = STAT_CAPACITY;
  std::string m = std::string(what) + ": " + std::to_string(v);
  // Examples of each message: v = -1 with lo = 0 gives "is negative"; v = 60 with hi = 50 gives
  // "is beyond the limit of 50"; v = 1 with range 2 to 3 gives "is outside 2 to 3".
  if (v < lo && lo == 0)
    m += " is negative";
  else if (v > hi)
    m += " is beyond the limit of " + std::to_string(hi);
  else
    m += " is outside " + std::to_string(lo) + " to " + std::to_string(hi);
  rd.fail(m);
  return false;
}

bool InRead::refuse(const std::string& message) {
  if (!rd.ok()) return false;
  code = STAT_CAPACITY;
  rd.fail(message);
  return false;
}

bool InRead::refuseAt(LineNo line, const GroupHeading& heading, const std::string& message) {
  if (!rd.ok()) return false;
  code = STAT_CAPACITY;
  // The current heading is swapped for the earlier group's heading so that reportFailure names
  // that group.
  group = heading.text;
  groupOf = heading.group;
  rd.failOn(line, message);
  return false;
}

bool InRead::notNegative(double x, const std::string& what) {
  if (x >= 0.0) return true;
  return refuse(what + " " + realText(x) + " is negative");
}

std::string realText(double x) {
  char b[32];
  // %g keeps six significant digits, so 0.0001234567 shows as "0.000123457".
  std::snprintf(b, sizeof b, "%g", x);
  return b;
}

// A failed check's code takes precedence. A plain read failure becomes STAT_CAPACITY only when the
// reader reports a value out of range, and otherwise STAT_INPUT_FORM.
std::int32_t InRead::status() const {
  if (rd.ok()) return STAT_OK;
  if (code != 0) return code;
  return rd.outOfRange() ? STAT_CAPACITY : STAT_INPUT_FORM;
}

void InRead::reportFailure() const {
  std::string where = "INPUT DATA FILE, LINE " + std::to_string(rd.lineNo());
  const std::string g = group.trimmed();
  // When the heading is blank but the trail has something to say, the failure is placed on "a
  // blank line".
  const std::string taken = trail.takenAs(groupOf, g);
  if (!g.empty()) where += ", WHILE READING: " + g;
  else if (!taken.empty()) where += ", WHILE READING: a blank line";
  where += taken;
  const std::string hint = trail.hint();
  // The headings' word on a missing group or heading line takes the place
  // of the record's guess at a value missing further up.
  const std::string message = hint.empty() ? rd.message() : rd.messageAlone();
  inputFatal({&where, &message, &hint});
}

void InRead::reportWarnings() const {
  for (const HeadingTrail::Warning& w : trail.warnings())
    for (int unit : {U_LOG, U_RESULTS}) warningTo(unit, w.where, w.why);
}

// Blank lines of spaces, tabs or CR are skipped. Only the first other line is looked at, cut to 80
// characters, and it is warned of only when the trail finds that it names a group.
void InRead::reportUnread() {
  std::string l;
  while (!rd.atEnd()) {
    // A line too long to take, or a read error, ends the look: the reading
    // itself is done.
    if (!rd.rawLine(l, "line after the last group")) return;
    if (l.find_first_not_of(" \t\r") == std::string::npos) continue;
    const HeadingTrail::Warning w = trail.notRead(l.substr(0, 80), rd.lastLine());
    if (!w.where.empty())
      for (int unit : {U_LOG, U_RESULTS}) warningTo(unit, w.where, w.why);
    return;
  }
}

void inputFatal(const std::string& line1, const std::string& line2) { inputFatal({&line1, &line2}); }

}  // namespace drelm
