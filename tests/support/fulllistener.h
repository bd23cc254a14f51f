// A listening Unix stream socket whose queue is full: a connection to it
// waits until the listener takes the one already queued.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace drelm::test {

struct FullListener {
  int listener = -1;
  int filler = -1;  // the connection that fills the queue
  // Binds at NAME (a short path) with room for one queued connection, and
  // fills it; false when that cannot be done.
  bool listenAt(const std::string& name) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (name.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, name.c_str(), name.size() + 1);
    const auto to = reinterpret_cast<const sockaddr*>(&addr);
    listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return listener >= 0 && filler >= 0 && ::bind(listener, to, sizeof addr) == 0 && ::listen(listener, 0) == 0 &&
           ::connect(filler, to, sizeof addr) == 0;
  }
  // No longer listening: a connection to the name is refused.
  void stopListening() {
    if (listener >= 0) ::close(listener);
    listener = -1;
  }
  ~FullListener() {
    stopListening();
    if (filler >= 0) ::close(filler);
  }
};

}  // namespace drelm::test
