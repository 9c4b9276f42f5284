#pragma once

#include "program/CommandLine.h"

#include <QIODevice>

namespace crosmel {

// Runs the simulation a --simulate command line asks for, without any window: reads the
// documents of the route's base name as Open does and the material types, executes every route
// line as Run does, and writes the structure as JSON and the picture as PNG or SVG where asked.
// The JSON for "-" goes to standardOutput; warnings, stops and faults go to standardError.
// Returns the exit status (CommandLine.h).
int runSimulation(const CommandLine& line, QIODevice& standardOutput, QIODevice& standardError);

} // namespace crosmel
