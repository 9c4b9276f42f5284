/*
 * Tests how a command line is read and how the two built programs answer one. The parser tests are
 * tables: a line is split at spaces and parsed, then either its command, option values and
 * operands are compared as a whole or its fault text is matched exactly. Further tests hold the
 * help text, the manual page and the shell completion against the option table, so an option
 * missing from one of them fails here. The last tests start both programs as child processes in a
 * controlled environment and check exit status, standard output and standard error.
 */
#include "program/CommandLine.h"

#include "program/ProgramStart.h"
#include "support/FaultText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace crosmel;

namespace {

// Runs of spaces count as one separator, so "" gives no arguments at all and "- " gives the single
// argument "-". An argument that itself holds a space or is empty cannot be written this way.
QStringList words(const char* line) {
    return QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

TEST(CommandLine, ReadsTheCommandItsOptionsAndItsOperands) {
    struct Case {
        const char* line;
        Command command;
        // Keyed by the long name, so -h is expected under --help. An option that takes no value is
        // present with an empty string, which keeps it distinct from an option that was not given.
        std::map<QString, QString> values;
        QStringList operands;
    };
    // Among the rules fixed here: only the first = parts a name from its value, so --cut=a=b gives
    // "a=b"; the word after an option may start with a dash, as in -5,3 or a lone -; a value
    // starting with two dashes is given through =; and after -- a word such as -odd.sim is an
    // operand.
    const Case cases[] = {
        {"", Command::Window, {}, {}},
        {"nmos.sim", Command::Window, {}, {"nmos.sim"}},
        {"-platform offscreen nmos.sim",
         Command::Window,
         {{"-platform", "offscreen"}},
         {"nmos.sim"}},
        {"-- -odd.sim", Command::Window, {}, {"-odd.sim"}},
        {"- ", Command::Window, {}, {"-"}},
        {"--simulate a.sim --cut 0,300",
         Command::Simulate,
         {{"--simulate", "a.sim"}, {"--cut", "0,300"}},
         {}},
        {"--cut=0,300 --simulate=a.sim --vertical",
         Command::Simulate,
         {{"--simulate", "a.sim"}, {"--cut", "0,300"}, {"--vertical", ""}},
         {}},
        {"--simulate a.sim --cut -5,3 --json -",
         Command::Simulate,
         {{"--simulate", "a.sim"}, {"--cut", "-5,3"}, {"--json", "-"}},
         {}},
        {"--simulate=--odd.sim --cut 1,2",
         Command::Simulate,
         {{"--simulate", "--odd.sim"}, {"--cut", "1,2"}},
         {}},
        {"--cut=a=b --simulate a.sim",
         Command::Simulate,
         {{"--simulate", "a.sim"}, {"--cut", "a=b"}},
         {}},
        {"--convert a.top b.gds", Command::Convert, {{"--convert", "a.top"}}, {"b.gds"}},
        {"--convert a.top -- -b.gds", Command::Convert, {{"--convert", "a.top"}}, {"-b.gds"}},
        {"-h", Command::Help, {{"--help", ""}}, {}},
        {"--version", Command::Version, {{"--version", ""}}, {}},
        // Asked for help, the user gets it, whatever else the line holds.
        {"--cut 1,2 --help a.sim b.sim",
         Command::Help,
         {{"--cut", "1,2"}, {"--help", ""}},
         {"a.sim", "b.sim"}},
        {"--version --simulate a.sim",
         Command::Version,
         {{"--version", ""}, {"--simulate", "a.sim"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Result<CommandLine> read = parseCommandLine(words(c.line));
        // An empty fault text means the parse succeeded. This has to be an ASSERT, because
        // std::get below throws when the result holds a fault instead of a line.
        ASSERT_EQ(FaultText(read), QString());
        const CommandLine& line = std::get<CommandLine>(read);
        EXPECT_EQ(line.command, c.command);
        // The whole map is compared, so an option recorded without having been given fails as well
        // as a missing one.
        EXPECT_EQ(line.values, c.values);
        EXPECT_EQ(line.operands, c.operands);
    }
}

TEST(CommandLine, RefusesAWrongArgumentByName) {
    struct Case {
        const char* line;
        const char* fault;
    };
    // A near miss gets a suggestion, whether by swapped letters (--simualte), a shortened name
    // (--sim), a single dash or a capital. With nothing close, as for --frobnicate, the fault ends
    // after the name. Repeats are counted by option and not by spelling, so --help -h is a repeat,
    // and an empty value after = counts as no value.
    const Case cases[] = {
        {"--simualte a.sim --cut 1,2", "unknown option --simualte; did you mean --simulate?"},
        {"--frobnicate", "unknown option --frobnicate"},
        {"--sim a.sim", "unknown option --sim; did you mean --simulate?"},
        {"--vertcal", "unknown option --vertcal; did you mean --vertical?"},
        {"-simulate a.sim", "unknown option -simulate; did you mean --simulate?"},
        {"--Help", "unknown option --Help; did you mean --help?"},
        {"-x", "unknown option -x"},
        {"--cuts=1,2", "unknown option --cuts; did you mean --cut?"},
        {"-odd.sim", "unknown option -odd.sim"},
        {"--simulate a.sim --cut 1,2 --cut 3,4", "--cut is given more than once"},
        {"--help -h", "--help is given more than once"},
        {"--simulate a.sim --vertical --vertical --cut 1,2", "--vertical is given more than once"},
        {"--simulate a.sim --cut", "--cut needs a value"},
        {"--simulate a.sim --cut=", "--cut needs a value"},
        {"--simulate --cut 1,2", "--simulate needs a value"},
        {"--simulate a.sim --cut 1,2 --vertical=yes", "--vertical takes no value"},
        {"--version=2", "--version takes no value"},
        {"nmos.sim --cut 0,300", "--cut needs --simulate ROUTE"},
        {"--convert a.top b.gds --until 3", "--until needs --simulate ROUTE"},
        {"--simulate a.sim --convert a.top b.gds",
         "--simulate and --convert cannot be used together"},
        {"a.sim b.sim", "the window opens one FILE, not 2: a.sim b.sim"},
        {"--simulate a.sim --cut 1,2 extra",
         "--simulate takes no file besides its options, not extra"},
        {"--convert a.top", "--convert takes IN and OUT and nothing else"},
        {"--convert a.top b.gds c.gds", "--convert takes IN and OUT and nothing else"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A line that parses gives an empty text here, and no expected fault is empty, so wrongly
        // accepting a line fails too.
        EXPECT_EQ(FaultText(parseCommandLine(words(c.line))), QString::fromLatin1(c.fault));
    }
}

TEST(CommandLine, TheHelpNamesEveryOptionOfTheTableInLinesOfAtMost79Characters) {
    const QString usage = commandLineUsage();
    for (const CommandOption& option : commandOptions()) {
        SCOPED_TRACE(option.name.toStdString());
        // An option with a value must be shown together with its placeholder. The two spaces or
        // the comma before it tie the match to an entry: --help is found through ", --help" in
        // "-h, --help".
        const QString named =
            option.value.isEmpty() ? option.name : option.name + u' ' + option.value;
        EXPECT_TRUE(usage.contains(QStringLiteral("  ") + named) ||
                    usage.contains(QStringLiteral(", ") + named));
        EXPECT_FALSE(option.help.isEmpty());
    }
    for (const QString& line : usage.split(u'\n')) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_LE(line.size(), 79);
    }
    EXPECT_TRUE(usage.contains(QStringLiteral("-h, --help")));
}

TEST(CommandLine, TheManualPageAndTheCompletionKnowEveryOption) {
    // Gives an empty string when the file cannot be opened, which the ASSERT below turns into one
    // clear failure instead of one for each option.
    const auto read = [](const char* path) {
        QFile file(QStringLiteral(CROSMEL_SOURCE "/") + QString::fromLatin1(path));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString manual = read("crosmel.1");
    const QString completion = read("data/crosmel.bash-completion");
    ASSERT_FALSE(manual.isEmpty() || completion.isEmpty());
    for (const CommandOption& option : commandOptions()) {
        SCOPED_TRACE(option.name.toStdString());
        // The page writes a dash as \- and names every option as a tagged paragraph.
        QString roff = option.name;
        // The C++ literal is one backslash and a dash, so --cut is searched for as \-\-cut.
        roff.replace(u'-', QStringLiteral("\\-"));
        EXPECT_TRUE(manual.contains(QStringLiteral(".B ") + roff) ||
                    manual.contains(QStringLiteral(".BI ") + roff) ||
                    manual.contains(QStringLiteral(".BR ") + roff));
        // The name must be bounded on both sides: for --cut, the text " --cut=" matches but "
        // --cuts" does not. Escaping keeps the characters of the name literal in the pattern.
        EXPECT_TRUE(completion.contains(QRegularExpression(QStringLiteral("[ ']") +
                                                           QRegularExpression::escape(option.name) +
                                                           QStringLiteral("[= \n|)]"))));
    }
}

TEST(CommandLine, TheWindowProgramIsLookedForInTheProgramsFolderThenBesideTheProgram) {
    // The order is part of the result: for a program in /usr/bin, the lib folder next to bin comes
    // first and the program's own folder second.
    EXPECT_EQ(windowProgramCandidates(QStringLiteral("/usr/bin")),
              (QStringList{QStringLiteral("/usr/lib/crosmel/crosmel-window"),
                           QStringLiteral("/usr/bin/crosmel-window")}));
    EXPECT_EQ(windowProgramCandidates(QStringLiteral("/home/student/crosmel/build/src")).last(),
              QStringLiteral("/home/student/crosmel/build/src/crosmel-window"));
}

namespace {

struct Finished {
    // The default is no status the tests expect, so a run that never ended also fails the caller's
    // check of 0 or 1.
    int status = -1;
    QByteArray standardOutput;
    QString standardError;
};

// Runs a program with the arguments and a display the toolkit can use without a screen, so
// that a window, if one were opened, would keep the program running.
Finished run(const char* program, const QStringList& arguments, bool display = true) {
    // Declared before the process, the folder is destroyed after it, so it lasts as long as the
    // child may use it.
    TempFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CROSMEL_PROGRAM_FOLDER"), folder.path());
    // The tester's own session may set any of these. All are removed first, so that with display
    // false the child really has none, and otherwise just the offscreen platform.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (display)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromLatin1(program), arguments);
    // An open window would run until someone closed it, so a program still running after 20
    // seconds is a failure. The second wait lets the killed child end before its QProcess is
    // destroyed. The failure is added without leaving the function, since the fatal macros cannot
    // be used in a function that returns a value.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program << " did not end: it opened the window";
        return {};
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Both programs get the same arguments and must give the same answers, whichever of them a user
// starts.
const char* const Programs[] = {CROSMEL_EXECUTABLE, CROSMEL_WINDOW_EXECUTABLE};

} // namespace

TEST(CommandLineProgram, AWrongArgumentIsOneLineAndStatusOneWithoutAWindow) {
    struct Case {
        QStringList arguments;
        const char* fault;
    };
    const Case cases[] = {
        {{"--simualte", "examples/nmos.sim"},
         "unknown option --simualte; did you mean --simulate?"},
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"-odd.sim"}, "unknown option -odd.sim"},
        {{"--simulate", "a.sim", "--cut", "1,2", "--cut", "3,4"}, "--cut is given more than once"},
        {{"--convert", "a.top"}, "--convert takes IN and OUT and nothing else"},
        {{"a.sim", "b.sim"}, "the window opens one FILE, not 2: a.sim b.sim"},
    };
    for (const char* program : Programs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(program + (u' ' + c.arguments.join(u' ')).toStdString());
            const Finished finished = run(program, c.arguments);
            EXPECT_EQ(finished.status, 1);
            // The whole stream is compared, so a further line, such as a warning from the toolkit,
            // would fail the test.
            EXPECT_EQ(finished.standardError,
                      QStringLiteral("crosmel: %1 (see crosmel --help)\n").arg(c.fault));
            EXPECT_EQ(finished.standardOutput, QByteArray());
        }
    }
}

TEST(CommandLineProgram, HelpAndVersionNeedNoDisplay) {
    for (const char* program : Programs) {
        SCOPED_TRACE(program);
        const Finished version = run(program, {QStringLiteral("--version")}, false);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.standardOutput, QByteArray("crosmel " CROSMEL_VERSION "\n"));
        EXPECT_EQ(version.standardError, QString());
        for (const char* help : {"--help", "-h"}) {
            const Finished shown = run(program, {QString::fromLatin1(help)}, false);
            EXPECT_EQ(shown.status, 0);
            EXPECT_EQ(shown.standardOutput, commandLineUsage().toLocal8Bit());
        }
        // The counterpart of the runs above: with the same environment, a line that does ask for
        // the window fails for want of a display. That shows the environment has none, and that
        // help and version were answered without it.
        const Finished noDisplay = run(program, {QStringLiteral("nmos.sim")}, false);
        EXPECT_EQ(noDisplay.status, 1);
        EXPECT_TRUE(noDisplay.standardError.contains(QStringLiteral("the window needs a display")))
            << noDisplay.standardError.toStdString();
    }
}
