#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

namespace crosmel {

// The arguments after the program's name: the bytes as given, and the names that the system's
// character encoding reads in them.
struct CommandLineArguments {
    std::vector<QByteArray> bytes;
    QStringList names;
};
CommandLineArguments commandLineArguments(int argc, char* argv[]);

// Nothing when every argument is a name that the system's character encoding can read and
// give back unchanged; else the fault naming the first one that is not.
Outcome checkArgumentNames(const std::vector<QByteArray>& arguments);

// Succeeds when the window can be tried; else the fault saying why it cannot be shown: on a
// system whose windows need a display server, no display is named (neither DISPLAY nor
// WAYLAND_DISPLAY) and no other platform is chosen (neither QT_QPA_PLATFORM nor -platform among
// the arguments). The exit status for the fault is ExitWrongArguments.
Outcome checkDisplay(const QProcessEnvironment& environment, const QStringList& arguments);

// The file name of the window program, which the program file starts for the window.
inline constexpr char WindowProgramName[] = "crosmel-window";

// Where the window program may be for the program file in programFolder: in the installed
// tree's folder of the program's own executables, or else beside it (as in a build).
QStringList windowProgramCandidates(const QString& programFolder);

// The entry point of the program file. A wrong command line gets one line and status 1; the
// help, the version, a simulation and a conversion run without any window (and without a
// display), never loading the window libraries; a command line for the window is handed whole
// to the window program.
int startProgram(int argc, char* argv[]);

} // namespace crosmel
