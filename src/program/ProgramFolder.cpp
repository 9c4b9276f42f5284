#include "program/ProgramFolder.h"

#include "base/TextFile.h"
#include "base/WholeFile.h"
#include "program/ProgramNames.h"
#include "simulation/MaterialTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace crosmel {

namespace {

// Writes the default type file into the folder; the fault when that is not possible.
Outcome writeDefaultTypeFile(const QString& folder) {
    if (!QDir().mkpath(folder))
        return SaveFault(TypeFilePath(folder), QStringLiteral("the folder %1 cannot be created")
                                                   .arg(QDir::toNativeSeparators(folder)));
    return WriteWholeFile(TypeFilePath(folder), DefaultTypeFileBytes());
}

} // namespace

QByteArray DefaultTypeFileBytes() {
    // The default lines are plain ASCII.
    return std::get<QByteArray>(TextFileBytes(DefaultTypeFileLines()));
}

Result<QString> PrepareProgramFolder(const QStringList& candidates) {
    QStringList failures;
    for (const QString& folder : candidates) {
        if (folder.isEmpty())
            continue;
        if (QFileInfo(TypeFilePath(folder)).isFile())
            return folder;
        const Outcome written = writeDefaultTypeFile(folder);
        if (const Fault* fault = std::get_if<Fault>(&written))
            failures << fault->text;
        else
            return folder;
    }
    return Fault{QStringLiteral("Crosmel cannot write its material type file %1. %2")
                     .arg(TypeFileName, failures.join(u' '))};
}

void NameProgram() {
    QCoreApplication::setOrganizationName(QStringLiteral("Crosmel"));
    QCoreApplication::setApplicationName(ProgramTitle);
}

QStringList ProgramFolderCandidates() {
    const QString chosen = qEnvironmentVariable("CROSMEL_PROGRAM_FOLDER");
    if (!chosen.isEmpty())
        return {chosen};
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (IsInstalledProgramFolder(programFolder))
        return {userFolder};
    return {programFolder, userFolder};
}

bool IsInstalledProgramFolder(const QString& folder) {
    return QDir(folder).dirName() == u"bin";
}

Result<QString> PrepareProgramFolder() {
    return PrepareProgramFolder(ProgramFolderCandidates());
}

} // namespace crosmel
