#include "model/newrecord.h"
#include "model/rundir.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace drelm::io {

namespace {

// The process that made the record's new file NAME, when NAME is one
// (".drelm-new-PID-SERIAL", both written as the run writes them: digits
// only, without a sign, a blank or a leading zero), else 0.
pid_t makerOf(const char* name) {
  const std::size_t prefix = sizeof NEW_RECORD_PREFIX - 1;
  if (std::strncmp(name, NEW_RECORD_PREFIX, prefix) != 0 || name[prefix] < '1' || name[prefix] > '9') return 0;
  char* end = nullptr;
  errno = 0;
  const long pid = std::strtol(name + prefix, &end, 10);
  if (errno != 0 || end == name + prefix || *end != '-' || pid <= 0 || pid != static_cast<pid_t>(pid)) return 0;
  const char* serial = end + 1;
  const std::size_t digits = std::strspn(serial, "0123456789");
  if (digits == 0 || serial[digits] != '\0' || (serial[0] == '0' && digits > 1)) return 0;
  return static_cast<pid_t>(pid);
}

std::atomic<unsigned> serial{0};

// A name for a new file of this process in DIR, one it has not used.
std::string newName(const std::string& dir) {
  return dir + NEW_RECORD_PREFIX + std::to_string(::getpid()) + "-" + std::to_string(serial++);
}

bool named(const struct stat& st, const std::vector<Place>& keep) {
  for (const Place& k : keep)
    if (k.exists && k.dev == st.st_dev && k.ino == st.st_ino) return true;
  return false;
}

// The record of moves made together: this line, then for each move the new
// file's name, its name's and the new file's inode number, a line each,
// then the last line; names without a directory (all are in the record's).
constexpr char TOGETHER_HEAD[] = "DRELM NEW FILES PUT IN PLACE TOGETHER";
constexpr char TOGETHER_END[] = "END";
// A record larger than this is none of ours.
constexpr off_t TOGETHER_MOST = 64 * 1024;

void (*betweenMoves)() = nullptr;

std::string dirOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) { return path.substr(dirOf(path).size()); }

// The record of MOVES, whole, as a new file of DIR; its name, empty when it
// cannot be made.
std::string recordMoves(const std::string& dir, const std::vector<Move>& moves) {
  std::string text = std::string(TOGETHER_HEAD) + "\n";
  for (const Move& m : moves) {
    struct stat st {};
    if (lstatInRun(m.temp, st) != 0) return {};
    text += baseOf(m.temp) + "\n" + baseOf(m.path) + "\n" + std::to_string(st.st_ino) + "\n";
  }
  text += std::string(TOGETHER_END) + "\n";
  std::string record;
  const int fd = createNewBeside(dir, record);
  if (fd < 0) return {};
  const bool whole = writeAll(fd, text);
  if (::close(fd) == 0 && whole) return record;
  unlinkInRun(record);
  return {};
}

// One move: the earlier file under M's name is kept under a new name of its
// own (BACKUP, a second name; empty where there is none or it cannot be),
// the way back, and the new file renamed over the name. BEFORE_RENAME (the
// tests' seam) is called just before the rename.
bool moveIn(const Move& m, std::string& backup, void (*beforeRename)()) {
  backup.clear();
  struct stat st {};
  if (lstatInRun(m.path, st) == 0 && S_ISREG(st.st_mode)) {
    for (int attempt = 0; attempt < 100 && backup.empty(); ++attempt) {
      const std::string name = newName(dirOf(m.path));
      if (::linkat(runDirectory(), m.path.c_str(), runDirectory(), name.c_str(), 0) == 0) backup = name;
      else if (errno != EEXIST) break;
    }
  }
  if (beforeRename) beforeRename();
  if (renameInRun(m.temp, m.path) == 0) return true;
  if (!backup.empty()) unlinkInRun(backup);
  backup.clear();
  return false;
}

// Takes a move back: the new file to its own name again, so that a record
// still there finds it, then the earlier file to its name.
void moveBack(const Move& m, const std::string& backup) {
  renameInRun(m.path, m.temp);
  if (!backup.empty()) renameInRun(backup, m.path);
}

// Reads the record of moves NAME in the directory AT, made by MAKER: its
// moves, or none when it is not such a record, whole.
std::vector<Move> movesRecorded(int at, const char* name, pid_t maker, std::vector<ino_t>& inodes) {
  std::vector<Move> moves;
  const int fd = ::openat(at, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return moves;
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= TOGETHER_MOST) {
    text.resize(static_cast<std::size_t>(st.st_size));
    if (::read(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) text.clear();
  }
  ::close(fd);
  std::vector<std::string> lines;
  for (std::size_t at0 = 0; at0 < text.size();) {
    const std::size_t nl = text.find('\n', at0);
    if (nl == std::string::npos) return moves;
    lines.push_back(text.substr(at0, nl - at0));
    at0 = nl + 1;
  }
  if (lines.size() < 2 || lines.front() != TOGETHER_HEAD || lines.back() != TOGETHER_END || (lines.size() - 2) % 3)
    return moves;
  std::vector<Move> found;
  for (std::size_t k = 1; k + 1 < lines.size(); k += 3) {
    const std::string &temp = lines[k], &path = lines[k + 1];
    char* end = nullptr;
    const unsigned long long ino = std::strtoull(lines[k + 2].c_str(), &end, 10);
    // Only a new file of the same run, to a name in this directory.
    if (makerOf(temp.c_str()) != maker || path.empty() || path == "." || path == ".." ||
        path.find('/') != std::string::npos || *end != '\0')
      return moves;
    found.push_back({temp, path});
    inodes.push_back(static_cast<ino_t>(ino));
  }
  return found;
}

// Makes the moves of a record a killed run left in the directory AT: each
// new file still under its own name goes to its name, unless a file named
// for the run is there.
void endMoves(int at, const char* record, pid_t maker, const std::vector<Place>& keep) {
  std::vector<ino_t> inodes;
  const std::vector<Move> moves = movesRecorded(at, record, maker, inodes);
  for (std::size_t k = 0; k < moves.size(); ++k) {
    struct stat st {};
    if (::fstatat(at, moves[k].path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        (st.st_ino == inodes[k] || named(st, keep)))
      continue;
    if (::fstatat(at, moves[k].temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_ino == inodes[k])
      ::renameat(at, moves[k].temp.c_str(), at, moves[k].path.c_str());
  }
}

}  // namespace

int createNewBeside(const std::string& dir, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = newName(dir);
    const int fd = openInRun(temp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int createNewFor(const std::string& path, std::string& temp) {
  struct stat st {};
  if (lstatInRun(path, st) == 0 && !S_ISLNK(st.st_mode) && !S_ISREG(st.st_mode)) {
    errno = EEXIST;
    return -1;
  }
  const std::size_t slash = path.rfind('/');
  return createNewBeside(slash == std::string::npos ? std::string() : path.substr(0, slash + 1), temp);
}

bool putInPlace(const std::string& temp, const std::string& path) {
  // A rename replaces the name itself: a link there is not followed. A
  // directory put there meanwhile fails it.
  if (renameInRun(temp, path) == 0) return true;
  const int err = errno;
  unlinkInRun(temp);
  errno = err;
  return false;
}

bool NewFile::make(const std::string& path) {
  drop();
  const int fd = createNewFor(path, temp_);
  if (fd < 0) {
    temp_.clear();
    return false;
  }
  path_ = path;
  if (::close(fd) == 0) return true;
  drop();
  return false;
}

bool NewFile::place() {
  if (temp_.empty()) return false;
  const bool ok = putInPlace(temp_, path_);
  temp_.clear();
  return ok;
}

void NewFile::drop() {
  if (!temp_.empty()) unlinkInRun(temp_);
  temp_.clear();
}

bool putTogether(const std::vector<Move>& moves) {
  const std::string dir = moves.empty() ? std::string() : dirOf(moves.front().path);
  bool oneDir = true;
  for (const Move& m : moves) oneDir = oneDir && dirOf(m.temp) == dir && dirOf(m.path) == dir;
  std::string record;
  if (moves.size() > 1 && oneDir) record = recordMoves(dir, moves);
  bool whole = moves.size() < 2 || !oneDir || !record.empty();
  std::vector<std::string> backups(moves.size());
  std::size_t done = 0;
  for (; whole && done < moves.size(); ++done) {
    whole = moveIn(moves[done], backups[done], done > 0 ? betweenMoves : nullptr);
    if (!whole) break;
  }
  // Taken back while the record stands: a run killed meanwhile leaves the
  // new files under either name, and the next run makes the moves.
  if (!whole)
    while (done-- > 0) moveBack(moves[done], backups[done]);
  if (!record.empty()) unlinkInRun(record);
  for (std::size_t k = 0; k < moves.size(); ++k) {
    if (!whole) unlinkInRun(moves[k].temp);
    if (!backups[k].empty()) unlinkInRun(backups[k]);
  }
  return whole;
}

void setBetweenMoves(void (*hook)()) { betweenMoves = hook; }

void removeLeftRecords(const std::string& dir, const std::vector<Place>& keep) {
  DIR* d = opendirInRun(dir);
  if (!d) return;
  const int at = ::dirfd(d);
  // The moves a killed run began together are made first: the new files
  // they move are removed below otherwise.
  std::vector<std::pair<std::string, pid_t>> records;
  while (const dirent* e = ::readdir(d)) {
    const pid_t maker = makerOf(e->d_name);
    if (maker > 0 && ::kill(maker, 0) != 0 && errno == ESRCH) records.emplace_back(e->d_name, maker);
  }
  for (const auto& [name, maker] : records) endMoves(at, name.c_str(), maker, keep);
  ::rewinddir(d);
  while (const dirent* e = ::readdir(d)) {
    const pid_t maker = makerOf(e->d_name);
    struct stat st {};
    // Only a regular file whose maker no longer runs: a live run, of this
    // directory or another, may be about to rename it into place.
    if (maker > 0 && ::kill(maker, 0) != 0 && errno == ESRCH &&
        ::fstatat(at, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && !named(st, keep))
      ::unlinkat(at, e->d_name, 0);
  }
  ::closedir(d);
}

}  // namespace drelm::io
