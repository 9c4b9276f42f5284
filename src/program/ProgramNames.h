#pragma once

#include <QString>

namespace crosmel {

// The program's title and the names it gives to files of its own.
inline const QString ProgramTitle = QStringLiteral("Crosmel 97");
// The main window's own caption: its title ends with it, and its questions carry it.
inline const QString MainWindowCaption = QStringLiteral("Crosmel");
inline const QString NonameRoute = QStringLiteral("noname.sim");
inline const QString NonameLayout = QStringLiteral("noname.top");
inline const QString TypeFileName = QStringLiteral("crosmel.typ");

// The material type file of a program folder.
inline QString typeFilePath(const QString& appFolder) {
    return appFolder + u'/' + TypeFileName;
}

} // namespace crosmel
