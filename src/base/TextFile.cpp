/*
 * Turns lines into Latin-1 bytes and back, holding both directions to the same limits on line
 * count and line length. Reading walks the bytes twice through eachLine, once to check and once to
 * build the strings. Either direction stops at the first fault and gives no partial result.
 */
#include "base/TextFile.h"

#include "base/Latin1Text.h"

#include <optional>

namespace crosmel {

namespace {

QString tooLong(qsizetype number, qsizetype length) {
    return QStringLiteral("line %1 holds %2 characters, more than the %3 a line may hold")
        .arg(number)
        .arg(length)
        .arg(TextLineLengthLimit);
}

QString tooMany() {
    return QStringLiteral("it holds more than the %1 lines a file may hold").arg(TextFileLineLimit);
}

// Calls visit(start, length) for every line of the bytes, without its line end, until it
// returns false.
template <class Visit> void eachLine(const QByteArray& bytes, Visit visit) {
    // For "a\r\nb" the first round visits (0, 1) and sets start to 3; the second finds no line end
    // and visits (3, 1). A line end that closes the bytes opens no further empty line.
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        // A CR goes only when an LF follows it. The test end > start keeps an empty line from
        // looking at the byte before its own start.
        if (end < 0)
            end = bytes.size();
        else if (end > start && bytes[end - 1] == '\r')
            --end;
        if (!visit(start, end - start))
            return;
        start = next;
    }
}

} // namespace

Result<QByteArray> textFileBytes(const QStringList& lines) {
    if (lines.size() > TextFileLineLimit)
        return Fault{tooMany()};
    QByteArray bytes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // This has to come before toLatin1, which reports no error for characters it cannot
        // convert.
        if (auto refusal = latin1Refusal(QStringLiteral("line %1").arg(i + 1), lines[i]))
            return Fault{*std::move(refusal)};
        if (lines[i].size() > TextLineLengthLimit)
            return Fault{tooLong(i + 1, lines[i].size())};
        bytes += lines[i].toLatin1() + "\r\n";
    }
    return bytes;
}

Result<QStringList> textFileLines(const QByteArray& bytes) {
    // The limits are checked on the bytes, before any line takes memory.
    qsizetype count = 0;
    std::optional<Fault> fault;
    eachLine(bytes, [&](qsizetype, qsizetype length) {
        if (count == TextFileLineLimit)
            fault = Fault{tooMany()};
        else if (length > TextLineLengthLimit)
            fault = Fault{tooLong(count + 1, length)};
        ++count;
        return !fault;
    });
    if (fault)
        return *fault;
    QStringList lines;
    // Without a fault the first walk reached the end, so count is exact.
    lines.reserve(count);
    eachLine(bytes, [&](qsizetype start, qsizetype length) {
        lines.append(QString::fromLatin1(bytes.constData() + start, length));
        return true;
    });
    return lines;
}

Result<QStringList> readTextFile(const QString& path) {
    const Result<QByteArray> bytes = readWholeFile(path, TextFileSizeLimit);
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return *fault;
    Result<QStringList> lines = textFileLines(std::get<QByteArray>(bytes));
    // These faults carry only a reason, so the path is added here; those of readWholeFile already
    // name it.
    if (const Fault* fault = std::get_if<Fault>(&lines))
        return readFault(path, fault->text);
    return lines;
}

} // namespace crosmel
