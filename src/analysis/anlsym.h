// The input echo's list of the load cases and combinations whose group and
// loads are mirror-symmetric, and so are solved as symmetric, with the
// planes they are symmetric about.
#pragma once

namespace drelm {

// Writes the list to the input echo, where some case or combination that is
// analysed is solved so; nothing otherwise. The distributed loads it lays
// out on the piles to judge them are cleared again.
void SYMECHO();

}  // namespace drelm
