#pragma once

#include <QString>

namespace crosmel {

class SettingsStore;

// The folder the file dialogs start in: the folder of the current document when it has a file
// of its own, otherwise the folder last chosen in a file dialog (kept in the settings store),
// otherwise the user's home folder.
QString dialogStartFolder(const QString& documentPath, bool documentNamed,
                          const SettingsStore& settings);

// Keeps the folder of a file chosen in a file dialog as the folder last used.
void rememberDialogFolder(SettingsStore& settings, const QString& chosenPath);

} // namespace crosmel
