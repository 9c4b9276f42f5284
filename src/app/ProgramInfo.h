#pragma once

#include <QPixmap>
#include <QString>

namespace crosmel {

// The program's version information, as the splash and About windows show it.
QString versionLine();        // "Version 1.0.0"
QString programComments();    // the disclaimer
QString programCompanyName(); // settings of the build
QString programCopyright();

// The program's logo, drawn at the given size: a chip's cross-section, layer over layer.
QPixmap programLogo(int width, int height);

} // namespace crosmel
