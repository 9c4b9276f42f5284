/*
 * Reads the program's arguments against one static option table and makes the --help text from
 * that same table. parseCommandLine first collects option values and operands, then has
 * chosenCommand find the command among the options that start one, and after that refuses options
 * of another command and operands that do not fit. The order matters, because an option may stand
 * before the one that starts its command. The first thing wrong ends the reading and comes back as
 * a Fault, with nothing printed here. The help sections walk the table in its row order, so a new
 * row shows up in them without further work.
 */
#include "program/CommandLine.h"

#include "base/ShownText.h"
#include "program/BuildSettings.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace crosmel {

namespace {

QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// The braces fill CommandOption by position, in the order of its fields, which is not the order of
// the parameters here. Name, short name and value are all texts, so a swap of two fields in the
// struct would still compile and mix them up.
CommandOption option(const char* name, const char* value, std::optional<Command> command,
                     const char* help, bool starts = false, const char* shortName = "") {
    return {text(name), text(shortName), text(value), command, starts, text(help)};
}

// Built at the first call and never changed afterwards, so the pointers, references and spans
// handed out from it stay valid. Row order is visible: it is the order in --help, and it decides
// which of several misplaced options is reported.
const std::vector<CommandOption>& optionTable() {
    static const std::vector<CommandOption> table = {
        option("--simulate", "ROUTE", Command::Simulate,
               "simulate without a window: a route (.sim) or layout (.top) file; both files of "
               "its base name are read",
               true),
        option("--cut", "X,Y", Command::Simulate,
               "the cut point in layout units, written with \".\"; the cut runs to the right "
               "from it, or downwards with --vertical (needed)"),
        option("--vertical", "", Command::Simulate, "cut downwards instead of to the right"),
        option("--until", "N", Command::Simulate,
               "execute only the first N route lines (a whole number, 0 or more)"),
        option("--coefficient", "C", Command::Simulate,
               "the under-go coefficient of the mask edges, above 0 (default 0.5)"),
        option("--types", "FILE", Command::Simulate,
               "the material type file (default: the one the program uses)"),
        option("--skip-missing-masks", "", Command::Simulate,
               "skip a MASK step whose mask the layout lacks, with a warning, instead of "
               "stopping"),
        option("--json", "OUT", Command::Simulate,
               "write the structure as JSON to OUT (- for the standard output)"),
        option("--png", "OUT", Command::Simulate,
               "write the cross-section picture as PNG, or as SVG to a name ending in .svg (- "
               "for the standard output)"),
        option("--svg", "OUT", Command::Simulate,
               "write the cross-section picture as SVG, or as PNG to a name ending in .png (- "
               "for the standard output)"),
        option("--compare", "REFERENCE", Command::Simulate,
               "compare the structure column by column with that of REFERENCE: a route (.sim or "
               ".top), run at the same cut, or a structure written by --json (.json), whose cut "
               "is taken when --cut is left out; exit status 4 when some columns differ"),
        option("--tolerance", "T", Command::Simulate,
               "the largest difference of two thicknesses that still match, with --compare "
               "(default 0.001)"),
        option("--legend", "", Command::Simulate,
               "add to the picture a legend of the materials it shows, colour and name"),
        option("--title", "TEXT", Command::Simulate,
               "the title above the picture (default with --legend, --axes, --height or --width: "
               "the route file and the cut)"),
        option("--axes", "", Command::Simulate,
               "add to the picture its axes, depth and position along the cut, with a scale bar"),
        option("--height", "PX", Command::Simulate,
               "make the picture PX pixels high, the structure scaled down to fit, so that "
               "every step of a series has the same size"),
        option("--width", "PX", Command::Simulate,
               "make the picture PX pixels wide, the 600 columns spread over what the legend "
               "and axes leave"),
        option("--animate", "OUT", Command::Simulate,
               "write an animated PNG of the steps, from before the first to the last, one "
               "frame each with a legend and the step in its title, all of one size"),
        option("--frame-ms", "MS", Command::Simulate,
               "how long the animation shows each frame, in milliseconds (default 700)"),
        option("--convert", "IN", Command::Convert,
               "convert without a window: IN and the operand OUT are a layout file (.top) and a "
               "GDSII file (.gds), either way round; an export also writes the layer-properties "
               "file OUT.lyp beside OUT.gds, an import also reads a gzip-compressed GDSII file "
               "(.gds.gz)",
               true),
        option("--fit", "", Command::Convert,
               "move the imported cell so that it starts at 0,0 and take the smallest layout "
               "unit at which it fits in the layout plane"),
        option("--unit", "NM", Command::Convert,
               "nanometres per layout unit of the import: 1 (default), 10, 100 or 1000; with "
               "--fit, the smallest that is taken"),
        option("--cell", "NAME", Command::Convert,
               "the cell to import (default: the largest cell that no other cell places)"),
        option("--layers", "FILE", Command::Convert,
               "a KLayout layer-properties file (.lyp) naming and colouring the imported masks"),
        option("--help", "", Command::Help, "show this help and exit", true, "-h"),
        option("--version", "", Command::Version, "show the version and exit", true),
        option("-platform", "NAME", std::nullopt,
               "the window system the window uses (passed on to the toolkit)"),
        option("-style", "NAME", std::nullopt, "the look of the window (passed on to the toolkit)"),
    };
    return table;
}

// The row whose long or short name is exactly this text, case included, or null. Empty short names
// are passed over; otherwise an empty name would match the first row without one.
const CommandOption* findOption(const QString& name) {
    for (const CommandOption& known : optionTable()) {
        if (known.name == name || (!known.shortName.isEmpty() && known.shortName == name))
            return &known;
    }
    return nullptr;
}

// The command must have a row with starts set. Command::Window has none, and asking for it would
// run into Q_UNREACHABLE, which is undefined behaviour in a release build. For the same reason a
// row that names a command in the table needs a starting row for that command.
const CommandOption& startingOption(Command command) {
    for (const CommandOption& known : optionTable()) {
        if (known.starts && known.command == command)
            return known;
    }
    Q_UNREACHABLE();
}

// Edits that turn one name into the other, a swap of neighbours counting as one edit. Three rows
// of the table are kept: the one being filled and the two a swap looks back to.
qsizetype editDistance(QStringView a, QStringView b) {
    // At the start of round i, last[j] holds the edits between the first i - 1 characters of a and
    // the first j of b, and beforeLast the same for i - 2.
    std::vector<qsizetype> beforeLast(b.size() + 1);
    std::vector<qsizetype> last(b.size() + 1);
    std::vector<qsizetype> row(b.size() + 1);
    // Row 0: from an empty text, the first j characters of b take j insertions. With an empty a
    // the loop below does not run and this row gives the result.
    for (qsizetype j = 0; j <= b.size(); ++j)
        last[j] = j;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // Column 0: dropping all i characters of a.
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype change = a[i - 1] == b[j - 1] ? 0 : 1;
            // The cheapest of dropping a's character, adding b's, or going on diagonally, which is
            // free when the two are equal.
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
            // A swap goes back two rows and two columns, which is why beforeLast is kept. For
            // "--ctu" against "--cut", at i = 5 and j = 5 the crossed characters agree, so the
            // cell becomes beforeLast[3] + 1 = 1 where plain changes would give 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                row[j] = std::min(row[j], beforeLast[j - 2] + 1);
        }
        // The two swaps turn the rows round without copying: last moves to beforeLast, the row
        // just filled becomes last, and the oldest row is free to be overwritten. The result is
        // therefore in last, not in row, when the loop ends.
        std::swap(beforeLast, last);
        std::swap(last, row);
    }
    return last[b.size()];
}

// The known option the user most likely meant: the one a name begins, or one a slip or two
// away; empty when none is that close.
QString nearestOption(const QString& name) {
    const CommandOption* begun = nullptr;
    int begunCount = 0;
    const CommandOption* nearest = nullptr;
    // One more than the largest distance accepted, as the test below is strict. Among equally near
    // names the strict test also keeps the one that comes first in the table.
    qsizetype nearestDistance = 3;
    for (const CommandOption& known : optionTable()) {
        // More than two characters are asked for because "--" alone begins nearly the whole table.
        if (name.size() > 2 && known.name.startsWith(name)) {
            begun = &known;
            ++begunCount;
        }
        // Names whose lengths differ by more than two are never that close; a long argument
        // then costs no table of edits.
        if (std::abs(name.size() - known.name.size()) > 2)
            continue;
        const qsizetype distance = editDistance(name, known.name);
        // The edits must be fewer than half the name's length, dashes counted, so a short name is
        // not matched to something unrelated: "--he" is two edits from "--help", but 2 * 2 < 4
        // fails.
        if (distance < nearestDistance && 2 * distance < name.size()) {
            nearest = &known;
            nearestDistance = distance;
        }
    }
    // A beginning counts when a single option has it, and then goes before the nearest name.
    // "--simul" gives --simulate; "--ver" begins both --vertical and --version, so the distance
    // decides.
    if (begunCount == 1)
        return begun->name;
    return nearest ? nearest->name : QString();
}

QString unknownOptionText(const QString& name) {
    const QString nearest = nearestOption(name);
    if (nearest.isEmpty())
        return QStringLiteral("unknown option %1").arg(shownText(name));
    // Both texts go into one arg() call, which fills the markers in a single pass, so a "%2" in
    // the typed name is not taken for a marker.
    return QStringLiteral("unknown option %1; did you mean %2?").arg(shownText(name), nearest);
}

// The fault when the operands do not fit the command; nothing when they do.
std::optional<Fault> operandFault(const CommandLine& line) {
    const qsizetype count = line.operands.size();
    switch (line.command) {
    case Command::Window:
        // The count is filled in first, since digits cannot hold a marker; the user's text goes in
        // last, where a "%" in it does no harm.
        if (count > 1)
            return Fault{QStringLiteral("the window opens one FILE, not %1: %2")
                             .arg(count)
                             .arg(shownText(line.operands.join(u' ')))};
        return std::nullopt;
    case Command::Simulate:
        if (count > 0)
            return Fault{QStringLiteral("--simulate takes no file besides its options, not %1")
                             .arg(shownText(line.operands.join(u' ')))};
        return std::nullopt;
    // IN is the value of --convert and not an operand, so OUT alone is counted: "--convert a.top
    // b.gds" leaves the one operand b.gds.
    case Command::Convert:
        if (count != 1)
            return Fault{QStringLiteral("--convert takes IN and OUT and nothing else")};
        return std::nullopt;
    // parseCommandLine returns before this check for these two. They are listed so that the switch
    // names every Command and a compiler can warn when a new one is left out.
    case Command::Help:
    case Command::Version:
        return std::nullopt;
    }
    Q_UNREACHABLE();
}

// The command the options ask for, or the fault when they ask for two.
Result<Command> chosenCommand(const CommandLine& line) {
    // Looked for before the rest, so --help beside --simulate and --convert is no conflict, and
    // --help goes before --version.
    for (const Command first : {Command::Help, Command::Version}) {
        if (line.has(startingOption(first).name))
            return first;
    }
    std::optional<Command> chosen;
    for (const CommandOption& known : optionTable()) {
        if (!known.starts || !line.has(known.name))
            continue;
        // The two names come in table order, not as typed: "--convert a.top --simulate r.sim" is
        // told that --simulate and --convert cannot be used together.
        if (chosen)
            return Fault{QStringLiteral("%1 and %2 cannot be used together")
                             .arg(startingOption(*chosen).name, known.name)};
        chosen = known.command;
    }
    // With no starting option the window is opened, with or without a FILE.
    return chosen.value_or(Command::Window);
}

} // namespace

std::span<const CommandOption> commandOptions() {
    return optionTable();
}

// An option left out and a switch both give an empty text here; has() tells them apart.
QString CommandLine::value(const QString& option) const {
    const auto found = values.find(option);
    return found == values.end() ? QString() : found->second;
}

// The list must not hold the program's own name: reading starts at index 0, and the name would be
// counted as an operand.
Result<CommandLine> parseCommandLine(const QStringList& arguments) {
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" is an operand, and so is everything after "--", a second "--" included.
        if (optionsEnded || argument == u"-" || !argument.startsWith(u'-')) {
            line.operands << argument;
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        // Only names with two dashes are split at "=", and at the first one: "--cut=0,300" has it
        // at 5, giving the name "--cut" and the value "0,300", and "--title=a=b" keeps "a=b". An
        // argument with one dash is looked up whole.
        const qsizetype equals = argument.startsWith(u"--") ? argument.indexOf(u'=') : -1;
        const QString name = equals < 0 ? argument : argument.left(equals);
        const CommandOption* known = findOption(name);
        if (!known)
            return Fault{unknownOptionText(name)};
        // Values are kept under the long name, so "-h --help" is a repeat too.
        if (line.has(known->name))
            return Fault{QStringLiteral("%1 is given more than once").arg(known->name)};
        QString value;
        // The test is for the "=" itself, so "--fit=" is refused although nothing follows it.
        if (known->value.isEmpty()) {
            if (equals >= 0)
                return Fault{QStringLiteral("%1 takes no value").arg(known->name)};
        } else if (equals >= 0) {
            // Taken whatever it looks like, so this form can pass a value that begins with two
            // dashes: "--title=--x" gives "--x".
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(u"--")) {
            // A value may begin with one dash (a negative coordinate, "-" for the standard
            // output), but an option that follows is not taken for a missing value.
            value = arguments[++i];
        }
        // Catches a value left out as well as an empty one, as in "--cut=". After this, an option
        // in values that takes a value has a text that is not empty, and its readers need not test
        // for that.
        if (!known->value.isEmpty() && value.isEmpty())
            return Fault{QStringLiteral("%1 needs a value").arg(known->name)};
        line.values[known->name] = value;
    }

    const Result<Command> command = chosenCommand(line);
    if (const Fault* fault = std::get_if<Fault>(&command))
        return *fault;
    line.command = std::get<Command>(command);
    // The checks below are skipped for these two, so stray operands and options of other commands
    // do not keep the help from being shown.
    if (line.command == Command::Help || line.command == Command::Version)
        return line;
    for (const CommandOption& known : optionTable()) {
        // Options without a command, such as -style, fit everywhere, and starting options were
        // settled by chosenCommand. What is left must belong to the chosen command: "--fit"
        // without --convert gives "--fit needs --convert IN".
        if (!known.command || known.starts || !line.has(known.name) ||
            known.command == line.command)
            continue;
        const CommandOption& start = startingOption(*known.command);
        return Fault{QStringLiteral("%1 needs %2 %3").arg(known.name, start.name, start.value)};
    }
    if (const std::optional<Fault> fault = operandFault(line))
        return *fault;
    return line;
}

QString wrongArgumentsLine(const Fault& fault) {
    return QStringLiteral("crosmel: %1 (see crosmel --help)").arg(fault.text);
}

namespace {

// The words of text in lines of at most width characters, each after indent spaces; the first
// line goes after what is already written (written characters).
QString wrapped(const QString& text, qsizetype indent, qsizetype written, qsizetype width = 79) {
    QString result;
    // The characters on the current line so far. It is greater than indent once the line holds a
    // word, or when what was already written reaches past indent.
    qsizetype column = written;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. A word longer than the room left on a fresh line is
        // not cut but runs past width.
        if (column > indent && column + 1 + word.size() > width) {
            result += u'\n' + QString(indent, u' ');
            column = indent;
        } else if (column > indent) {
            result += u' ';
            ++column;
        } else {
            // First word of the text: pads from what is already written up to indent.
            result += QString(indent - column, u' ');
            column = indent;
        }
        result += word;
        column += word.size();
    }
    return result + u'\n';
}

// The table rows of one help section. Options without a command are listed under Command::Window
// and --version under Command::Help, so with the four calls in commandLineUsage each row appears
// once.
QString optionLines(Command command) {
    constexpr qsizetype HelpColumn = 26;
    QString lines;
    for (const CommandOption& known : optionTable()) {
        if (known.command != command && !(command == Command::Window && !known.command) &&
            !(command == Command::Help && known.command == Command::Version))
            continue;
        // Four blanks are as wide as "-h, ", which keeps the long names in one column.
        QString name = known.shortName.isEmpty() ? QStringLiteral("    ")
                                                 : known.shortName + QStringLiteral(", ");
        name = QStringLiteral("  ") + name + known.name;
        if (!known.value.isEmpty())
            name += u' ' + known.value;
        // At least two blanks must part the name from its help. "--cut X,Y" ends at column 15 and
        // is padded to 26; "--skip-missing-masks" ends at 26, so its help starts on the next line.
        if (name.size() + 2 > HelpColumn)
            lines += name + u'\n' + wrapped(known.help, HelpColumn, 0);
        else
            lines += name + wrapped(known.help, HelpColumn, name.size());
    }
    return lines;
}

} // namespace

// The synopsis is fixed text, unlike the option sections. A new command needs both a synopsis line
// and its own optionLines call here, or its options stay out of the help.
QString commandLineUsage() {
    return QStringLiteral("usage: crosmel [OPTION]... [FILE]\n"
                          "       crosmel --simulate ROUTE --cut X,Y [OPTION]...\n"
                          "       crosmel --convert IN OUT [OPTION]...\n"
                          "       crosmel --help | --version\n") +
           u'\n' +
           wrapped(QStringLiteral("Opens the window with FILE, a route (.sim) or layout (.top) "
                                  "file and the other file of its base name; or, without any "
                                  "window or display, simulates a route or converts a layout. "
                                  "An option's value may also follow it after \"=\" "
                                  "(--cut=0,300); \"--\" ends the options, so that a FILE "
                                  "beginning with \"-\" can follow it."),
                   0, 0) +
           QStringLiteral("\nWindow:\n") + optionLines(Command::Window) +
           QStringLiteral("\nSimulation:\n") + optionLines(Command::Simulate) +
           QStringLiteral("\nConversion:\n") + optionLines(Command::Convert) +
           QStringLiteral("\nOther:\n") + optionLines(Command::Help) +
           QStringLiteral("\nExit status:\n"
                          "  0  done\n"
                          "  1  wrong arguments, or no display for the window\n"
                          "  2  a file cannot be read, is not valid or cannot be written\n"
                          "  3  the simulation stopped at a step\n");
}

QString programVersionLine() {
    // Each arg() fills the lowest marker still left, so the calls must stay in the order major,
    // minor, revision.
    return QStringLiteral("crosmel %1.%2.%3")
        .arg(CROSMEL_VERSION_MAJOR)
        .arg(CROSMEL_VERSION_MINOR)
        .arg(CROSMEL_VERSION_REVISION);
}

} // namespace crosmel
