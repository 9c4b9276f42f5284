/*
 * Converts route lines to Latin-1 file bytes, ending each with CR LF, and splits such bytes back
 * into lines.
 */
#include "RouteFile.h"

namespace crosmel {

QByteArray RouteFileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

QStringList RouteFileLines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        // Last lines without a newline are kept, and a bare LF ends a line as well as CR LF does.
        if (end < 0)
            end = bytes.size();
        else if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.append(QString::fromLatin1(bytes.mid(start, end - start)));
        start = next;
    }
    return lines;
}

} // namespace crosmel
