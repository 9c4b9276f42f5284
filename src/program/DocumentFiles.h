#pragma once

#include "base/Result.h"
#include "layout/LayoutModel.h"

#include <QString>
#include <QStringList>

namespace crosmel {

// The text before the extension of its file name: before the last "." that follows the last
// folder separator. A name without an extension comes back unchanged.
QString StripExt(const QString& text);

// True when the file can be opened for reading; it is closed again at once. A missing file or
// folder, or one without access, gives false.
bool CheckFile(const QString& path);

// The route file and the layout file of a document pair. They share the base name of the file
// they were chosen by, whatever its extension.
struct DocumentPair {
    QString SimFileName;
    QString TopFileName;
};

DocumentPair documentPairOf(const QString& chosenPath);

// A document pair read from its files; the layout has gone into the layout model.
struct OpenedDocuments {
    DocumentPair files;
    QStringList routeLines; // the lines of the route file as stored, without their line ends
};

// Reads the route file and the layout file of the chosen file's base name, the route first.
// A missing route file gives an empty route, a missing layout file an empty layout; when
// neither exists there is nothing to open. A file that cannot be read or is not valid gives
// the error, naming the file; the layout is then left empty (both counts 0).
Result<OpenedDocuments> readDocuments(const QString& chosenPath, LayoutModel& layout);

} // namespace crosmel
