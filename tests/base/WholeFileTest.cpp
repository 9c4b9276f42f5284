#include "base/WholeFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>

using namespace crosmel;

TEST(WholeFile, ReplacesTheFileOrReportsIt) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("out.json"));
    folder.write(QStringLiteral("out.json"), "old");
    ASSERT_EQ(WriteWholeFile(path, "new"), std::nullopt);
    EXPECT_EQ(folder.read(QStringLiteral("out.json")), QByteArray("new"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.json")});

    // A folder standing where the file should be, and a folder that is not there.
    QDir(folder.path()).mkdir(QStringLiteral("taken"));
    for (const char* name : {"taken", "missing/out.json"}) {
        SCOPED_TRACE(name);
        const QString nowhere = folder.path(QString::fromLatin1(name));
        const auto error = WriteWholeFile(nowhere, "new");
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->startsWith(QDir::toNativeSeparators(nowhere) +
                                      QStringLiteral(" cannot be saved: ")))
            << error->toStdString();
    }
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("taken"))).isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("out.json")), QByteArray("new"));
}

TEST(BackupSave, EverySaveKeepsOneGenerationOfBackup) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("base.sim"));
    const QString backup = folder.path(QStringLiteral("base.bks"));

    ASSERT_EQ(SaveWithBackup(path, backup, "first\r\n"), std::nullopt);
    EXPECT_EQ(folder.read(QStringLiteral("base.sim")), QByteArray("first\r\n"));
    EXPECT_FALSE(folder.exists(QStringLiteral("base.bks")));

    ASSERT_EQ(SaveWithBackup(path, backup, "second\r\n"), std::nullopt);
    EXPECT_EQ(folder.read(QStringLiteral("base.bks")), QByteArray("first\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("base.sim")), QByteArray("second\r\n"));

    ASSERT_EQ(SaveWithBackup(path, backup, QByteArray()), std::nullopt);
    EXPECT_EQ(folder.read(QStringLiteral("base.bks")), QByteArray("second\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("base.sim")), QByteArray());
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("base.bks"), QStringLiteral("base.sim")}));
}

TEST(BackupSave, FailedSaveReportsTheFileAndKeepsWhatWasThere) {
    struct Case {
        const char* name;
        const char* document; // relative to the test folder
        const char* backup;
    };
    const Case cases[] = {
        // A file stands where the folder of the document should be.
        {"folder is a file", "notafolder/base.sim", "notafolder/base.bks"},
        // The new file is complete, but the previous one cannot become the backup.
        {"backup cannot be made", "base.sim", "missing/base.bks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write(QStringLiteral("base.sim"), "saved");
        folder.write(QStringLiteral("base.bks"), "backup");
        folder.write(QStringLiteral("notafolder"), "file");
        const QString path = folder.path(QString::fromLatin1(c.document));

        const auto error = SaveWithBackup(path, folder.path(QString::fromLatin1(c.backup)), "new");
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->contains(QDir::toNativeSeparators(path))) << error->toStdString();
        EXPECT_EQ(folder.read(QStringLiteral("base.sim")), QByteArray("saved"));
        EXPECT_EQ(folder.read(QStringLiteral("base.bks")), QByteArray("backup"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("base.bks"), QStringLiteral("base.sim"),
                               QStringLiteral("notafolder")}));
    }
}

TEST(BackupSave, SaveIntoAReadOnlyFolderReportsAndKeepsTheFiles) {
    TempFolder folder;
    const QString sub = folder.path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(sub));
    const QString path = sub + QStringLiteral("/base.sim");
    const QString backup = sub + QStringLiteral("/base.bks");
    ASSERT_EQ(SaveWithBackup(path, backup, "first"), std::nullopt);
    ASSERT_EQ(SaveWithBackup(path, backup, "second"), std::nullopt);
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    struct Unlock {
        QString folder;
        ~Unlock() {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } unlock{sub};
    {
        QFile probe(sub + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "this user may write into read-only folders";
        }
    }

    const auto error = SaveWithBackup(path, backup, "third");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QDir::toNativeSeparators(path))) << error->toStdString();
    QFile current(path);
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    EXPECT_EQ(current.readAll(), QByteArray("second"));
    QFile previous(backup);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), QByteArray("first"));
}
