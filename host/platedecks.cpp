#include "platedecks.h"

namespace drelm::host {

PlateDecks plateDecks(const RunNames& names) {
  // The plot file is the base name and its extension.
  return {names.base + ".fedeck", names.base + ".fekey"};
}

}  // namespace drelm::host
