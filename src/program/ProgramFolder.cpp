#include "program/ProgramFolder.h"

#include "base/ShownText.h"
#include "base/TextFile.h"
#include "base/WholeFile.h"
#include "program/BuildSettings.h"
#include "program/ProgramNames.h"
#include "simulation/MaterialTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace crosmel {

namespace {

// How long a start waits for another start that is writing the default type file.
constexpr int OtherStartTimeoutMs = 5000;

// Writes the default type file into the folder; the fault when that is not possible.
Outcome writeDefaultTypeFile(const QString& folder) {
    if (!QDir().mkpath(folder))
        return saveFault(typeFilePath(folder),
                         QStringLiteral("the folder %1 cannot be created").arg(shownPath(folder)));
    return writeWholeFile(typeFilePath(folder), defaultTypeFileBytes());
}

} // namespace

QByteArray defaultTypeFileBytes() {
    // The default lines are plain ASCII.
    return std::get<QByteArray>(textFileBytes(defaultTypeFileLines()));
}

Result<QString> prepareProgramFolder(const QStringList& candidates) {
    QStringList failures;
    for (const QString& folder : candidates) {
        if (folder.isEmpty())
            continue;
        if (QFileInfo(typeFilePath(folder)).isFile())
            return folder;
        const Outcome written = writeDefaultTypeFile(folder);
        const Fault* fault = std::get_if<Fault>(&written);
        if (!fault)
            return folder;
        // Another copy of the program starting at the same time (a class's routes run side by
        // side, say) may be writing the same default file: once it has, the folder is ready.
        if (waitForSaveUnderWay(typeFilePath(folder), OtherStartTimeoutMs) &&
            QFileInfo(typeFilePath(folder)).isFile())
            return folder;
        failures << fault->text;
    }
    return Fault{QStringLiteral("Crosmel cannot write its material type file %1. %2")
                     .arg(TypeFileName, failures.join(u' '))};
}

void nameProgram() {
    QCoreApplication::setOrganizationName(QStringLiteral("Crosmel"));
    QCoreApplication::setApplicationName(ProgramTitle);
}

QStringList programFolderCandidates() {
    const QString chosen = qEnvironmentVariable("CROSMEL_PROGRAM_FOLDER");
    if (!chosen.isEmpty())
        return {chosen};
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (isInstalledProgramFolder(programFolder))
        return {userFolder};
    return {programFolder, userFolder};
}

bool isInstalledProgramFolder(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    return QDir(path).dirName() == u"bin" ||
           path.endsWith(u'/' + QLatin1StringView(CROSMEL_WINDOW_PROGRAM_DIR));
}

Result<QString> prepareProgramFolder() {
    return prepareProgramFolder(programFolderCandidates());
}

} // namespace crosmel
