#pragma once

#include "program/CommandLine.h"

#include <QIODevice>
#include <QStringList>

namespace crosmel {

// Runs a command that needs no window: the help and the version go to standardOutput, a
// simulation or a conversion as they say. Returns the exit status. A command line for the
// window is refused.
int runCommand(const CommandLine& line, QIODevice& standardOutput, QIODevice& standardError);

// Reads the arguments (without the program name) and runs their command; a wrong command line
// gets its one line on standardError and ExitWrongArguments.
int runCommandLine(const QStringList& arguments, QIODevice& standardOutput,
                   QIODevice& standardError);

// runCommand on the process's standard output and standard error.
int runCommandOnStandardStreams(const CommandLine& line);

} // namespace crosmel
