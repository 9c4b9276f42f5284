#pragma once

#include "program/CommandLine.h"

#include <QIODevice>

namespace crosmel {

// Converts a layout file (.top) into a GDSII file (.gds) or a GDSII file into a layout file, as
// a --convert IN OUT command line asks, the kinds told by the names' extensions, as Export
// GDSII and Import GDSII do; of several top cells the largest is taken, and a cell outside the
// layout plane is refused. Notes and faults go to standardError. Returns the exit status
// (CommandLine.h).
int runConvert(const CommandLine& line, QIODevice& standardError);

} // namespace crosmel
