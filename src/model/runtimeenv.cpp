#include "model/runtimeenv.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cerrno>
#include <map>
#include <set>
#include <sstream>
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

// A stack size that the runtime reads as a number with an optional unit
// (B, K, M, G, T; DEFAULT_UNIT bytes without one). False when it does not
// read it so (it then ignores the value, with a warning, and keeps its
// default); else BYTES, saturated far beyond any real stack.
bool stackBytes(std::string_view s, long long defaultUnit, long long& bytes) {
  s = trimmed(s);
  std::size_t digits = 0;
  while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
  if (digits == 0) return false;
  long long n = 0;
  constexpr long long HUGE = 1LL << 50;
  for (std::size_t i = 0; i < digits; ++i) n = n < HUGE ? n * 10 + (s[i] - '0') : HUGE;
  const std::string_view unit = trimmed(s.substr(digits));
  long long f = defaultUnit;
  if (!unit.empty()) {
    if (unit.size() > 2 || (unit.size() == 2 && std::toupper(static_cast<unsigned char>(unit[1])) != 'B'))
      return false;
    switch (std::toupper(static_cast<unsigned char>(unit[0]))) {
      case 'B': f = 1; break;
      case 'K': f = 1LL << 10; break;
      case 'M': f = 1LL << 20; break;
      case 'G': f = 1LL << 30; break;
      case 'T': f = 1LL << 40; break;
      default: return false;
    }
  }
  bytes = n >= HUGE / f ? HUGE : n * f;
  return true;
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

bool readableFile(const char* path) {
  // A device is never opened: the open alone may act on it (a terminal, a
  // tape), and it is refused all the same.
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular;
}

// A cpuinfo file holds a few kilobytes a processor: a larger file is none,
// and is not read to its end.
constexpr long CPUINFO_BYTES_PER_PROCESSOR = 64L << 10;

// The text of the regular file at PATH, when it holds at most LIMIT bytes.
// It is opened without waiting (a pipe swapped in after the check of the
// name cannot hold the run) and read no further than the limit.
bool smallRegularFile(const char* path, long limit, std::string& text) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char buf[8192];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    text.append(buf, static_cast<std::size_t>(n));
    ok = static_cast<long>(text.size()) <= limit;
  }
  ::close(fd);
  return ok;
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

// A number the runtime's size reader gives for KMP_ALIGN_ALLOC, in bytes,
// that its allocator ends the process on: one of at least 64 (it raises a
// smaller one to 64 itself) that is not a power of two or is above 16K.
bool badAlignment(std::string_view v) {
  long long bytes = 0;
  if (!stackBytes(v, 1, bytes) || bytes < 64) return false;
  return (bytes & (bytes - 1)) != 0 || bytes > MAX_ALLOC_ALIGNMENT;
}

// The runtime reads the processors from a cpuinfo file unless told to take
// them as a flat list.
bool topologyRead(const std::function<const char*(const char*)>& env) {
  const char* m = env("KMP_TOPOLOGY_METHOD");
  return !m || lowered(trimmed(m)) != "flat";
}

// The value of a "name : value" line of a cpuinfo file, when NAME is its name.
bool field(const std::string& line, std::string_view name, std::string_view& value) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos || trimmed(std::string_view(line).substr(0, colon)) != name) return false;
  value = trimmed(std::string_view(line).substr(colon + 1));
  return true;
}

// The "... id" fields of one record of a cpuinfo file, by name.
using CpuinfoIds = std::map<std::string, long long, std::less<>>;

// The name of a "name : value" line of a cpuinfo file when it is an id
// ("physical id", "core id", "thread id", "node_N id"); empty otherwise.
std::string_view idName(const std::string& line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos) return {};
  const std::string_view name = trimmed(std::string_view(line).substr(0, colon));
  return name.size() >= 3 && name.substr(name.size() - 3) == " id" ? name : std::string_view{};
}

// Whether the file at PATH describes the processors of this process as the
// runtime reads them: records, apart by blank lines, that each hold one
// "processor : N" (N distinct) and a "physical id", no field twice, every
// "... id" a whole number, no two records with a "thread id" whose ids are
// all the same, no more records than the machine has processors, and every
// processor the process may run on among them. Anything else ends the
// process in the runtime.
bool cpuinfoOfThisMachine(const char* path) {
  std::string text;
  if (!smallRegularFile(path, CPUINFO_BYTES_PER_PROCESSOR * (::sysconf(_SC_NPROCESSORS_CONF) + 1), text))
    return false;
  std::istringstream in(text);
  std::set<long long> processors;
  std::set<CpuinfoIds> threads;
  bool open = false;
  CpuinfoIds ids;
  // The record just read ends: it must name its processor and package, and
  // one whose threads are numbered must be a thread of its own.
  const auto close = [&] {
    const bool whole = open ? ids.count("physical id") > 0 : ids.empty();
    if (!whole || (ids.count("thread id") && !threads.insert(ids).second)) return false;
    open = false;
    ids.clear();
    return true;
  };
  long long n = 0;
  for (std::string line; std::getline(in, line);) {
    std::string_view v;
    if (trimmed(line).empty()) {
      if (!close()) return false;
    } else if (field(line, "processor", v)) {
      if (open || !wholeNumber(v, 1 << 20, n) || !processors.insert(n).second) return false;
      open = true;
    } else if (const std::string_view name = idName(line); !name.empty()) {
      if (!wholeNumber(trimmed(std::string_view(line).substr(line.find(':') + 1)), 1 << 20, n) ||
          !ids.emplace(name, n).second)
        return false;
    }
  }
  if (!close() || processors.empty()) return false;
  if (processors.size() > static_cast<std::size_t>(::sysconf(_SC_NPROCESSORS_CONF))) return false;
  cpu_set_t mask;
  if (::sched_getaffinity(0, sizeof mask, &mask) != 0) return false;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &mask) && !processors.count(cpu)) return false;
  return true;
}

}  // namespace

RuntimeEnvProblem runtimeEnvProblem(const std::function<const char*(const char*)>& env) {
  if (const char* v = env("OMP_NUM_THREADS"); v && !threadList(v))
    return problem("OMP_NUM_THREADS", v,
                   "is not a thread count: whole numbers from 1 to " + std::to_string(MAX_THREAD_REQUEST) +
                       ", one for each nesting level, separated by commas");
  // Sizes in K without a unit, except the runtime's own variable, in bytes.
  const struct {
    const char* name;
    long long unit;
  } stacks[] = {{"OMP_STACKSIZE", 1LL << 10}, {"GOMP_STACKSIZE", 1LL << 10}, {"KMP_STACKSIZE", 1}};
  for (const auto& s : stacks) {
    long long bytes = 0;
    if (const char* v = env(s.name); v && stackBytes(v, s.unit, bytes) && bytes < MIN_THREAD_STACK)
      return problem(s.name, v, "is a stack too small for the engine's threads: at least 1M");
  }
  // The gap the runtime leaves between its threads' stacks, in bytes: a
  // gap of gigabytes leaves no thread room to start.
  if (long long bytes = 0; const char* v = env("KMP_STACKOFFSET"))
    if (stackBytes(v, 1, bytes) && bytes > MAX_STACK_OFFSET)
      return problem("KMP_STACKOFFSET", v, "is an offset of the threads' stacks beyond 1M");
  // The nesting levels and the mode of the runtime's kept teams: the
  // runtime sizes tables by them.
  if (long long n = 0; const char* v = env("KMP_HOT_TEAMS_MAX_LEVEL"))
    if (!trimmed(v).empty() && trimmed(v).find_first_not_of("0123456789") == std::string_view::npos &&
        !wholeNumber(trimmed(v), MAX_THREAD_REQUEST, n))
      return problem("KMP_HOT_TEAMS_MAX_LEVEL", v, "is beyond " + std::to_string(MAX_THREAD_REQUEST) + " levels");
  if (const char* v = env("KMP_HOT_TEAMS_MODE"))
    if (!trimmed(v).empty() && trimmed(v).find_first_not_of("0123456789") == std::string_view::npos &&
        trimmed(v) != "0" && trimmed(v) != "1")
      return problem("KMP_HOT_TEAMS_MODE", v, "is not a mode of the kept teams: 0 or 1");
  // A reduction method the runtime does not know ends the process.
  if (const char* v = env("KMP_FORCE_REDUCTION")) {
    const std::string m = lowered(trimmed(v));
    if (m != "critical" && m != "atomic" && m != "tree")
      return problem("KMP_FORCE_REDUCTION", v, "is not a reduction method: critical, atomic or tree");
  }
  // Lists of lock and spin parameters: an empty one ends the process.
  for (const char* name : {"KMP_SPIN_BACKOFF_PARAMS", "KMP_ADAPTIVE_LOCK_PROPS"})
    if (const char* v = env(name); v && trimmed(v).empty()) return problem(name, v, "is empty");
  // A processor description the runtime cannot open ends the process, and
  // so does one it reads that is not of this machine.
  if (const char* v = env("KMP_CPUINFO_FILE")) {
    if (!readableFile(v)) return problem("KMP_CPUINFO_FILE", v, "is not a file that can be read");
    if (topologyRead(env) && !cpuinfoOfThisMachine(v))
      return problem("KMP_CPUINFO_FILE", v, "is not a cpuinfo file of the processors this process may run on");
  }
  // Signals the runtime takes for itself: a stop signal would no longer
  // stop the run, and the runtime ends the process or hangs after it.
  if (const char* v = env("KMP_HANDLE_SIGNALS"); v && runtimeTrue(v))
    return problem("KMP_HANDLE_SIGNALS", v, "has the runtime take the stop signals: it must be false");
  if (const char* v = env("KMP_ALIGN_ALLOC"); v && badAlignment(v))
    return problem("KMP_ALIGN_ALLOC", v, "is not an alignment the runtime can take: a power of two up to 16K");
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

}  // namespace drelm
