/*
 * Writes messages and contents to a device, turning a failed write of contents into a fault.
 */
#include "program/StandardStreams.h"

#include "base/ShownText.h"
#include "base/WholeFile.h"

#include <QFileDevice>

namespace crosmel {

void writeLine(QIODevice& device, const QString& text) {
    device.write((shownText(text) + u'\n').toLocal8Bit());
}

Outcome writeAll(QIODevice& device, const std::function<bool(QIODevice&)>& writeContents,
                 const QString& name) {
    // QIODevice has no flush of its own, so only file devices get one, after their contents.
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (!writeContents(device) || (file && !file->flush()))
        return saveFault(name, device.errorString());
    return std::monostate{};
}

} // namespace crosmel
