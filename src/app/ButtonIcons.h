#pragma once

#include <QIcon>
#include <QString>

namespace crosmel {

// The picture of a toolbar button (by its key) or of a small command button (by its name).
QIcon ButtonIcon(const QString& name);

} // namespace crosmel
