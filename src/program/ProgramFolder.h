#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace crosmel {

// The five lines of the material type file that the program writes when it has none.
QByteArray defaultTypeFileBytes();

// The first of the candidate folders that holds the material type file or in which the
// default file can be written; an existing file is left untouched. The fault says why no
// folder could be used.
Result<QString> prepareProgramFolder(const QStringList& candidates);

// Gives the application object the names under which the settings store and the per-user
// data folder are found.
void nameProgram();

// Where the program's own folder may be: the one CROSMEL_PROGRAM_FOLDER names, or else the
// folder of the program file, then the per-user data folder. Needs the application object,
// named.
QStringList programFolderCandidates();

// True for the folder of an installed program (a "bin" folder such as /usr/bin, or the window
// program's folder such as /usr/lib/crosmel), which keeps no files of its own: the material type
// file then lives in the per-user data folder alone.
bool isInstalledProgramFolder(const QString& folder);

// The first of those prepared as above.
Result<QString> prepareProgramFolder();

} // namespace crosmel
