#include "namesfile.h"

#include <sys/stat.h>

#include <cerrno>

#include "reach.h"

namespace fs = std::filesystem;

namespace drelm::host {

namespace {

// Extensions of names-file lines 6 .. 27; line 5 is the input file itself.
const char* const EXTENSIONS[] = {"echo",   "out",    "sum",    "plot", "log",  "status",
                                  "report", "progress", "lsgen", "flx",  "cld",  "pilscr",
                                  "stop",   "eqs",    "kmat",   "wrn",  "iter", "axl",
                                  "crv",    "cst",    "sumscr", "mc"};

std::string versionText() {
  std::string v = DRELM_VERSION;
  v.resize(12, ' ');
  return v;
}

// The kind of line break in NAME, or null when it has none.
const char* lineBreakIn(const std::string& name) {
  if (name.find('\n') != std::string::npos) return "a newline";
  if (name.find('\r') != std::string::npos) return "a carriage return";
  return nullptr;
}

// The path of INPUT relative to DIR as their names give it, when it leads
// there from DIR itself: no directory that its ".." climbs out of is a link
// (whose ".." is that of the directory it leads to). Empty when one is, or
// cannot be looked at.
fs::path relativeByName(const fs::path& input, const fs::path& dir) {
  const fs::path rel = input.lexically_relative(dir);
  fs::path climbed = dir;
  for (auto part = rel.begin(); part != rel.end() && *part == ".."; ++part) {
    struct stat st {};
    // One not there yet is made as a directory of its own.
    if (::lstat(reachable(climbed).c_str(), &st) == 0 ? S_ISLNK(st.st_mode) : errno != ENOENT) return {};
    climbed = climbed.parent_path();
  }
  return rel;
}

// The name of the input INPUT (absolute) for the engine that runs in DIR:
// the absolute path when it fits a names-file line, else the path relative
// to DIR (the directories taken with their links resolved, so that ".."
// leads where it should from DIR itself), when that is shorter. Paths too
// long to resolve (past the system's limit) are taken by their names.
std::string nameFromRunDirectory(const fs::path& input, const fs::path& dir) {
  const std::string whole = input.string();
  if (whole.size() <= NAME_WIDTH) return whole;
  std::error_code ei, ed;
  // The input's own name stays (a link keeps its name in the reports).
  const fs::path from = fs::weakly_canonical(input.parent_path(), ei) / input.filename();
  const fs::path canonicalDir = fs::weakly_canonical(dir, ed);
  const fs::path rel = ei || ed ? relativeByName(input, dir) : from.lexically_relative(canonicalDir);
  if (rel.empty() || rel.string().size() >= whole.size()) return whole;
  return rel.string();
}

// Why the names file cannot hold the input or the directory of NAMES as
// they are, or empty.
std::string unfitPaths(const RunNames& names) {
  if (names.base.empty()) return names.given + " names no file";
  // The names file holds one name a line: a line break in a name would
  // shift every line after it onto another file.
  for (const auto& [what, p] : {std::pair<const char*, const fs::path&>{"input file's name", names.input},
                                {"output directory's name", names.dir}})
    if (const char* brk = lineBreakIn(p.string()))
      return std::string("the ") + what + " holds " + brk + ", which the names file cannot hold on one line";
  // The engine reads a names-file line without its trailing blanks: an input
  // whose name ends in one would be taken for another file of that name.
  if (names.input.string().back() == ' ')
    return "the input file's name ends in a blank, which the names file cannot hold";
  if (names.base.size() + 10 > static_cast<std::size_t>(NAME_WIDTH))
    return "the input file's base name is longer than " + std::to_string(NAME_WIDTH - 10) + " characters";
  return {};
}

}  // namespace

std::string RunNames::text() const {
  std::string t = versionText() + "\n";
  t += "Names file of a run written by the drelm command-line host\n";
  t += "Input: " + input.string() + "\n";
  t += "Output directory: " + dir.string() + "\n";
  for (const std::string& n : lines) t += n + "\n";
  return t;
}

std::string nameRun(const std::string& input, const std::string& outDir, RunNames& names) {
  std::error_code ec;
  names.given = input;
  names.input = fs::absolute(input, ec).lexically_normal();
  names.dir = fs::absolute(outDir.empty() ? names.input.parent_path() : fs::path(outDir), ec).lexically_normal();
  names.base = names.input.stem().string();
  if (std::string why = unfitPaths(names); !why.empty()) return why;
  // A path longer than a names-file line is named relative to the
  // directory the engine runs in, when that is short enough.
  const std::string inputName = nameFromRunDirectory(names.input, names.dir);
  if (inputName.size() > NAME_WIDTH)
    return "the input file's path is longer than " + std::to_string(NAME_WIDTH) + " characters, also relative to " +
           names.dir.string() + "; move it nearer, or give --out a directory near it";
  // Output names stay relative: the engine runs inside the directory.
  names.lines = {inputName};
  for (const char* ext : EXTENSIONS) names.lines.push_back(names.base + "." + ext);
  return {};
}

}  // namespace drelm::host
