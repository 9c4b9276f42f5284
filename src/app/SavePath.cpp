/*
 * Settles the path to write after a save dialog. If "cut" becomes "cut.png", the question comes
 * only when cut.png exists; an unchanged name returns at once. Any answer but Yes, such as closing
 * the box, counts as refusal.
 */
#include "app/SavePath.h"

#include "base/FileFilters.h"
#include "program/ProgramNames.h"

#include <QDir>
#include <QFileInfo>

namespace crosmel {

std::optional<QString> confirmedSavePath(Dialogs& dialogs, const ChosenFile& chosen,
                                         const QString& filters) {
    const QString path = pathWithChosenExtension(chosen.path, filters, chosen.filter);
    if (path == chosen.path || !QFileInfo::exists(path))
        return path;
    const MessageResult answer =
        dialogs.message(QStringLiteral("%1 already exists. Do you want to replace it?")
                            .arg(QDir::toNativeSeparators(path)),
                        ProgramTitle, MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageResult::Yes)
        return std::nullopt;
    return path;
}

} // namespace crosmel
