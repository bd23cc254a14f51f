#include "platedecks.h"

namespace drelm::host {

// The plate model's files are named after the input's base name, as the
// engine names them; the two decks first.
std::vector<std::string> plateFiles(const RunNames& names) {
  std::vector<std::string> files;
  for (const char* ext : {".fedeck", ".fekey", ".felist", ".fepost", ".feconv", ".fe2", ".fe3"})
    files.push_back(names.base + ext);
  return files;
}

PlateDecks plateDecks(const RunNames& names) {
  const std::vector<std::string> files = plateFiles(names);
  return {files[0], files[1]};
}

}  // namespace drelm::host
