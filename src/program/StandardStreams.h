#pragma once

#include "base/Result.h"

#include <functional>
#include <QIODevice>
#include <QString>

namespace crosmel {

// How faults name the standard output.
inline const QString StandardOutputName = QStringLiteral("the standard output");

// Writes the text and a line end in the system's encoding: one line, whatever the text quotes.
void writeLine(QIODevice& device, const QString& text);

// Writes the contents and pushes them out of the program's buffer; a full disk or a closed
// pipe gives the fault, naming the device by name.
Outcome writeAll(QIODevice& device, const std::function<bool(QIODevice&)>& writeContents,
                 const QString& name);

} // namespace crosmel
