#include "platedecks.h"

namespace drelm::host {

PlateDecks plateDecks(const RunNames& names) {
  // The plate decks are named after the input's base name, as the engine names them.
  return {names.base + ".fedeck", names.base + ".fekey"};
}

}  // namespace drelm::host
