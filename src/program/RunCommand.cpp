/*
 * Dispatches a parsed command that needs no window to the code that carries it out, and turns what
 * happens into an exit status. The three entry points build on each other: runCommandLine parses
 * first, runCommandOnStandardStreams supplies the process's streams, and both end in runCommand,
 * the one place where running out of memory is caught.
 */
#include "program/RunCommand.h"

#include "program/BatchSimulation.h"
#include "program/ConvertFiles.h"
#include "program/StandardStreams.h"

#include <new>
#include <QFile>

namespace crosmel {

namespace {

int showText(const QString& text, QIODevice& standardOutput, QIODevice& standardError) {
    const QByteArray bytes = text.toLocal8Bit();
    // A short write counts as failed, so text cut off midway does not end with ExitDone.
    const Outcome written = writeAll(
        standardOutput, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); },
        StandardOutputName);
    if (const Fault* fault = std::get_if<Fault>(&written)) {
        writeLine(standardError, QStringLiteral("crosmel: ") + fault->text);
        return ExitFileFault;
    }
    return ExitDone;
}

int runSteps(const CommandLine& line, QIODevice& standardOutput, QIODevice& standardError) {
    // There is no default case: Window breaks out of the switch to the refusal below, as would a
    // command without a case.
    switch (line.command) {
    case Command::Help:
        return showText(commandLineUsage(), standardOutput, standardError);
    case Command::Version:
        return showText(programVersionLine() + u'\n', standardOutput, standardError);
    case Command::Simulate:
        return runSimulation(line, standardOutput, standardError);
    case Command::Convert:
        return runConvert(line, standardError);
    case Command::Window:
        break;
    }
    writeLine(standardError,
              wrongArgumentsLine(Fault{QStringLiteral("nothing to run without the window")}));
    return ExitWrongArguments;
}

} // namespace

int runCommand(const CommandLine& line, QIODevice& standardOutput, QIODevice& standardError) {
    try {
        return runSteps(line, standardOutput, standardError);
    } catch (const std::bad_alloc&) {
        // Whatever was being built is given up; the message needs little memory of its own.
        standardError.write("crosmel: the run needs more memory than the system can give\n");
        return ExitFileFault;
    }
}

int runCommandLine(const QStringList& arguments, QIODevice& standardOutput,
                   QIODevice& standardError) {
    const Result<CommandLine> line = parseCommandLine(arguments);
    if (const Fault* fault = std::get_if<Fault>(&line)) {
        writeLine(standardError, wrongArgumentsLine(*fault));
        return ExitWrongArguments;
    }
    return runCommand(std::get<CommandLine>(line), standardOutput, standardError);
}

int runCommandOnStandardStreams(const CommandLine& line) {
    QFile standardOutput;
    QFile standardError;
    // The QFile objects wrap the C streams that are already open. Standard error is unbuffered, so
    // a message does not wait in Qt's buffer; standard output is buffered and needs the flush in
    // writeAll.
    standardOutput.open(stdout, QIODevice::WriteOnly);
    standardError.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return runCommand(line, standardOutput, standardError);
}

} // namespace crosmel
