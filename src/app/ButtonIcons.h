#pragma once

#include <QIcon>
#include <QString>

namespace crosmel {

// The program's own vector picture of a toolbar button (by its key) or of a small command
// button (by its name), as a resource path; empty for a name without a picture.
QString buttonPicturePath(const QString& name);

// The program's icon, as the desktop shows it beside the program's name.
QIcon programIcon();

// The icon of a toolbar button or small command button: the desktop theme's icon for New,
// Open and Save when the theme has one, otherwise the program's own picture.
QIcon buttonIcon(const QString& name);

} // namespace crosmel
