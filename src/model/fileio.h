// The engine's file layer: every file of a run is known by its unit number.
//
// Output is written record by record: put() appends text to the open record
// of a unit and endRecord() ends it, so a report line can be assembled field by
// field. Input files are opened for reading only and are never written.
// Unformatted files carry records framed by a 4-byte length before and after.
// A write to a unit that is not connected is dropped: the analysis never
// depends on a report being there.
// Writes are not checked one by one (the report writers are hot): a file's
// error state is looked at when it is flushed, rewound or closed and at every
// writeFailed(). The first file found failed is remembered for the run.
// A held unit keeps its output until commit(): the case status lines reach
// their file only after the reports they vouch for.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace drelm::io {

enum class Access {
  // An input: an existing regular file (a link to one is followed), read
  // only. A device, a pipe or a directory is refused: it may never end.
  Read,
  // A report: a new file of the run in place of whatever its name held (an
  // earlier file, a link: replaced, never written through); or the pipe,
  // the socket or the character device the name, or a link there, leads
  // to, where the user points a report. Opened without waiting: a pipe with
  // no reader fails the open, one whose reader has gone fails its writes.
  Write,
  // A work file the run reads back: a new regular file of the run made by
  // this open, never through a link; read back on its unit after REWIND, or
  // through ReadBack once closed.
  Work,
  // A work file read back: the very file this run wrote as Work, neither
  // replaced nor grown or cut since it was closed.
  ReadBack,
  // A file that holds the latest record for a reader outside the run. What
  // is written between the open and the close is one record: on a regular
  // file it replaces the one before whole when the unit closes (a new file
  // renamed into place, never written through a link); on a pipe, a
  // socket or a terminal it follows the one before, the file kept open (a
  // listening socket connected to) from the first record to the end of the
  // run, so that its reader sees whole records and no end of file between
  // them.
  Replace,
};

constexpr int MAXUNIT = 99;

// Connect a unit to a file. Returns false when the file cannot be opened or is
// already connected to another unit; the unit is then left unconnected. A unit
// already connected is closed first.
bool OPEN(int unit, const std::string& name, Access access, bool unformatted = false);
// As OPEN, remembering the file as failed when it cannot be opened: for the
// files that the analysis writes or reads back.
bool openChecked(int unit, const std::string& name, Access access, bool unformatted = false);
// As OPEN, except that the new file a Write or Work open makes stays beside
// NAME, not in its place, until place() puts it there: a file is replaced
// only once it is whole, or several only once all could be opened. Closed
// before, the new file is removed and NAME keeps what it had.
bool openPending(int unit, const std::string& name, Access access, bool unformatted = false);
// Opens now the pipe, socket or character device that a report (ACCESS
// Write) or the records of a Replace unit go to, when NAME leads to one
// (for a Replace unit, only when named directly): the report's unit is
// connected to it, and opened again later it goes on writing there; a
// Replace unit's records go to it from their first. True when NAME leads
// to no stream or it is open (a listener given up for a stop request
// too); false when it cannot be opened: a pipe without a reader, a socket
// nobody listens on. The start opens every stream so, before it makes any
// file: one that refuses the run changes no report.
bool openStreamNow(int unit, const std::string& name, Access access);
// While HOLD, every Write or Work open leaves its new file beside its name
// as openPending does, for place() to put there: the start reads the input
// so, before it knows that every file the run makes can be made.
void holdNewFiles(bool hold);
// Puts the new file of a unit opened by openPending in its name's place,
// once its output so far is written out; true when it is there (or the unit
// made no new file). A file whose writes failed, or that cannot be put in
// place, is removed and remembered as failed, and the unit closed.
bool place(int unit);
// Puts the new files of the units opened by openPending in their names'
// places as one (the two decks of a plate model): never some beside the
// earlier files of others, also where the run is killed between the moves
// (the next run makes them). True when all are there; else every name keeps
// what it had, the units are closed and the first remembered as failed.
bool placeTogether(std::initializer_list<int> units);
// Whether a unit's new file waits beside its name for place().
bool pending(int unit);
// Makes the run's own regular file at PATH anew, opened for reading and
// writing: a new file renamed over whatever its name held, so that a link
// or an earlier file there is replaced, never written through (a link's
// target and a hard link's other names keep their content). A device, a
// pipe or a directory in its place fails it. -1 on failure.
int createOwnFile(const std::string& path);
// Whether a report named PATH goes to a pipe, a socket or a character
// device: one in its place, or one a symbolic link there leads to. Such a
// file holds no content a report could replace; any other name gets a new
// file (a link to a block device is replaced, one in its place refused).
bool streamInPlace(const std::string& path);
// Whether ST is a pipe, a socket or a character device: a stream that keeps
// nothing a report could write over (a block device is none).
bool isStream(const struct stat& st);
// Whether a link is in PATH's place: a symbolic link, or a second name of
// another file (a file of more than one name). A solver's scratch refuses
// one where it starts.
bool linkInPlace(const std::string& path);
// A work file outside the units (a solver's own scratch), opened as Work
// opens it, except that a link in its place (symbolic or hard) is refused;
// null when it cannot be. The caller closes it.
std::FILE* openWorkStream(const std::string& name);
// Disconnect a unit; closing a unit that is not connected does nothing.
void CLOSE(int unit);
// Closes the pipe, socket or terminal that a Replace unit keeps open for its
// records, at the end of a run; a close that fails is the unit's failure.
void endKeptStreams();
void CLOSEALL();
bool connected(int unit);
// Flush buffered output of a unit to its file.
void FLUSH(int unit);
// Reposition a connected unit at the start of its file (for reading back).
void REWIND(int unit);

// Formatted output.
void put(int unit, std::string_view text);
void put(int unit, char c);
void endRecord(int unit);
// A free-form line: one blank, then the text, then the end of the record.
void line(int unit, std::string_view text);

// Formatted input of a connected unit: the next line without its line end;
// false at the end of the file or on a read error.
// A line longer than LINE_LIMIT keeps its first LINE_LIMIT characters.
constexpr std::size_t LINE_LIMIT = std::size_t{64} << 10;
bool readLine(int unit, std::string& text);
// While it lives, the lines read on this thread ask GIVE_UP about every
// mebibyte of their length: true ends the reading there, as at the end of
// the file, so that a stop request ends the reading of a line of gigabytes.
class LongLineCheck {
 public:
  explicit LongLineCheck(bool (*giveUp)());
  ~LongLineCheck();
  LongLineCheck(const LongLineCheck&) = delete;
  LongLineCheck& operator=(const LongLineCheck&) = delete;

 private:
  bool (*before_)();
};
// The whole remaining content of a connected unit; false on a read error or
// when it holds more than `limit` bytes.
bool slurp(int unit, std::string& text, std::size_t limit = SIZE_MAX);

// Unformatted sequential records (4-byte length, bytes, 4-byte length).
void writeRecord(int unit, const void* data, std::size_t bytes);
// The same framing appended to a caller's buffer, so that a group of records
// can reach the file whole through one put().
void frameRecord(std::string& out, const void* data, std::size_t bytes);
// Reads the next record; false at the end of the file or on a damaged frame.
bool readRecord(int unit, std::string& bytes);

// The file name a unit is connected to (empty when not connected).
std::string nameOf(int unit);

// The first file of the run that could not be opened or written.
struct Failure {
  int unit = -1;  // -1: none
  std::string name;
  bool opening = false;  // the open failed, rather than a write, flush or close
};
// Looks at the error state of every connected output unit and returns true
// when any file of the run has failed so far.
bool writeFailed();
Failure failure();
// Remember a failure of `unit` (its file `name`); a failure already
// remembered stays the first.
void fail(int unit, const std::string& name, bool opening);
// Forget the failure and a stop taken: a new run starts.
void clearFailure();
// Called a few times a second while a write waits for a pipe's reader to
// take data: true gives the pipe up as failed, so that a stop request ends a
// run whose pipe is never read. Null: wait as long as the reader lives. A
// record of a Replace unit (the progress record) given up so, before any of
// it went out, is dropped instead: the stop is taken, not a failure.
void whileWaitingForPipe(bool (*giveUp)());
// True once a record was dropped for a stop request in this run, or a
// computation gave up for one (takeStop): the run has taken the stop and
// must end stopped, whatever the stop file says now.
bool stopTaken();
void takeStop();
// Forget the work files written, so that none of an earlier run is read
// back: a new run starts.
void forgetWorkFiles();

// Sends out the buffer of every output unit and looks at its error state;
// true when every file of the run is sound so far.
bool flushAll();
// From now on the output of `unit` is kept in memory, not written, until
// commit(); closing the unit drops what it kept. A held unit is written from
// one thread at a time (the analysis driver's).
void hold(int unit);
// Flushes every output unit; when every file of the run is sound, then
// writes what the held unit kept and flushes it too, else drops it. True
// when every file of the run is sound.
bool commit(int unit);

// Between start() and stop() on one thread, the output that thread writes
// to any unit (put, endRecord, line, writeRecord) is kept in the capture
// instead, in the order written; flushes are left out. replay() then writes
// it to the units as if it had been written at that moment, so that work
// done in parallel reaches the reports in a fixed order.
class Capture {
 public:
  Capture() = default;
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  void start();
  // Stop capturing on this thread (the kept output stays for replay).
  void stop();
  // Write what was kept to the units and forget it, keeping the memory for
  // the next use; on any thread that is not capturing into this capture.
  void replay();
  // Forget what was kept without writing it.
  void discard();

  void keep(int unit, std::string_view text);
  // Whether everything kept since the last replay or discard (if anything)
  // goes to the given unit.
  bool holdsOnly(int unit) const {
    for (const Piece& p : pieces_)
      if (p.unit != unit) return false;
    return true;
  }

 private:
  struct Piece {
    int unit;
    std::size_t end;  // of its text in text_
  };
  std::string text_;
  std::vector<Piece> pieces_;
  Capture* outer_ = nullptr;
  bool active_ = false;
};

// Captures the calling thread's output into a Capture for the life of the
// scope: a failure that leaves the scope stops the capture too, so that the
// thread's later output is not kept in a capture nobody replays.
class CaptureScope {
 public:
  explicit CaptureScope(Capture& c) : c_(c) { c_.start(); }
  ~CaptureScope() { c_.stop(); }
  CaptureScope(const CaptureScope&) = delete;
  CaptureScope& operator=(const CaptureScope&) = delete;

 private:
  Capture& c_;
};

}  // namespace drelm::io
