/*
 * Sends a start of the program down one of two paths: a command without a window runs in this
 * process, while a command line for the window replaces the process with the window program.
 * Arguments are kept both as raw bytes and as decoded names, because the bytes are needed to tell
 * whether decoding lost anything. Faults on either path become one message on stderr and an exit
 * status.
 */
#include "program/ProgramStart.h"

#include "base/ShownText.h"
#include "program/BuildSettings.h"
#include "program/CommandLine.h"
#include "program/ProgramFolder.h"
#include "program/RunCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <vector>

namespace crosmel {

// Starts at 1 to leave out the program's name; bytes and names stay in step, index by index.
CommandLineArguments commandLineArguments(int argc, char* argv[]) {
    CommandLineArguments read;
    for (int i = 1; i < argc; ++i) {
        read.bytes.emplace_back(argv[i]);
        read.names.append(QFile::decodeName(read.bytes.back()));
    }
    return read;
}

Outcome checkArgumentNames(const std::vector<QByteArray>& arguments) {
    for (const QByteArray& argument : arguments) {
        // Decoding replaces what it cannot read, so encoding again gives other bytes. In UTF-8 a
        // lone byte FF becomes U+FFFD, which encodes as EF BF BD and differs from the argument.
        if (QFile::encodeName(QFile::decodeName(argument)) != argument)
            return Fault{QStringLiteral("The name %1 cannot be read: it is not written in the "
                                        "system's character encoding.")
                             .arg(shownText(QFile::decodeName(argument)))};
    }
    return std::monostate{};
}

Outcome checkDisplay(const QProcessEnvironment& environment, const QStringList& arguments) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // One variable that is not empty is enough; one set to an empty string counts as not set.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!environment.value(QString::fromLatin1(variable)).isEmpty())
            return std::monostate{};
    }
    if (arguments.contains(QStringLiteral("-platform")))
        return std::monostate{};
    return Fault{QStringLiteral(
        "the window needs a display, and none is set (DISPLAY and WAYLAND_DISPLAY are empty).\n"
        "Without a display, --simulate ROUTE --cut X,Y runs a simulation and writes its results "
        "(see crosmel --help).")};
#else
    Q_UNUSED(environment);
    Q_UNUSED(arguments);
    return std::monostate{};
#endif
}

// The order matters to startProgram: it takes the first candidate that is a file and falls back on
// the last.
QStringList windowProgramCandidates(const QString& programFolder) {
    const QString name = QLatin1StringView(WindowProgramName);
    return {QDir::cleanPath(programFolder + u'/' +
                            QLatin1StringView(CROSMEL_WINDOW_FOLDER_FROM_PROGRAM) + u'/' + name),
            programFolder + u'/' + name};
}

int startProgram(int argc, char* argv[]) {
    const auto [raw, arguments] = commandLineArguments(argc, argv);
    // The command line as given; the application object may take options out of argv.
    std::vector<char*> commandLine(argv, argv + argc);
    // execv reads the argument list up to a null pointer.
    commandLine.push_back(nullptr);
    QCoreApplication application(argc, argv);
    const Result<CommandLine> parsed = parseCommandLine(arguments);
    if (const Fault* wrong = std::get_if<Fault>(&parsed)) {
        std::fputs(qPrintable(wrongArgumentsLine(*wrong) + u'\n'), stderr);
        return ExitWrongArguments;
    }
    const CommandLine& line = std::get<CommandLine>(parsed);
    if (line.command != Command::Window) {
        // The names come before the command runs, because the settings store and the per-user data
        // folder are found under them.
        nameProgram();
        // The raw bytes are checked, not the parsed names, in which a loss can no longer be seen.
        const Outcome names = checkArgumentNames(raw);
        if (const Fault* unreadable = std::get_if<Fault>(&names)) {
            std::fputs(qPrintable(QStringLiteral("crosmel: ") + unreadable->text + u'\n'), stderr);
            return ExitFileFault;
        }
        return runCommandOnStandardStreams(line);
    }
    // Said here, before the window program's toolkit would abort without a display.
    const Outcome display = checkDisplay(QProcessEnvironment::systemEnvironment(), arguments);
    if (const Fault* missing = std::get_if<Fault>(&display)) {
        std::fputs(qPrintable(QStringLiteral("crosmel: ") + missing->text + u'\n'), stderr);
        return ExitWrongArguments;
    }
    // The window program takes this process over, with the same arguments and the program's
    // own name, which the window system reads as the window's class.
    const QStringList candidates = windowProgramCandidates(QCoreApplication::applicationDirPath());
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [](const QString& path) { return QFileInfo(path).isFile(); });
    // When neither candidate is a file, the last is tried all the same, so that the message below
    // has a path and a system error to show.
    const QByteArray windowProgram =
        QFile::encodeName(found == candidates.end() ? candidates.back() : *found);
    // On success execv does not return, so the lines after it run only when the start failed, with
    // the reason in errno.
    execv(windowProgram.constData(), commandLine.data());
    std::fprintf(stderr, "crosmel: the window program %s cannot be started: %s.\n",
                 windowProgram.constData(), std::strerror(errno));
    return ExitFileFault;
}

} // namespace crosmel
