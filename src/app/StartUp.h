#pragma once

#include "base/Result.h"

#include <memory>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace crosmel {

// The five lines of the material type file that the program writes when it has none.
QByteArray DefaultTypeFileBytes();

// The first of the candidate folders that holds the material type file or in which the
// default file can be written; an existing file is left untouched. The fault says why no
// folder could be used.
Result<QString> PrepareProgramFolder(const QStringList& candidates);

class Dialogs;
class frmMain;
class SettingsStore;
struct Session;

// Opens the route or layout file named after the program name in the arguments, as Open
// would; a relative name is taken from the current folder. Without a name nothing happens.
void OpenCommandLineDocument(frmMain& window, const QStringList& arguments);

// Gives the application object the names under which the settings store and the per-user
// data folder are found.
void NameProgram();

// The program's own folder: the one CROSMEL_PROGRAM_FOLDER names, or else the folder of the
// program file, or else the per-user data folder, prepared as above. Needs the application
// object, named.
Result<QString> PrepareProgramFolder();

// The exit status of a start that finds no folder for the material type file.
inline constexpr int NoProgramFolderStatus = 1;

// What the windowed start-up made: the shown main window, or none and the exit status.
struct StartedWindows {
    std::unique_ptr<frmMain> mainWindow;
    int exitStatus = 0;
};

// The windowed start-up, in its order: the program folder from the candidates (without one,
// a fatal message and no window), the splash shown, the main window created and loaded, the
// splash closed, the main window shown.
StartedWindows StartWindows(Session& session, Dialogs& dialogs, SettingsStore& settings,
                            const QStringList& folderCandidates);

// Nothing when every argument is a name that the system's character encoding can read and
// give back unchanged; else the fault naming the first one that is not.
Outcome CheckArgumentNames(const std::vector<QByteArray>& arguments);

// The program's entry point. With batch arguments it simulates without any window (and
// without a display); otherwise it prepares the program-wide state, shows the main window
// and runs the event loop.
int RunProgram(int argc, char* argv[]);

} // namespace crosmel
