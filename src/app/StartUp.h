#pragma once

#include <functional>
#include <memory>
#include <QString>
#include <QStringList>

namespace crosmel {

class Dialogs;
class frmMain;
class SettingsStore;
struct Session;

// Opens the route or layout file named after the program name in the arguments, as Open
// would; a relative name is taken from the current folder. Without a name nothing happens.
void openCommandLineDocument(frmMain& window, const QStringList& arguments);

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
StartedWindows startWindows(Session& session, Dialogs& dialogs, SettingsStore& settings,
                            const QStringList& folderCandidates);

// Delivers one event: the result of deliver, or false after telling the user when it ran out
// of memory, so that the command is given up and the program goes on with its documents.
bool deliverWithinMemory(const std::function<bool()>& deliver, Dialogs& dialogs);

// The window program's entry point: prepares the program-wide state, shows the main window
// and runs the event loop.
int runProgram(int argc, char* argv[]);

} // namespace crosmel
