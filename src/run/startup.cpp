#include "run/startup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/anldrv.h"
#include "fecap/platefiles.h"
#include "model/fileio.h"
#include "model/fileplace.h"
#include "model/newrecord.h"
#include "model/rundir.h"
#include "input/freeread.h"
#include "input/stopreq.h"
#include "model/model.h"
#include "model/tables.h"

namespace drelm {

namespace {

constexpr int FIRST_FILE_LINE = 5;
// Characters of a file name in the names file.
constexpr std::size_t NAME_WIDTH = 256;
// Units of names-file lines 5 .. 27.
constexpr int UNIT_OF_LINE[NAMES_LINES - FIRST_FILE_LINE + 1] = {
    U_INPUT, U_ECHO,  U_RESULTS, U_SUMMARY, U_PLOT,   U_LOG,    U_STATUS, U_REPORT,
    U_PROGRESS, U_HEADCRV, U_FLXSCR, U_CLDSCR, U_PILSCR, U_STOP, U_PASS, U_KMAT,
    U_WARN,  U_ITER,  U_AXIAL,   U_CURVES,  U_CAPNODE, U_SUMSCR, U_MCTEXT};

const char* const NAMES_FILE = "Names.dat";

std::string nameOf(int unit) { return FNAMES.FNU(unit).trimmed(); }

// Record the file that ended the start-up and keep only the runtime log, so
// that the closing step can still say what went wrong there. The new files
// made ready and not yet in place are removed.
void abandon(std::int32_t code, const std::string& file, int line, std::int32_t& ISTAT,
             const std::string& why = {}) {
  ISTAT = code;
  RUNERR.ERRFIL = file;
  RUNERR.ERRLIN = line;
  RUNERR.ERRWHY = why;
  for (int u = 0; u <= io::MAXUNIT; ++u)
    if (u != U_LOG || io::pending(U_LOG)) io::CLOSE(u);
  if (!io::connected(U_LOG) && !(code == STAT_OPEN_FAILED && line == namesLineOfUnit(U_LOG)))
    io::OPEN(U_LOG, nameOf(U_LOG), io::Access::Write);
}

// Whether the case status file is a file of its own: named, and not one
// of the other files named for the run, by any spelling or link.
bool statusApart() {
  const std::string status = nameOf(U_STATUS);
  if (status.empty()) return false;
  const io::Place here = io::placeOf(status);
  if (here.same(io::placeOf(NAMES_FILE))) return false;
  for (int line = FIRST_FILE_LINE; line <= NAMES_LINES; ++line) {
    const int unit = unitOfNamesLine(line);
    if (unit != U_STATUS && !nameOf(unit).empty() && here.same(io::placeOf(nameOf(unit)))) return false;
  }
  return true;
}

// A refused start: abandoned as above, and the case status file an earlier
// run left made anew, empty (this run analysed no case), so that its
// outcomes do not stand for this run; another name of that file keeps its
// content. Every other report stays as it was. The status file is left as
// it is when it is itself at fault (LINE), when it shares its file with
// another of the run, or when it is a pipe or a device; none is made where
// there was none.
void refuse(std::int32_t code, const std::string& file, int line, std::int32_t& ISTAT, const std::string& why = {}) {
  abandon(code, file, line, ISTAT, why);
  if (line == namesLineOfUnit(U_STATUS) || !statusApart()) return;
  const std::string name = nameOf(U_STATUS);
  struct stat st {};
  if (io::lstatInRun(name, st) != 0 || io::streamInPlace(name)) return;
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return;
  io::NewFile made;
  if (made.make(name)) made.place();
}

bool openOrFail(int unit, io::Access access, std::int32_t& ISTAT) {
  if (io::OPEN(unit, nameOf(unit), access)) return true;
  refuse(STAT_OPEN_FAILED, nameOf(unit), namesLineOfUnit(unit), ISTAT);
  return false;
}

// The first names-file line whose name is longer than its field (0 when
// none), with that whole name: cut, it would be another file's.
struct TooLong {
  int line = 0;
  std::string name;
};

// Whether the run only reads the file of UNIT.
bool readOnly(int unit) { return unit == U_INPUT || unit == U_STOP || unit == U_MCTEXT; }

// Reads the names file; TOO_LONG gets the first name beyond its field.
bool readNamesFile(TooLong& tooLong, std::int32_t& ISTAT) {
  FNAMES.FNU(U_NAMES) = NAMES_FILE;
  if (!io::OPEN(U_NAMES, NAMES_FILE, io::Access::Read)) {
    // One that is there but is no regular file (a device, a directory) is a
    // file of the run that cannot be opened, not a missing one.
    struct stat st {};
    const bool there = io::statInRun(NAMES_FILE, st) == 0 && !S_ISREG(st.st_mode);
    abandon(there ? STAT_OPEN_FAILED : STAT_NAMES_FILE, NAMES_FILE, 0, ISTAT);
    return false;
  }
  std::string text;
  tooLong = {};
  for (int line = 1; line <= NAMES_LINES; ++line) {
    if (!io::readLine(U_NAMES, text)) {
      io::CLOSE(U_NAMES);
      abandon(STAT_NAMES_FILE, NAMES_FILE, 0, ISTAT);
      return false;
    }
    if (line == 1) {
      FNAMES.VERSN = text;
    } else if (line >= FIRST_FILE_LINE) {
      FNAMES.FNU(unitOfNamesLine(line)) = text;
      const std::size_t end = text.find_last_not_of(std::string(" \0", 2));
      if (!tooLong.line && end != std::string::npos && end >= NAME_WIDTH) tooLong = {line, text.substr(0, end + 1)};
    }
  }
  io::CLOSE(U_NAMES);
  return true;
}

// The output that the start refuses for its name, and why (0: none).
struct Clash {
  int line = 0;
  std::string why;
};

// What the file of names-file LINE is to the user (0: the names file).
std::string roleOf(int line) {
  if (line == 0) return std::string("IT IS ") + readFileRole(U_NAMES);
  const std::string role = readFileRole(unitOfNamesLine(line));
  if (role.empty()) return "IT IS THE FILE OF LINE " + std::to_string(line);
  return "IT IS " + role + " (LINE " + std::to_string(line) + ")";
}

// Before anything is written: an output named as a file the run reads (the
// names file, the input, the stop-request file, the moment-curvature text)
// or as another output, by any spelling of its path or through a link, is
// taken for a mistake in the names. Returns the names-file line to name for
// the first such output (0 when none) and which file it is: the output's own
// line, or the runtime log's where the log is one of the outputs on one
// file, so that the closing step does not write it.
Clash namesApart() {
  std::vector<std::pair<int, io::Place>> kept = {{0, io::placeOf(NAMES_FILE)}};
  for (int unit : {U_INPUT, U_STOP, U_MCTEXT})
    if (!nameOf(unit).empty()) kept.emplace_back(namesLineOfUnit(unit), io::placeOf(nameOf(unit)));
  const int logLine = namesLineOfUnit(U_LOG);
  std::vector<std::pair<int, io::Place>> outputs;
  Clash first;
  for (int line = FIRST_FILE_LINE; line <= NAMES_LINES; ++line) {
    const int unit = unitOfNamesLine(line);
    if (readOnly(unit) || nameOf(unit).empty()) continue;
    const io::Place here = io::placeOf(nameOf(unit));
    Clash clash;
    for (const auto& [other, there] : kept)
      if (!clash.line && here.same(there)) clash = {line, roleOf(other)};
    for (const auto& [other, there] : outputs)
      if (!clash.line && here.same(there))
        clash = other == logLine ? Clash{other, roleOf(line)} : Clash{line, roleOf(other)};
    // The log on a clashing file is named whatever came first: it is then
    // not written at all.
    if (clash.line && (!first.line || clash.line == logLine)) first = clash;
    outputs.emplace_back(line, here);
  }
  return first;
}

void writeProgressStarted() {
  if (!io::openChecked(U_PROGRESS, nameOf(U_PROGRESS), io::Access::Replace)) return;
  io::line(U_PROGRESS, "- ANALYSIS STARTED");
  io::endRecord(U_PROGRESS);
  io::CLOSE(U_PROGRESS);
}

// The run's own files: the work files it reads back and the progress file.
// A link in their place is refused, never replaced.
bool ownFile(int unit) {
  return unit == U_FLXSCR || unit == U_CLDSCR || unit == U_PILSCR || unit == U_PASS || unit == U_WARN ||
         unit == U_SUMSCR || unit == U_PROGRESS;
}

// Whether the output of names-file LINE can be made where it is named. A
// directory in its place cannot be replaced; in the place of one of the
// run's own files, neither a link (symbolic, or a second name of another
// file) nor anything but a regular file is taken (the progress file may
// also be a pipe, a socket or a terminal).
bool outputCanBeMade(int line) {
  const int unit = unitOfNamesLine(line);
  const std::string name = nameOf(unit);
  struct stat st {};
  if (io::lstatInRun(name, st) != 0) return errno == ENOENT || !ownFile(unit);
  if (!ownFile(unit)) return !S_ISDIR(st.st_mode);
  if (unit == U_PROGRESS && io::isStream(st)) return true;
  return S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// The first names-file line of an output that cannot be made (0 when none).
int outputInTheWay() {
  for (int line = FIRST_FILE_LINE; line <= NAMES_LINES; ++line) {
    const int unit = unitOfNamesLine(line);
    if (!readOnly(unit) && !nameOf(unit).empty() && !outputCanBeMade(line)) return line;
  }
  return 0;
}

// The outputs the start opens, and how.
struct Opened {
  int unit;
  io::Access access;
};
constexpr Opened OPENED_AT_START[] = {
    {U_ECHO, io::Access::Write},    {U_RESULTS, io::Access::Write}, {U_SUMMARY, io::Access::Write},
    {U_PLOT, io::Access::Write},    {U_LOG, io::Access::Write},     {U_STATUS, io::Access::Write},
    {U_REPORT, io::Access::Write},  {U_HEADCRV, io::Access::Write}, {U_ITER, io::Access::Write},
    {U_AXIAL, io::Access::Write},   {U_CAPNODE, io::Access::Write}, {U_SUMSCR, io::Access::Work}};

const Opened* openedAtStart(int unit) {
  for (const Opened& o : OPENED_AT_START)
    if (o.unit == unit) return &o;
  return nullptr;
}

// The names-file lines of the outputs, the case status file first: a start
// killed while it puts them in place leaves no case claimed.
std::vector<int> outputLines() {
  std::vector<int> lines = {namesLineOfUnit(U_STATUS)};
  for (int line = FIRST_FILE_LINE; line <= NAMES_LINES; ++line)
    if (line != lines.front() && !readOnly(unitOfNamesLine(line))) lines.push_back(line);
  return lines;
}

// The pipes, sockets and character devices in the place of outputs, opened
// before any file is made, and kept for the run: a pipe with no reader or a
// socket nobody listens on, in the place of a report this run opens only
// later (the stiffness matrices, the curves) or of the progress file,
// refuses the start here, not once reports are made. The first line whose
// stream cannot be opened (0 when none).
int streamThatCannotBeOpened() {
  for (int line : outputLines()) {
    const int unit = unitOfNamesLine(line);
    const std::string name = nameOf(unit);
    if (name.empty() || (ownFile(unit) && unit != U_PROGRESS)) continue;
    const io::Access access = unit == U_PROGRESS ? io::Access::Replace : io::Access::Write;
    if (!io::openStreamNow(unit, name, access)) return line;
  }
  return 0;
}

// The outputs of the run, made ready beside their names and put in place
// only when all could be: a start refused before changes no report.
class Outputs {
 public:
  // Makes every output ready: those the start opens, opened beside their
  // names; every other that is there (also those this run never opens),
  // an empty new file, so that none keeps an earlier run's content under
  // this run's name. Outputs that are not there are not made, and a pipe or
  // a device is left as it is; the progress file is made anew by its first
  // record. Where none is made, a new file is made and removed again: the
  // file the run makes there later (the stiffness matrices, the work files,
  // a progress record) can be made. The first line that cannot be made
  // ready (0: all are).
  int makeReady() {
    for (int line : outputLines()) {
      const int unit = unitOfNamesLine(line);
      const std::string name = nameOf(unit);
      if (const Opened* o = openedAtStart(unit)) {
        // A file the start opens must be named.
        if (!io::openPending(unit, name, o->access)) return line;
        continue;
      }
      struct stat st {};
      if (name.empty() || io::streamInPlace(name)) continue;
      io::NewFile made;
      if (!made.make(name)) return line;
      if (io::lstatInRun(name, st) == 0 && unit != U_PROGRESS) others_.emplace(line, std::move(made));
    }
    return 0;
  }

  // Puts every output made ready in its place, and the new files of the
  // units opened meanwhile (the input stage's curve file); the first line
  // that cannot be (0: all are).
  int place() {
    for (int line : outputLines()) {
      const int unit = unitOfNamesLine(line);
      const auto other = others_.find(line);
      bool placed = true;
      if (io::pending(unit)) placed = io::place(unit);
      else if (other != others_.end()) placed = other->second.place();
      if (!placed) return line;
    }
    others_.clear();
    return 0;
  }

 private:
  // By names-file line; one whose unit was opened meanwhile is dropped.
  std::map<int, io::NewFile> others_;
};
// The new files that a run killed before it renamed them left beside the
// run's outputs: they go, in the working directory and in the directory of
// every output.
void removeLeftNewFiles() {
  // Never a file named for the run, whatever its name.
  std::vector<io::Place> named = {io::placeOf(NAMES_FILE)};
  std::vector<std::string> dirs = {""};
  for (int line = FIRST_FILE_LINE; line <= NAMES_LINES; ++line) {
    const std::string name = nameOf(unitOfNamesLine(line));
    if (name.empty()) continue;
    named.push_back(io::placeOf(name));
    if (readOnly(unitOfNamesLine(line))) continue;
    const std::size_t slash = name.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
  }
  for (const std::string& dir : dirs) io::removeLeftRecords(dir, named);
}

}  // namespace

int unitOfNamesLine(int line) {
  if (line < FIRST_FILE_LINE || line > NAMES_LINES) return 0;
  return UNIT_OF_LINE[line - FIRST_FILE_LINE];
}

int namesLineOfUnit(int unit) {
  for (int line = FIRST_FILE_LINE; line <= NAMES_LINES; ++line)
    if (unitOfNamesLine(line) == unit) return line;
  return 0;
}

void STARTUP(std::int32_t& ISTAT, const std::function<bool()>& runtimeUsable,
             const std::function<void(std::int32_t&)>& readInput) {
  RUNCTL.ITRANS = 1;
  RUNCTL.KRUNMD = 2;
  io::clearFailure();
  io::forgetWorkFiles();
  // A report on a pipe that nobody reads must not hold the run past a stop.
  io::whileWaitingForPipe(&stopFileRequests);
  TooLong tooLong;
  if (!readNamesFile(tooLong, ISTAT)) return;
  // Every check that can refuse the start comes before any report is put in
  // place: a refused start changes no report (its runtime log alone, made
  // anew, says why, and its case status file is made anew, empty). The
  // first line at fault is named: a name too long, then names that clash,
  // then an output that cannot be made.
  if (tooLong.line) {
    refuse(STAT_OPEN_FAILED, tooLong.name, tooLong.line, ISTAT,
           "IT IS NAMED WITH MORE THAN " + std::to_string(NAME_WIDTH) + " CHARACTERS");
    return;
  }
  const Clash clash = namesApart();
  if (clash.line) {
    refuse(STAT_OPEN_FAILED, nameOf(unitOfNamesLine(clash.line)), clash.line, ISTAT, clash.why);
    return;
  }
  // What a killed run left half done is ended before the checks look at the
  // files: its new files would otherwise stand as second names of the files
  // it was replacing (the earlier deck it kept while it moved the new one
  // in), and such a link in a plate file's place would refuse every run
  // after it.
  removeLeftNewFiles();
  if (const int stuck = outputInTheWay()) {
    refuse(STAT_OPEN_FAILED, nameOf(unitOfNamesLine(stuck)), stuck, ISTAT);
    return;
  }

  // Input files are read only.
  if (!openOrFail(U_INPUT, io::Access::Read, ISTAT)) return;
  // The moment-curvature text is needed only by some inputs; whoever reads it
  // reports its absence.
  io::OPEN(U_MCTEXT, nameOf(U_MCTEXT), io::Access::Read);
  // The OpenMP runtime is checked before the run's files, as it costs a
  // process: a runtime that fails its check refuses the start as any other
  // refusal.
  if (runtimeUsable && !runtimeUsable()) {
    refuse(STAT_CAPACITY, "", 0, ISTAT);
    return;
  }
  const auto refuseLine = [&](int line) {
    refuse(STAT_OPEN_FAILED, nameOf(unitOfNamesLine(line)), line, ISTAT);
  };
  if (const int line = streamThatCannotBeOpened()) return refuseLine(line);
  Outputs outputs;
  if (const int line = outputs.makeReady()) return refuseLine(line);

  // The input is read into the reports made ready, with every file it
  // opens: its plate option tells which plate files the run makes, whose
  // faults refuse the start too. A stop asked for already ends the run
  // before it reads.
  const bool stopped = stopFileRequests();
  if (!stopped && readInput) {
    io::holdNewFiles(true);
    try {
      readInput(ISTAT);
    } catch (...) {
      // The reports say how the reading ended.
      io::holdNewFiles(false);
      outputs.place();
      throw;
    }
    io::holdNewFiles(false);
  }
  if (readInput && ISTAT == 0 && platePassesAhead()) {
    if (const std::string why = plateFilesInTheWay(); !why.empty()) {
      refuse(STAT_PLATE, "", 0, ISTAT);
      plateFatal(why);
      return;
    }
  }
  if (const int line = outputs.place()) return refuseLine(line);

  writeProgressStarted();

  if (stopped) {
    ISTAT = STAT_STOPPED;
    // The runtime log, the results report and the summary stay connected for
    // the closing step's stop lines; it closes them.
    for (int unit : {U_INPUT, U_ECHO, U_PLOT, U_STATUS, U_REPORT, U_FLXSCR, U_HEADCRV, U_ITER,
                     U_AXIAL, U_CAPNODE, U_SUMSCR, U_MCTEXT})
      io::CLOSE(unit);
  }
}

}  // namespace drelm
