// Start-up of a run: the names file, the file table and the stop request at
// start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "input/stopreq.h"
#include "model/model_runerr.h"

namespace drelm {

constexpr int NAMES_LINES = 27;

// Unit of each names-file line 5 .. 27 (0 for the lines 1 .. 4 that name no file).
int unitOfNamesLine(int line);
// Names-file line of a unit (0 when no line names it).
int namesLineOfUnit(int unit);

// Reads "Names.dat", connects the run's files and honours a stop request.
// Every check that can refuse the start comes before any report is put in
// place; a refused start makes its runtime log anew to say why and an
// earlier run's case status file anew, empty, and changes no other report.
// RUNTIME_USABLE, when given, is asked after the checks of the names and
// the input and before the run's files are opened; false refuses the start
// with 43. READ_INPUT, when given, reads the input while the reports wait
// beside their names (unless a stop was asked for already): the plate
// files its plate passes would make are then checked too (44).
void STARTUP(std::int32_t& ISTAT, const std::function<bool()>& runtimeUsable = {},
             const std::function<void(std::int32_t&)>& readInput = {});

}  // namespace drelm
