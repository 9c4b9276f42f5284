/*
 * Reads a file whole into memory under a size limit and reports failures as faults that name the
 * path. The path is checked first without opening it, then the open file is measured before its
 * bytes are taken and once more afterwards. Both functions word their refusals through readFault,
 * so the messages share one form.
 */
#include "base/ReadFile.h"

#include "base/ShownText.h"

#include <cerrno>
#include <cstring>
#include <QFile>
#include <sys/stat.h>

namespace crosmel {

namespace {

// Whole multiples of a MiB are shown as such: 67108864 gives "64 MiB", 1000 gives "1000 bytes".
QString sizeText(qint64 bytes) {
    return bytes % MiB == 0 ? QStringLiteral("%1 MiB").arg(bytes / MiB)
                            : QStringLiteral("%1 bytes").arg(bytes);
}

// What the file system holds at a path that is not a regular file.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no regular file");
}

} // namespace

Fault readFault(const QString& path, const QString& reason) {
    return {QStringLiteral("%1 cannot be read: %2.").arg(shownPath(path), reason)};
}

Outcome checkFileToRead(const QString& path, qint64 sizeLimit) {
    struct stat status {};
    // stat follows symbolic links, so a link is judged by the file it leads to.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return readFault(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(status.st_mode))
        return readFault(path, QStringLiteral("it is %1").arg(kindOf(status.st_mode)));
    if (status.st_size > sizeLimit)
        return readFault(path, QStringLiteral("it holds %1 bytes, more than the %2 such a file "
                                              "may hold")
                                   .arg(qint64(status.st_size))
                                   .arg(sizeText(sizeLimit)));
    return std::monostate{};
}

Result<QByteArray> readWholeFile(const QString& path, qint64 sizeLimit) {
    // The kind is checked before opening, because opening a named pipe for reading can wait until
    // a writer comes.
    if (const Outcome checked = checkFileToRead(path, sizeLimit);
        const Fault* fault = std::get_if<Fault>(&checked))
        return *fault;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readFault(path, file.errorString());
    // The open file may no longer be the one that was checked.
    if (file.size() > sizeLimit)
        return readFault(path, QStringLiteral("it holds more than the %1 such a file may hold")
                                   .arg(sizeText(sizeLimit)));
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so only error() tells a partial read from a
    // whole one.
    if (file.error() != QFileDevice::NoError)
        return readFault(path, file.errorString());
    // A file that grew after size() was asked is caught here.
    if (bytes.size() > sizeLimit)
        return readFault(path, QStringLiteral("it holds more than the %1 such a file may hold")
                                   .arg(sizeText(sizeLimit)));
    return bytes;
}

} // namespace crosmel
