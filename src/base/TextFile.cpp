#include "base/TextFile.h"

#include "base/Latin1Text.h"

namespace crosmel {

std::variant<QByteArray, QString> TextFileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (auto refusal = Latin1Refusal(QStringLiteral("line %1").arg(i + 1), lines[i]))
            return *std::move(refusal);
        bytes += lines[i].toLatin1() + "\r\n";
    }
    return bytes;
}

QStringList TextFileLines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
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
