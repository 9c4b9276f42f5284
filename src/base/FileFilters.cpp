/*
 * Pulls the extensions out of a dialog's filter text with one pattern and uses them to complete a
 * file name that ends in none of them.
 */
#include "base/FileFilters.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace crosmel {

QStringList filterExtensions(const QString& filters) {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;()*]+))"));
    QStringList extensions;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(filters))
        extensions.append(match.captured(1));
    return extensions;
}

QString pathWithChosenExtension(const QString& path, const QString& filters,
                                const QString& chosenFilter) {
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty() && filterExtensions(filters).contains(suffix, Qt::CaseInsensitive))
        return path;
    // An entry such as "All files (*.*)" gives no extension, since the pattern takes no star, and
    // the path then stays as typed.
    const QStringList chosen = filterExtensions(chosenFilter);
    if (chosen.isEmpty())
        return path;
    return path + u'.' + chosen.constFirst();
}

} // namespace crosmel
