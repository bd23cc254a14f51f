// Reading a connected input unit a piece at a time, so that a large file
// never has to be held whole.
#pragma once

#include <cstddef>
#include <string>

namespace drelm::io {

// Appends up to `max` more bytes of the unit's file to `out` (none at the
// end of the file); false on a read error or when the unit is not connected.
bool readMore(int unit, std::string& out, std::size_t max);

}  // namespace drelm::io
