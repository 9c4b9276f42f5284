/*
 * Finds and reads the two files of a document, a route (.sim) and a layout (.top) that share one
 * base name. Either may be the chosen one, since DocumentPairOf derives both names from it.
 * ReadDocuments returns the route lines and fills the caller's layout, or returns an error text.
 */
#include "app/DocumentFiles.h"

#include "base/TextFile.h"
#include "base/WholeFile.h"
#include "layout/TopFile.h"

#include <algorithm>
#include <QDir>
#include <QFile>

namespace crosmel {

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QString StripExt(const QString& text) {
    const qsizetype dot = text.lastIndexOf(u'.');
    const qsizetype separator = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    // In "a.b/run" the dot at 1 lies before the separator at 3, so the name stays whole. With
    // neither present both are -1, and the text also comes back unchanged.
    return dot > separator ? text.left(dot) : text;
}

bool CheckFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

DocumentPair DocumentPairOf(const QString& chosenPath) {
    const QString base = StripExt(chosenPath);
    return {base + QStringLiteral(".sim"), base + QStringLiteral(".top")};
}

std::variant<OpenedDocuments, QString> ReadDocuments(const QString& chosenPath,
                                                     LayoutModel& layout) {
    OpenedDocuments opened{DocumentPairOf(chosenPath), {}};
    const QString& route = opened.files.SimFileName;
    const auto fail = [&layout](const QString& error) {
        layout.AreaCount = 0;
        layout.MaskCount = 0;
        return error;
    };
    if (!QFile::exists(route) && !QFile::exists(opened.files.TopFileName))
        return fail(QStringLiteral("Neither %1 nor %2 exists.")
                        .arg(native(route), native(opened.files.TopFileName)));
    // A missing route file is no fault while the layout file exists; routeLines then stays empty.
    if (QFile::exists(route)) {
        QFile file(route);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // This catches a failed open as well as a failed read.
        if (file.error() != QFileDevice::NoError)
            return fail(
                QStringLiteral("%1 cannot be read: %2.").arg(native(route), file.errorString()));
        opened.routeLines = TextFileLines(bytes);
    }
    if (const auto error = ReadTopFile(opened.files.TopFileName, layout))
        return *error;
    return opened;
}

} // namespace crosmel
