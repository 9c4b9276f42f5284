#pragma once

#include <optional>
#include <QString>
#include <QStringList>
#include <vector>

namespace crosmel {

// A program that shows information about the computer, with its fixed arguments.
struct SysInfoProgram {
    QString program;
    QStringList arguments;
};

// The system information programs of this computer, in the order in which they are tried:
// on Windows the tool that the registry names, elsewhere the first known tools on the PATH.
std::vector<SysInfoProgram> sysInfoPrograms();

#ifdef Q_OS_WIN
// One value of a registry key, as text (a number as its decimal digits); nothing when the key
// or the value cannot be read.
std::optional<QString> GetKeyValue(const QString& rootKey, const QString& subKey,
                                   const QString& valueName);
#endif

} // namespace crosmel
