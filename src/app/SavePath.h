#pragma once

#include "ui/Dialogs.h"

#include <optional>
#include <QString>

namespace crosmel {

// The file to write for a save dialog's answer: the name with the chosen entry's extension
// when it has none of those offered. The dialog asked about replacing only the name it showed;
// a file that exists under the name with the extension added is replaced only once the user
// agrees. Nothing when the user does not.
std::optional<QString> confirmedSavePath(Dialogs& dialogs, const ChosenFile& chosen,
                                         const QString& filters);

} // namespace crosmel
