#include "model/runtimeenv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

namespace drelm {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole number of decimal digits, at most LIMIT (false when it is not one
// or is larger).
bool wholeNumber(std::string_view s, long long limit, long long& value) {
  if (s.empty()) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > limit) return false;
  }
  return true;
}

// OMP_NUM_THREADS: the thread count of each nesting level, whole numbers
// 1 .. MAX_THREAD_REQUEST separated by commas.
bool threadList(std::string_view s) {
  for (;;) {
    const std::size_t comma = s.find(',');
    long long n = 0;
    if (!wholeNumber(trimmed(s.substr(0, comma)), MAX_THREAD_REQUEST, n) || n < 1) return false;
    if (comma == std::string_view::npos) return true;
    s.remove_prefix(comma + 1);
  }
}

// A value as the messages show it, on one line: control characters as
// escapes.
std::string shown(std::string_view v) {
  std::string out;
  for (const char c : v) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// The problem of variable NAME with value V, shown on one line.
RuntimeEnvProblem problem(const char* name, const char* v, std::string why) {
  return {name, shown(v), std::move(why)};
}

// A cpuinfo file holds a few kilobytes a processor: a larger file is none.
constexpr long long CPUINFO_BYTES_PER_PROCESSOR = 64LL << 10;

// Whether PATH is a regular file that can be opened for reading, of at most
// LIMIT bytes (any size when LIMIT < 0). A device is never opened: the open
// alone may act on it (a terminal, a tape), and it is refused all the same;
// nor does the open wait (a pipe swapped in after the check of the name).
bool readableFile(const char* path, long long limit) {
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (limit < 0 || st.st_size <= limit);
  ::close(fd);
  return regular;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Whether the runtime reads V as true: it compares V, without case, with
// the start of each true word as far as either goes, and takes the word when
// at least LEAST characters agree ("t", "trueX", "10", "yesno", ".t.x");
// "enabled" only whole.
bool runtimeTrue(std::string_view v) {
  const std::string d = lowered(v);
  const struct {
    std::string_view word;
    std::size_t least;
  } words[] = {{"true", 1}, {"on", 2}, {"1", 1}, {".true.", 2}, {".t.", 2}, {"yes", 1}};
  for (const auto& w : words) {
    std::size_t i = 0;
    while (i < w.word.size() && i < d.size() && w.word[i] == d[i]) ++i;
    const bool agree = i == w.word.size() || i == d.size();
    if (agree && i >= w.least) return true;
  }
  return d == "enabled";
}

// The runtime reads the processors from a cpuinfo file unless told to take
// them as a flat list.
bool topologyRead(const std::function<const char*(const char*)>& env) {
  const char* m = env("KMP_TOPOLOGY_METHOD");
  return !m || lowered(trimmed(m)) != "flat";
}

}  // namespace

RuntimeEnvProblem runtimeEnvProblem(const std::function<const char*(const char*)>& env) {
  if (const char* v = env("OMP_NUM_THREADS"); v && !threadList(v))
    return problem("OMP_NUM_THREADS", v,
                   "is not a thread count: whole numbers from 1 to " + std::to_string(MAX_THREAD_REQUEST) +
                       ", one for each nesting level, separated by commas");
  // The nesting levels of the runtime's kept teams: it sizes tables by them.
  if (long long n = 0; const char* v = env("KMP_HOT_TEAMS_MAX_LEVEL"))
    if (!trimmed(v).empty() && trimmed(v).find_first_not_of("0123456789") == std::string_view::npos &&
        !wholeNumber(trimmed(v), MAX_THREAD_REQUEST, n))
      return problem("KMP_HOT_TEAMS_MAX_LEVEL", v, "is beyond " + std::to_string(MAX_THREAD_REQUEST) + " levels");
  // A processor description the runtime would wait for at its open (a pipe)
  // or read without end; what it makes of a file it reads is for the check
  // of the runtime to find.
  if (const char* v = env("KMP_CPUINFO_FILE")) {
    if (!readableFile(v, -1)) return problem("KMP_CPUINFO_FILE", v, "is not a file that can be read");
    const long long limit = CPUINFO_BYTES_PER_PROCESSOR * (::sysconf(_SC_NPROCESSORS_CONF) + 1);
    if (topologyRead(env) && !readableFile(v, limit))
      return problem("KMP_CPUINFO_FILE", v, "is too large for a cpuinfo file of this machine");
  }
  // Signals the runtime takes for itself: a stop signal would no longer
  // stop the run, and the runtime ends the process or hangs after it.
  if (const char* v = env("KMP_HANDLE_SIGNALS"); v && runtimeTrue(v))
    return problem("KMP_HANDLE_SIGNALS", v, "has the runtime take the stop signals: it must be false");
  return {};
}

int runtimeDeviceThreadLimit(const std::function<const char*(const char*)>& env) {
  // The newer name, when set at all, is read and the older one ignored; a
  // value the runtime does not read as a whole number leaves no limit, and 0
  // is raised to 1.
  const char* v = env("KMP_DEVICE_THREAD_LIMIT");
  if (!v) v = env("KMP_ALL_THREADS");
  long long n = 0;
  if (!v || !wholeNumber(trimmed(v), MAX_THREAD_REQUEST, n)) return 0;
  return n < 1 ? 1 : static_cast<int>(n);
}

std::vector<std::string> runtimeVariablesSet(char* const* environ) {
  static constexpr std::string_view PREFIXES[] = {"KMP_", "OMP_", "GOMP_", "LIBOMP_", "INTEL_ITTNOTIFY",
                                                  "INTEL_LIBITTNOTIFY", "NLSPATH=", "LD_PRELOAD="};
  std::vector<std::string> set;
  for (char* const* e = environ; e && *e; ++e) {
    const std::string_view entry(*e);
    const std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    for (const std::string_view p : PREFIXES)
      if (entry.substr(0, p.size()) == p) {
        set.push_back(std::string(entry.substr(0, eq)) + "=\"" + shown(entry.substr(eq + 1)) + "\"");
        break;
      }
  }
  return set;
}

}  // namespace drelm
