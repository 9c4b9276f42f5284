#include "base/WholeFile.h"

#include "support/FaultText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>

using namespace crosmel;

TEST(WholeFile, ReplacesTheFileOrReportsIt) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("out.json"));
    folder.write(QStringLiteral("out.json"), "old");
    ASSERT_EQ(FaultText(writeWholeFile(path, "new")), QString());
    EXPECT_EQ(folder.read(QStringLiteral("out.json")), QByteArray("new"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.json")});

    // A folder standing where the file should be, and a folder that is not there.
    QDir(folder.path()).mkdir(QStringLiteral("taken"));
    for (const char* name : {"taken", "missing/out.json"}) {
        SCOPED_TRACE(name);
        const QString nowhere = folder.path(QString::fromLatin1(name));
        const QString error = FaultText(writeWholeFile(nowhere, "new"));
        ASSERT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.startsWith(QDir::toNativeSeparators(nowhere) +
                                     QStringLiteral(" cannot be saved: ")))
            << error.toStdString();
    }
    EXPECT_TRUE(QDir(folder.path(QStringLiteral("taken"))).isEmpty());
    EXPECT_EQ(folder.read(QStringLiteral("out.json")), QByteArray("new"));
}

TEST(BackupSave, EverySaveKeepsOneGenerationOfBackup) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("base.sim"));
    const QString backup = folder.path(QStringLiteral("base.bks"));

    ASSERT_EQ(FaultText(saveWithBackup(path, backup, "first\r\n")), QString());
    EXPECT_EQ(folder.read(QStringLiteral("base.sim")), QByteArray("first\r\n"));
    EXPECT_FALSE(folder.exists(QStringLiteral("base.bks")));

    ASSERT_EQ(FaultText(saveWithBackup(path, backup, "second\r\n")), QString());
    EXPECT_EQ(folder.read(QStringLiteral("base.bks")), QByteArray("first\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("base.sim")), QByteArray("second\r\n"));

    ASSERT_EQ(FaultText(saveWithBackup(path, backup, QByteArray())), QString());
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

        const QString error =
            FaultText(saveWithBackup(path, folder.path(QString::fromLatin1(c.backup)), "new"));
        ASSERT_FALSE(error.isEmpty());
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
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
    ASSERT_EQ(FaultText(saveWithBackup(path, backup, "first")), QString());
    ASSERT_EQ(FaultText(saveWithBackup(path, backup, "second")), QString());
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

    const QString error = FaultText(saveWithBackup(path, backup, "third"));
    ASSERT_FALSE(error.isEmpty());
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    QFile current(path);
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    EXPECT_EQ(current.readAll(), QByteArray("second"));
    QFile previous(backup);
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), QByteArray("first"));
}

TEST(BackupSave, AFolderAtTheBackupOrTheFileIsRefusedBeforeAnythingChanges) {
    struct Case {
        const char* name;
        const char* folder; // made where a file should be
        const char* fault;
    };
    const Case cases[] = {
        {"backup", "base.bks", "its backup BACKUP is a folder"},
        {"document", "base.sim", "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.path(QStringLiteral("base.sim"));
        const QString backup = folder.path(QStringLiteral("base.bks"));
        ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromLatin1(c.folder)));
        for (const char* file : {"base.sim", "base.bks"}) {
            if (qstrcmp(file, c.folder) != 0)
                folder.write(QString::fromLatin1(file), "saved");
        }

        const QString error = FaultText(saveWithBackup(path, backup, "new"));
        EXPECT_EQ(error, QDir::toNativeSeparators(path) + QStringLiteral(" cannot be saved: ") +
                             QString::fromLatin1(c.fault).replace(
                                 QStringLiteral("BACKUP"), QDir::toNativeSeparators(backup)) +
                             u'.');
        // Nothing was written, moved or left beside the files.
        const QStringList entries =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(entries, (QStringList{QStringLiteral("base.bks"), QStringLiteral("base.sim")}));
        EXPECT_TRUE(QDir(folder.path(QString::fromLatin1(c.folder))).isEmpty());
    }
}

// A small file system of its own that the test can fill; only root may make one.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        const int mounted = QProcess::execute(QStringLiteral("mount"),
                                              {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                               QStringLiteral("-o"), QStringLiteral("size=64k"),
                                               QStringLiteral("tmpfs"), folder_.path()});
        if (mounted != 0)
            GTEST_SKIP() << "a small file system cannot be mounted here";
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {folder_.path()});
    }

    TempFolder folder_;
    bool mounted_ = false;
};

TEST_F(FullDisk, SavingSaysThatNoSpaceIsLeftAndKeepsTheFiles) {
    const QString path = folder_.path(QStringLiteral("base.top"));
    const QString backup = folder_.path(QStringLiteral("base.bkt"));
    ASSERT_EQ(FaultText(saveWithBackup(path, backup, "old")), QString());
    const QByteArray tooLarge(200 * 1024, 'x');
    for (const QString& error : {FaultText(saveWithBackup(path, backup, tooLarge)),
                                 FaultText(writeWholeFile(path, tooLarge))}) {
        EXPECT_EQ(error, QDir::toNativeSeparators(path) +
                             QStringLiteral(" cannot be saved: No space left on device."));
    }
    EXPECT_EQ(folder_.read(QStringLiteral("base.top")), QByteArray("old"));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("base.top")});
}
