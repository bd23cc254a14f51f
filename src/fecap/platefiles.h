// The plate model's own files (the file list, the decks, the listing, the
// post-processing file, the convergence log and the solver's scratch) are
// made under names the run makes: never on a file the user named for the
// run, and never through a link.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drelm {

// Every file of the plate model, of either kind of plate run: the file
// list, the decks, the listing, the post-processing file, the convergence
// log and the solver's two scratch files.
std::vector<std::string> allPlateFiles();

// Whether none of FILES is a file named for the run (the names file or any
// of its lines, by any spelling or link). A clash ends the plate model
// (ISTAT = 44) with both files named in the runtime log, before any plate
// file is written.
bool plateFilesApart(const std::vector<std::string>& files, std::int32_t& ISTAT);

// What keeps the plate passes of this run (the plate option of the input
// read) from their files, before any is made: the runtime log's line, as a
// pass would give it (a plate file named as a file of the run, a link, a
// directory, a device or a pipe in the place of one the run writes, or a
// directory that cannot take it; a numeric deck that a plate solution
// cannot read); empty when nothing does. The start refuses such a run with
// 44 before it makes any report.
std::string plateFilesInTheWay();

// Connects UNIT to the plate file NAME as the run's own new regular file,
// for writing (and reading back). A link in its place, symbolic or a second
// name of another file, is refused and the file it leads to left as it is.
// False, said in the runtime log with ROLE and NAME, when it cannot be.
// With WHOLE, the new file takes NAME's place only once io::place() puts it
// there: until then NAME keeps what it had.
bool openOwnPlateFile(int unit, const std::string& name, const char* role, bool unformatted = false,
                      bool whole = false);

// The runtime log's line for a plate model that cannot go on.
void plateFatal(const std::string& why);

}  // namespace drelm
