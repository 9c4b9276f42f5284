#include "base/WholeFile.h"
#include "support/FaultText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

// A save killed at any moment leaves the document's path holding the old version or the new
// one, whole, and a whole backup, and the next save removes whatever it left beside them: a
// child process saves two large versions in turn and is killed at random moments, again and
// again.
TEST(SaveKill, TheDocumentAndItsBackupAreAlwaysWhole) {
    TempFolder folder;
    // As large as a big layout; the versions differ in every byte.
    const QByteArray versions[2] = {QByteArray(8 * 1024 * 1024, 'a'),
                                    QByteArray(8 * 1024 * 1024, 'b')};
    folder.write(QStringLiteral("a"), versions[0]);
    folder.write(QStringLiteral("b"), versions[1]);
    folder.write(QStringLiteral("base.top"), versions[0]);
    const auto whole = [&](const QByteArray& bytes) {
        return bytes == versions[0] || bytes == versions[1];
    };

    QRandomGenerator random(12);
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE(kill);
        QProcess saver;
        saver.start(QStringLiteral(CROSMEL_SAVE_LOOP),
                    {folder.path(QStringLiteral("base.top")),
                     folder.path(QStringLiteral("base.bkt")), folder.path(QStringLiteral("a")),
                     folder.path(QStringLiteral("b"))});
        ASSERT_TRUE(saver.waitForReadyRead(10000));
        QThread::usleep(random.bounded(1000, 60000));
        saver.kill();
        ASSERT_TRUE(saver.waitForFinished(10000));
        ASSERT_EQ(saver.exitStatus(), QProcess::CrashExit) << "the saver stopped by itself";

        ASSERT_TRUE(whole(folder.read(QStringLiteral("base.top"))));
        if (folder.exists(QStringLiteral("base.bkt"))) {
            ASSERT_TRUE(whole(folder.read(QStringLiteral("base.bkt"))));
        }
    }
    EXPECT_TRUE(folder.exists(QStringLiteral("base.bkt")));

    ASSERT_EQ(
        FaultText(crosmel::saveWithBackup(
            folder.path(QStringLiteral("base.top")),
            [&](const QString&) { return folder.path(QStringLiteral("base.bkt")); }, versions[0])),
        QString());
    EXPECT_EQ(folder.read(QStringLiteral("base.top")), versions[0]);
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{"a", "b", "base.bkt", "base.top"}));
}
