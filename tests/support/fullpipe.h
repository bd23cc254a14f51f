// A named pipe whose room is cut to one page and filled: a write to it waits
// until its reader takes data, which the test does only when it drains it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace drelm::test {

struct FullPipe {
  int reader = -1;
  // Makes the pipe at NAME, holds its reading end open and fills it; false
  // when that cannot be done.
  bool makeAt(const std::string& name) {
    if (::mkfifo(name.c_str(), 0600) != 0) return false;
    reader = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int filler = ::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0 || filler < 0 || ::fcntl(reader, F_SETPIPE_SZ, 4096) < 0) return false;
    const std::string page(4096, '#');
    while (::write(filler, page.data(), page.size()) > 0) {
    }
    ::close(filler);
    return true;
  }
  // What the pipe holds now, taken out.
  std::string drained() const {
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    return got;
  }
  ~FullPipe() {
    if (reader >= 0) ::close(reader);
  }
};

}  // namespace drelm::test
