#pragma once

#include <QString>

namespace crosmel {

inline const QString QuickStartTitle = QStringLiteral("Quick start");

// The six steps from an empty document to a cross-section, with their keys (Help menu).
QString quickStartText();

} // namespace crosmel
