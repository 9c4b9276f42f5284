#include "app/StartUp.h"

#include "app/BatchSimulation.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/ProgramNames.h"
#include "app/Session.h"
#include "base/TextFile.h"
#include "base/WholeFile.h"
#include "simulation/MaterialTypes.h"
#include "ui/QtDialogs.h"
#include "ui/SettingsStore.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDir>
#include <QFile>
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

QStringList programFolderCandidates() {
    const QString chosen = qEnvironmentVariable("CROSMEL_PROGRAM_FOLDER");
    if (!chosen.isEmpty())
        return {chosen};
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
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

void OpenCommandLineDocument(frmMain& window, const QStringList& arguments) {
    if (arguments.size() > 1)
        window.OpenDocument(QFileInfo(arguments.at(1)).absoluteFilePath());
}

void NameProgram() {
    QCoreApplication::setOrganizationName(QStringLiteral("Crosmel"));
    QCoreApplication::setApplicationName(ProgramTitle);
}

Result<QString> PrepareProgramFolder() {
    return PrepareProgramFolder(programFolderCandidates());
}

StartedWindows StartWindows(Session& session, Dialogs& dialogs, SettingsStore& settings,
                            const QStringList& folderCandidates) {
    const Result<QString> folder = PrepareProgramFolder(folderCandidates);
    if (const Fault* fault = std::get_if<Fault>(&folder)) {
        dialogs.message(fault->text, ProgramTitle, MessageIcon::Stop, MessageButtons::Ok);
        return {nullptr, NoProgramFolderStatus};
    }
    session.AppFolder = std::get<QString>(folder);

    auto splash = std::make_unique<frmSplash>();
    splash->show();
    QApplication::processEvents();
    auto mainWindow = std::make_unique<frmMain>(session, dialogs, settings);
    mainWindow->Form_Load();
    splash.reset();
    mainWindow->show();
    return {std::move(mainWindow), 0};
}

Outcome CheckArgumentNames(const std::vector<QByteArray>& arguments) {
    for (const QByteArray& argument : arguments) {
        if (QFile::encodeName(QFile::decodeName(argument)) != argument)
            return Fault{QStringLiteral("The name %1 cannot be read: it is not written in the "
                                        "system's character encoding.")
                             .arg(QFile::decodeName(argument))};
    }
    return std::monostate{};
}

int RunProgram(int argc, char* argv[]) {
    std::vector<QByteArray> raw;
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        raw.emplace_back(argv[i]);
        arguments.append(QFile::decodeName(raw.back()));
    }
    const Outcome names = CheckArgumentNames(raw);
    const Fault* unreadable = std::get_if<Fault>(&names);
    if (IsBatchInvocation(arguments)) {
        // No window is made, so no display is needed.
        QCoreApplication application(argc, argv);
        NameProgram();
        if (unreadable) {
            std::fputs(qPrintable(QStringLiteral("crosmel: ") + unreadable->text + u'\n'), stderr);
            return BatchFileFault;
        }
        return RunBatchOnStandardStreams(arguments);
    }

    QApplication application(argc, argv);
    NameProgram();

    QtDialogs dialogs;
    QtSettingsStore settings;
    // A new session starts with the coefficient 0.5, an undo stack holding its base event and
    // an empty area buffer.
    Session session;

    const StartedWindows started =
        StartWindows(session, dialogs, settings, programFolderCandidates());
    if (!started.mainWindow)
        return started.exitStatus;
    if (unreadable)
        dialogs.message(unreadable->text, ProgramTitle, MessageIcon::Exclamation,
                        MessageButtons::Ok);
    else
        OpenCommandLineDocument(*started.mainWindow,
                                QStringList{QCoreApplication::applicationFilePath()} + arguments);
    return application.exec();
}

} // namespace crosmel
