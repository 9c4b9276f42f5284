#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace crosmel {

// Asks for a conversion: crosmel --convert IN OUT.
inline const QString ConvertOption = QStringLiteral("--convert");

// Converts a layout file (.top) into a GDSII file (.gds) or a GDSII file into a layout file,
// the kinds told by the names' extensions, as Export GDSII and Import GDSII do; of several top
// cells the largest is taken, and a cell outside the layout plane is refused. The arguments
// are those after the program name. Notes and faults go to standardError. Returns the exit
// status of a batch run: 0 done, 1 wrong arguments, 2 a file that cannot be read, is not valid
// or cannot be written.
int runConvert(const QStringList& arguments, QIODevice& standardError);

} // namespace crosmel
