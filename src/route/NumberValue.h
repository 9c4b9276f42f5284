#pragma once

#include <optional>
#include <QString>

namespace crosmel {

// Reads a value field of a route line. The first "." is taken as the decimal comma, so
// "0.5" and "0,5" are the same number, and so are "5.", "5," and "5". Text that is not a
// number gives no value.
std::optional<float> NumberValue(const QString& text);

} // namespace crosmel
