#pragma once

#include "simulation/RouteRun.h"

#include <optional>
#include <QString>

namespace crosmel {

// The program's numbered texts. A number that names no text gives nothing.
std::optional<QString> resourceText(int number);

// The text of a number that is known to be in the table (an empty text otherwise).
QString Text(int number);

// The texts 3037 and 3038 around the name of a mask that is not in the layout.
inline MissingMaskTexts missingMaskTableTexts() {
    return {Text(3037), Text(3038)};
}

// What the user is told when a command ran out of memory.
inline const QString OutOfMemoryText =
    QStringLiteral("There is not enough memory for the last command; it was given up. The "
                   "documents are still open.");

} // namespace crosmel
