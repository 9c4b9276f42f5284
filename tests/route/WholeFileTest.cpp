/*
 * Writes over an existing file with WriteWholeFile, then tries two paths that cannot be written,
 * and checks both the reported error and what is left on disk.
 */
#include "WholeFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>

using namespace crosmel;

TEST(WholeFile, ReplacesTheFileOrReportsIt) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("out.json"));
    folder.write(QStringLiteral("out.json"), "old");
    ASSERT_EQ(WriteWholeFile(path, "new"), std::nullopt);
    EXPECT_EQ(folder.read(QStringLiteral("out.json")), QByteArray("new"));
    // Hidden files are listed as well, so a temporary file left beside the result would be
    // noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.json")});

    // A folder standing where the file should be, and a folder that is not there.
    QDir(folder.path()).mkdir(QStringLiteral("taken"));
    for (const char* name : {"taken", "missing/out.json"}) {
        SCOPED_TRACE(name);
        const QString nowhere = folder.path(QString::fromLatin1(name));
        const auto error = WriteWholeFile(nowhere, "new");
        ASSERT_TRUE(error.has_value());
        // The message shows the path with the platform's own separators, so the expected text has
        // to be converted in the same way.
        EXPECT_TRUE(error->startsWith(QDir::toNativeSeparators(nowhere) +
                                      QStringLiteral(" cannot be saved: ")))
            << error->toStdString();
    }
    // A failed save must leave nothing behind in the folder and must not touch the file saved
    // earlier.
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("taken"))).isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("out.json")), QByteArray("new"));
}
