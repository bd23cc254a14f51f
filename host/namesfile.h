// The names file of a run: the names of its files, one a line, as the host
// gives them to the engine, and the names it cannot give.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace drelm::host {

// The longest name a names-file line holds.
constexpr int NAME_WIDTH = 256;
// Names-file lines of the run's outputs (line 5 is the input itself).
constexpr int FIRST_OUTPUT_LINE = 6;
constexpr int LAST_NAMES_LINE = 27;

struct RunNames {
  std::string given;                // the input as the command line names it
  std::filesystem::path input;      // the input, absolute
  std::filesystem::path dir;        // the output directory, absolute
  std::string base;                 // the input's base name, that of every output
  std::vector<std::string> lines;   // names-file lines 5 .. 27

  // The name at names-file line LINE.
  const std::string& of(int line) const { return lines[line - 5]; }
  // The whole names file: version, three lines for the reader of the
  // directory, then the run's files.
  std::string text() const;
};

// The names of a run of INPUT with its files in OUT_DIR (empty: the input's
// directory) into NAMES. Empty when the names file can hold them, else why
// not: a name that would shift the lines after it, or be read as another
// file's, or not fit a line.
std::string nameRun(const std::string& input, const std::string& outDir, RunNames& names);

}  // namespace drelm::host
