/*
 * Gathers the programs that can show system information, each as a path with arguments, for the
 * platform chosen at compile time. Nothing is started here: the caller tries the entries in list
 * order, and the list may be empty.
 */
#include "app/SysInfo.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace crosmel {

#ifdef Q_OS_WIN

std::optional<QString> GetKeyValue(const QString& rootKey, const QString& subKey,
                                   const QString& valueName) {
    // NativeFormat makes QSettings take the joined text as a registry path rather than a file
    // name.
    const QSettings key(rootKey + u'\\' + subKey, QSettings::NativeFormat);
    const QVariant value = key.value(valueName);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::vector<SysInfoProgram> sysInfoPrograms() {
    const QString machine = QStringLiteral("HKEY_LOCAL_MACHINE");
    std::vector<SysInfoProgram> programs;
    if (const auto path =
            GetKeyValue(machine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                        QStringLiteral("PATH")))
        programs.push_back({*path, {}});
    // This value names a folder, so the file name is added and the result is listed only if it
    // exists. The value read before it is used as the program path as it stands.
    if (const auto folder =
            GetKeyValue(machine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                        QStringLiteral("MSINFO"))) {
        const QString path = *folder + QStringLiteral("\\MSINFO32.EXE");
        if (QFileInfo::exists(path))
            programs.push_back({path, {}});
    }
    return programs;
}

#else

std::vector<SysInfoProgram> sysInfoPrograms() {
    std::vector<SysInfoProgram> programs;
#ifdef Q_OS_MACOS
    const QString systemInformation =
        QStringLiteral("/System/Applications/Utilities/System Information.app");
    // An .app bundle is a folder, so it is passed as an argument to open, which launches it.
    if (QFileInfo::exists(systemInformation))
        programs.push_back({QStringLiteral("/usr/bin/open"), {systemInformation}});
#endif
    for (const char* name : {"kinfocenter", "hardinfo2", "hardinfo", "gnome-system-monitor"}) {
        // findExecutable gives an empty path for a tool that is not found. Each tool found is
        // listed, so a later one can serve when an earlier one does not start.
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            programs.push_back({path, {}});
    }
    return programs;
}

#endif

} // namespace crosmel
