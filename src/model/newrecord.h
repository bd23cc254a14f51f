// New files of the run: every file a run writes is made as a new file of
// its own beside its name, then renamed over it, so that what stood under the
// name (an earlier file, a link) is replaced, never written through, and the
// other names of a hard link keep their content. A Replace record is made so
// at every record. The new file's name tells the process that made it, so
// that one a killed run left can be told from one a live run is about to
// rename.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "model/fileplace.h"

namespace drelm::io {

// The name of every new file of a record begins so, then the process id and
// a serial: ".drelm-new-PID-SERIAL". A run removes those of processes that
// no longer run.
inline constexpr char NEW_RECORD_PREFIX[] = ".drelm-new-";

// Writes the whole of TEXT to FD, again after an interrupted write; false
// when it cannot. Inline: the host writes its own files so too.
inline bool writeAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A new regular file in the directory DIR (empty, or ending in a slash),
// under a name no other file has, with the permissions of any file the run
// makes, open for reading and writing; TEMP gets its path. -1 when it cannot
// be made.
int createNewBeside(const std::string& dir, std::string& temp);
// The new file of PATH, made beside it (TEMP gets its path) and not yet in
// its place; -1 when it cannot be made, or when anything but a regular file
// or a link stands in PATH's place (a device, a pipe or a directory is never
// replaced).
int createNewFor(const std::string& path, std::string& temp);
// Puts the new file TEMP in PATH's place: what stood there, an earlier file
// or a link, is replaced (a link's target and a hard link's other names keep
// their content). False, TEMP removed, when it cannot be.
bool putInPlace(const std::string& temp, const std::string& path);

// An empty new file for a name, made ready by make() and put in place only
// by place(), so that several can be made ready before any name is touched;
// one not placed is removed.
class NewFile {
 public:
  NewFile() = default;
  ~NewFile() { drop(); }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  NewFile(NewFile&& o) noexcept : temp_(std::move(o.temp_)), path_(std::move(o.path_)) { o.temp_.clear(); }
  NewFile& operator=(NewFile&&) = delete;
  bool make(const std::string& path);
  bool place();
  // Removes the new file, if one is ready, leaving the name as it was.
  void drop();

 private:
  std::string temp_, path_;
};
// A new file TEMP made ready beside its name PATH, to be put in its place.
struct Move {
  std::string temp, path;
};
// Puts the new files of MOVES in their names' places as one, so that the
// names never keep some earlier files beside some new ones (two decks of
// one model). Where all are in one directory, a record of the moves (a new
// file there, whole before the first move) stands until the last is made:
// a run killed between them leaves it, and the next run in that directory
// makes the moves it did not (removeLeftRecords). A move that fails takes
// back those made before: every name keeps its earlier file (or none, as
// before). The new files are gone either way. False when they are not in
// place.
bool putTogether(const std::vector<Move>& moves);
// For tests: called between two moves of putTogether (null: nothing), at
// the last moment before the second (its earlier file already kept under a
// second name), so that a test can end the process there.
void setBetweenMoves(void (*hook)());

// Removes from the directory DIR (empty, or ending in a slash) the new files
// of records that a run killed before it renamed them left there: those of
// processes that no longer run. Moves such a run began together and did not
// end are made first, so that their names hold the new files all. A file of
// KEEP (the files named for the run) is never one of them, whatever its
// name, nor replaced by one.
void removeLeftRecords(const std::string& dir, const std::vector<Place>& keep = {});

}  // namespace drelm::io
