#pragma once

#include "FuzzCheck.h"
#include "layout/TopFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// Reads the bytes into the layout as Open reads a layout file: through a file of this run's own
// in the temporary folder.
inline crosmel::Outcome ReadLayoutThroughFile(const QByteArray& bytes,
                                              crosmel::LayoutModel& layout) {
    static const QString path = QDir::temp().filePath(
        QStringLiteral("crosmel-fuzz-%1.top").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
            "the file is written");
    file.close();
    return crosmel::ReadTopFile(path, layout);
}
