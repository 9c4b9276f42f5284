#pragma once

#include "program/BatchOptions.h"

#include <QIODevice>
#include <QStringList>

namespace crosmel {

// The exit statuses of a batch simulation.
inline constexpr int BatchDone = 0;
inline constexpr int BatchWrongArguments = 1;
inline constexpr int BatchFileFault = 2; // a file cannot be read, is not valid or cannot be written
inline constexpr int BatchStopped = 3;   // a step stopped the run

// Runs the simulation the arguments (without the program name) ask for, without any window:
// reads the documents of the route's base name as Open does and the material types, executes
// every route line as Run does, and writes the structure as JSON and the picture as PNG or SVG
// where asked. The JSON for "-" goes to standardOutput; warnings, stops, faults and the usage go to
// standardError. Returns the exit status.
int runBatch(const QStringList& arguments, QIODevice& standardOutput, QIODevice& standardError);

// The same on the process's standard output and standard error.
int runBatchOnStandardStreams(const QStringList& arguments);

} // namespace crosmel
