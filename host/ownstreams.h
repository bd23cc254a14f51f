// The host's standard output and error against the files of its run. The
// run makes its files anew and the host its own: a standard stream that is
// one of them would go on into a file no longer under that name, its lines
// lost, or be written over by the run.
#pragma once

#include "namesfile.h"

namespace drelm::host {

// Whether standard output or standard error is a file of the run of NAMES,
// as found under its name now (the names file, a file of the names file,
// the plate model's files); the first such stream is named on standard
// error.
bool standardStreamIsRunFile(const RunNames& names);

}  // namespace drelm::host
