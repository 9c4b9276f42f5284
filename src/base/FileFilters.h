#pragma once

#include <QString>
#include <QStringList>

namespace crosmel {

// The extensions, in order and without the dot, that a file dialog's filter list offers:
// "PNG pictures (*.png);;SVG pictures (*.svg)" offers png and svg. One entry of the list is a
// list too.
QStringList filterExtensions(const QString& filters);

// The file a save dialog's answer stands for: a name that ends in an extension the list offers
// keeps it, whatever entry was chosen; any other name gets the first extension of the chosen
// entry, so "nmos-cut" saved as "SVG pictures (*.svg)" is "nmos-cut.svg".
QString pathWithChosenExtension(const QString& path, const QString& filters,
                                const QString& chosenFilter);

} // namespace crosmel
