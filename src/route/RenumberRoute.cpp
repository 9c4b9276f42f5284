/*
 * Rewrites the leading number of each route line, in place, to match its position.
 */
#include "route/RenumberRoute.h"

namespace crosmel {

void RenumberRoute(QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString& line = lines[i];
        qsizetype digits = 0;
        while (digits < line.size() && line[digits] >= u'0' && line[digits] <= u'9')
            ++digits;
        // For digits alone mid starts past the end and gives nothing: "7" in first place becomes
        // "1 ".
        const QString tail = digits == 0 ? line : line.mid(digits + 1);
        line = QString::number(i + 1) + u' ' + tail;
    }
}

} // namespace crosmel
