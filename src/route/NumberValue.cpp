#include "route/NumberValue.h"

#include <cmath>
#include <limits>

namespace crosmel {

std::optional<float> NumberValue(const QString& text) {
    QString value = text.trimmed();
    const qsizetype point = value.indexOf(u'.');
    if (point >= 0)
        value[point] = u',';
    // With "," as the decimal separator a second comma, or any point left, is not a number.
    if (value.count(u',') > 1 || value.contains(u'.'))
        return std::nullopt;
    value.replace(u',', u'.');
    // A separator may end the number: "5." and "5," are 5.
    if (value.isEmpty() || value.contains(u' '))
        return std::nullopt;
    for (const QChar c : value) {
        // Only plain decimal notation: digits, sign, point and exponent.
        if (!(c.isDigit() || c == u'.' || c == u'+' || c == u'-' || c == u'e' || c == u'E'))
            return std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(number);
}

} // namespace crosmel
