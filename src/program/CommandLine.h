#pragma once

#include "base/Result.h"

#include <map>
#include <optional>
#include <QString>
#include <QStringList>
#include <span>

namespace crosmel {

// The exit statuses of every command the program file runs.
inline constexpr int ExitDone = 0;
inline constexpr int ExitWrongArguments = 1;
inline constexpr int ExitFileFault = 2; // a file cannot be read, is not valid or cannot be written
inline constexpr int ExitStopped = 3;   // a step stopped the simulation
inline constexpr int ExitDiffers = 4;   // some columns differ from the reference's

// What a command line asks for.
enum class Command { Window, Simulate, Convert, Help, Version };

// One option of the command line. Every option the program knows is a row of commandOptions():
// a new option is added there, with its help, and read by the command it belongs to.
struct CommandOption {
    QString name;      // "--cut"; the toolkit's options have one dash ("-platform")
    QString shortName; // "-h", or empty
    QString value;     // what the option takes ("X,Y"), empty for a switch
    // The command it asks for (starts) or belongs to; nothing for an option of every command.
    std::optional<Command> command;
    bool starts = false;
    QString help; // what it does, for --help
};
std::span<const CommandOption> commandOptions();

// A command line read against the option table: the command, the value of every option given
// (an empty text for a switch), and the other arguments in their order.
struct CommandLine {
    Command command = Command::Window;
    std::map<QString, QString> values;
    QStringList operands;

    bool has(const QString& option) const { return values.contains(option); }
    QString value(const QString& option) const;
};

// The command line, or what is wrong with it: an unknown option (with the nearest known one),
// an option given twice, a value missing or given to a switch, an option that belongs to
// another command, or operands the command does not take. "--" ends the options; --help and
// --version win over everything but a wrong option.
Result<CommandLine> parseCommandLine(const QStringList& arguments);

// The one line that tells the user about a wrong command line, pointing to --help.
QString wrongArgumentsLine(const Fault& fault);

// The usage shown by --help, made from the option table.
QString commandLineUsage();

// "crosmel 1.2.3", shown by --version.
QString programVersionLine();

} // namespace crosmel
