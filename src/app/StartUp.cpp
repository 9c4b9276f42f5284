/*
 * Carries the program from its command line to a running event loop. runProgram first settles what
 * needs no window, then creates the application object, the settings and the session, and hands
 * the last two to startWindows, which returns either a shown main window or an exit status. Events
 * delivered after that pass through deliverWithinMemory, which turns a failed allocation into a
 * message. The order matters: the display is checked before the application object exists, and
 * messages wait until it does.
 */
#include "app/StartUp.h"

#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/Session.h"
#include "program/CommandLine.h"
#include "program/ProgramFolder.h"
#include "program/ProgramNames.h"
#include "program/ProgramStart.h"
#include "program/RunCommand.h"
#include "program/StringTable.h"
#include "ui/QtDialogs.h"
#include "ui/SettingsStore.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QFileInfo>

namespace crosmel {

void openCommandLineDocument(frmMain& window, const QStringList& arguments) {
    // Element 0 is the program itself, so a document is named only from two elements on. Names
    // after the first are ignored: {program, a, b} opens a.
    if (arguments.size() > 1)
        window.OpenDocument(QFileInfo(arguments.at(1)).absoluteFilePath());
}

StartedWindows startWindows(Session& session, Dialogs& dialogs, SettingsStore& settings,
                            const QStringList& folderCandidates) {
    const Result<QString> folder = prepareProgramFolder(folderCandidates);
    if (const Fault* fault = std::get_if<Fault>(&folder)) {
        dialogs.message(fault->text, ProgramTitle, MessageIcon::Stop, MessageButtons::Ok);
        // The null window is what runProgram tests; the status beside it becomes the exit status
        // of the process.
        return {nullptr, NoProgramFolderStatus};
    }
    session.AppFolder = std::get<QString>(folder);

    auto splash = std::make_unique<frmSplash>();
    splash->show();
    // The event loop is not running yet. Without this call the splash might stay unpainted while
    // the main window is built and loaded on the same thread.
    QApplication::processEvents();
    auto mainWindow = std::make_unique<frmMain>(session, dialogs, settings);
    mainWindow->Form_Load();
    splash.reset();
    mainWindow->show();
    return {std::move(mainWindow), 0};
}

bool deliverWithinMemory(const std::function<bool()>& deliver, Dialogs& dialogs) {
    // Only std::bad_alloc is caught; other exceptions go on to the caller.
    try {
        return deliver();
    } catch (const std::bad_alloc&) {
        dialogs.message(OutOfMemoryText, ProgramTitle, MessageIcon::Stop, MessageButtons::Ok);
        return false;
    }
}

namespace {

// Every event of the window goes through deliverWithinMemory.
class ProgramApplication final : public QApplication {
public:
    // QApplication keeps the reference to argc, so it has to outlive the application; runProgram
    // passes its own parameter, which lasts until exec has returned.
    ProgramApplication(int& argc, char** argv, Dialogs& dialogs)
        : QApplication(argc, argv), dialogs_(dialogs) {}

    // Qt hands events to their receivers through this virtual function, so one override covers the
    // handlers and the slots they call. A modal dialog's nested loop comes through here again, and
    // the innermost call catches the failure.
    bool notify(QObject* receiver, QEvent* event) override {
        return deliverWithinMemory([&] { return QApplication::notify(receiver, event); }, dialogs_);
    }

private:
    Dialogs& dialogs_;
};

} // namespace

int runProgram(int argc, char* argv[]) {
    const auto [raw, arguments] = commandLineArguments(argc, argv);
    // The window program reads the command line as the program file does, so that the help,
    // the version and a wrong option need no display here either.
    const Result<CommandLine> parsed = parseCommandLine(arguments);
    if (const Fault* wrong = std::get_if<Fault>(&parsed)) {
        std::fputs(qPrintable(wrongArgumentsLine(*wrong) + u'\n'), stderr);
        return ExitWrongArguments;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (line.command != Command::Window)
        return runCommandOnStandardStreams(line);
    // This has to come before the application object, because Qt ends the process itself when it
    // cannot connect to a display.
    const Outcome display = checkDisplay(QProcessEnvironment::systemEnvironment(), arguments);
    if (const Fault* missing = std::get_if<Fault>(&display)) {
        std::fputs(qPrintable(QStringLiteral("crosmel: ") + missing->text + u'\n'), stderr);
        return ExitWrongArguments;
    }
    // The result is only kept here, as a message box needs the application object. It is shown
    // once the main window is up.
    const Outcome names = checkArgumentNames(raw);
    const Fault* unreadable = std::get_if<Fault>(&names);
    QtDialogs dialogs;
    ProgramApplication application(argc, argv, dialogs);
    nameProgram();
    // The window system ties the window to the menu entry crosmel.desktop by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("crosmel"));

    QtSettingsStore settings;
    // A new session starts with the coefficient 0.5, an undo stack holding its base event and
    // an empty area buffer.
    Session session;

    // Declared after the session, settings, application and dialogs, so the window is destroyed
    // before the objects it was built with.
    const StartedWindows started =
        startWindows(session, dialogs, settings, programFolderCandidates());
    if (!started.mainWindow)
        return started.exitStatus;
    // An unreadable argument means that no document is opened, but the program still runs.
    // Otherwise the program path is put in front of the operands, because openCommandLineDocument
    // looks for the file at index 1.
    if (unreadable)
        dialogs.message(unreadable->text, ProgramTitle, MessageIcon::Exclamation,
                        MessageButtons::Ok);
    else
        openCommandLineDocument(*started.mainWindow,
                                QStringList{QCoreApplication::applicationFilePath()} +
                                    line.operands);
    return application.exec();
}

} // namespace crosmel
