#include "app/DialogFolder.h"

#include "program/ProgramNames.h"
#include "ui/SettingsStore.h"

#include <QDir>
#include <QFileInfo>

namespace crosmel {

namespace {

const QString section = QStringLiteral("Settings");
const QString key = QStringLiteral("LastFolder");

} // namespace

QString dialogStartFolder(const QString& documentPath, bool documentNamed,
                          const SettingsStore& settings) {
    if (documentNamed)
        return QFileInfo(documentPath).absolutePath();
    const std::optional<QString> last = settings.value(ProgramTitle, section, key);
    // A folder that has gone since is no place to start.
    if (last && QFileInfo(*last).isDir())
        return *last;
    // Not the program's working folder, which is "/" when started from the desktop.
    return QDir::homePath();
}

void rememberDialogFolder(SettingsStore& settings, const QString& chosenPath) {
    settings.setValue(ProgramTitle, section, key, QFileInfo(chosenPath).absolutePath());
}

} // namespace crosmel
