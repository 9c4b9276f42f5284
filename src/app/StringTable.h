#pragma once

#include <optional>
#include <QString>

namespace crosmel {

// The program's numbered texts. A number that names no text gives nothing.
std::optional<QString> ResourceText(int number);

// The text of a number that is known to be in the table (an empty text otherwise).
QString Text(int number);

} // namespace crosmel
