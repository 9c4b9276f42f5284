#pragma once

#include <QPixmap>
#include <QString>

namespace crosmel {

// The program's version information, as the splash and About windows show it.
QString VersionLine();        // "Version 1.0.0"
QString ProgramComments();    // the disclaimer
QString ProgramCompanyName(); // settings of the build
QString ProgramCopyright();

// The program's logo, drawn at the given size: a chip's cross-section, layer over layer.
QPixmap ProgramLogo(int width, int height);

} // namespace crosmel
