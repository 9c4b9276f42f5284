/*
 * Finds and reads the two files that make up one document. documentPairOf turns whichever file was
 * chosen into both names through StripExt, and readDocuments then reads the route before the
 * layout, so a faulty route ends the reading before the layout file is touched.
 */
#include "program/DocumentFiles.h"

#include "base/ShownText.h"
#include "base/TextFile.h"
#include "layout/TopFile.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>

namespace crosmel {

QString StripExt(const QString& text) {
    const qsizetype dot = text.lastIndexOf(u'.');
    const qsizetype separator = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    // Without a dot or a separator both positions are -1 and the text comes back whole; in "a.b/c"
    // the dot at 1 lies before the separator at 3 and belongs to the folder.
    return dot > separator ? text.left(dot) : text;
}

bool CheckFile(const QString& path) {
    // Opening a named pipe would wait for a writer; only regular files are documents.
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

DocumentPair documentPairOf(const QString& chosenPath) {
    const QString base = StripExt(chosenPath);
    return {base + QStringLiteral(".sim"), base + QStringLiteral(".top")};
}

Result<OpenedDocuments> readDocuments(const QString& chosenPath, LayoutModel& layout) {
    OpenedDocuments opened{documentPairOf(chosenPath), {}};
    const QString& route = opened.files.SimFileName;
    // Resets the counts because the caller's model may still hold an earlier layout when the
    // reading ends before ReadTopFile.
    const auto fail = [&layout](const Fault& fault) {
        layout.AreaCount = 0;
        layout.MaskCount = 0;
        return fault;
    };
    if (!QFile::exists(route) && !QFile::exists(opened.files.TopFileName))
        return fail({QStringLiteral("Neither %1 nor %2 exists.")
                         .arg(shownPath(route), shownPath(opened.files.TopFileName))});
    if (QFile::exists(route)) {
        Result<QStringList> lines = readTextFile(route);
        if (const Fault* fault = std::get_if<Fault>(&lines))
            return fail(*fault);
        opened.routeLines = std::get<QStringList>(std::move(lines));
    }
    if (const Outcome read = ReadTopFile(opened.files.TopFileName, layout);
        const Fault* fault = std::get_if<Fault>(&read))
        return *fault;
    return opened;
}

} // namespace crosmel
