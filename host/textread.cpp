/*
 * Reads the host's text files through POSIX calls, and only when they are regular files.
 * openRegular opens without blocking and rejects anything else; readRegular appends a byte range
 * capped at the size seen at open; readTail and forEachLine both go through readRegular.
 * forEachLine walks the file in 64 KiB chunks by offset, carrying a partial line across chunk
 * boundaries.
 */
#include "textread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace drelm::host {

namespace {

// The file descriptor of P when it is a regular file, else -1. The open
// never waits for a pipe's writer.
int openRegular(const std::filesystem::path& p, std::uintmax_t& size) {
  // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; the fstat check below then
  // rejects it.
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  // The size comes from the same descriptor, so it describes the file actually opened.
  size = static_cast<std::uintmax_t>(st.st_size);
  return fd;
}

}  // namespace

bool readRegular(const std::filesystem::path& p, std::uintmax_t offset, std::size_t limit, std::string& out) {
  std::uintmax_t size = 0;
  const int fd = openRegular(p, size);
  if (fd < 0) return false;
  // What the file holds now, and no more: it may still grow.
  std::size_t want = offset < size ? static_cast<std::size_t>(std::min<std::uintmax_t>(size - offset, limit)) : 0;
  const std::size_t start = out.size();
  out.resize(start + want);
  std::size_t got = 0;
  bool ok = true;
  while (got < want) {
    // pread reads by offset, so no file position is shared; a short read just loops for the rest.
    const ssize_t n = ::pread(fd, out.data() + start + got, want - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    // A read of 0 means the file shrank, and the string is cut back to the bytes actually got.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(start + got);
  ::close(fd);
  return ok;
}

bool readTail(const std::filesystem::path& p, std::size_t limit, std::string& out) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(p, ec);
  // For a 10000-byte file and a limit of 4096, reading starts at byte 5904.
  return !ec && readRegular(p, size > limit ? size - limit : 0, limit, out);
}

bool forEachLine(const std::filesystem::path& p, const std::function<bool(std::string_view)>& line) {
  constexpr std::size_t CHUNK = std::size_t{64} << 10;
  std::string chunk, partial;
  // The rest of a line beyond MAX_LINE is dropped.
  const auto keep = [&](std::size_t from, std::size_t to) {
    // The partial line never exceeds MAX_LINE: with 4000 bytes held and a 200-byte segment, only
    // 96 are appended.
    partial.append(chunk, from, std::min(to - from, MAX_LINE - partial.size()));
  };
  for (std::uintmax_t at = 0;; at += chunk.size()) {
    chunk.clear();
    if (!readRegular(p, at, CHUNK, chunk)) return false;
    // An offset at or past the end reads nothing, which ends the walk.
    if (chunk.empty()) break;
    std::size_t from = 0;
    for (std::size_t nl; (nl = chunk.find('\n', from)) != std::string::npos; from = nl + 1) {
      keep(from, nl);
      // Strips the carriage return of a CRLF line end, if it was kept.
      if (!partial.empty() && partial.back() == '\r') partial.pop_back();
      if (!line(partial)) return true;
      partial.clear();
    }
    keep(from, chunk.size());
  }
  // A last line with no line end is still delivered.
  if (!partial.empty()) line(partial);
  return true;
}

}  // namespace drelm::host
