/*
 * Saves whole files into a temporary folder, with writeWholeFile alone or with saveWithBackup,
 * which keeps the previous content as a backup. The tests look at the fault text, which is empty
 * after a successful save, at the content of the files, and at the names left in the folder, where
 * a pending file must not remain. A failed save must leave document and backup as they were. Tests
 * that depend on the rights of the user running them skip what cannot be tried.
 */
#include "base/WholeFile.h"

#include "support/FaultText.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <sys/file.h>
#include <unistd.h>

using namespace crosmel;

namespace {

// The backup the test names, whatever the document's file.
BackupName backupAt(const QString& backup) {
    // The path is captured by value, so the returned function stays valid after the argument is
    // gone. It ignores the file it is given, which lets a test put the backup anywhere, even in a
    // missing folder.
    return [backup](const QString&) { return backup; };
}

} // namespace

TEST(WholeFile, ReplacesTheFileOrReportsIt) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("out.json"));
    folder.write(QStringLiteral("out.json"), "old");
    ASSERT_EQ(FaultText(writeWholeFile(path, "new")), QString());
    EXPECT_EQ(folder.read(QStringLiteral("out.json")), QByteArray("new"));
    // Hidden files are listed too, so a leftover pending file would show up here as a second name.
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

// A pipe or a character device named as the output is written into and stays what it is;
// a block device, a socket or a folder is refused by what it is and left alone.
TEST(WholeFile, WritesIntoAPipeOrADeviceAndRefusesWhatTakesNoFile) {
    TempFolder folder;
    const QString pipe = folder.path(QStringLiteral("pipe"));
    ASSERT_TRUE(makeFifo(pipe));
    // The calls are joined by &&, so one node that cannot be made turns off all three device cases
    // below. Making device nodes normally takes root; the pipe, the socket, the link and the
    // folder do not need it.
    const bool devices = makeDevice(folder.path(QStringLiteral("null")), S_IFCHR, 1, 3) &&
                         makeDevice(folder.path(QStringLiteral("full")), S_IFCHR, 1, 7) &&
                         makeDevice(folder.path(QStringLiteral("disk")), S_IFBLK, 7, 0);
    const BoundSocket socket(folder.path(QStringLiteral("socket")));
    QDir(folder.path()).mkdir(QStringLiteral("folder"));
    QFile::link(QStringLiteral("pipe"), folder.path(QStringLiteral("link-to-pipe")));

    struct Case {
        const char* name;
        mode_t type;
        bool device;        // a node only root may make
        const char* reason; // nothing when the bytes are written
    };
    const Case cases[] = {
        {"pipe", S_IFIFO, false, nullptr},
        {"link-to-pipe", S_IFIFO, false, nullptr},
        {"null", S_IFCHR, true, nullptr},
        {"full", S_IFCHR, true, "No space left on device"},
        {"disk", S_IFBLK, true, "it is a block device"},
        {"socket", S_IFSOCK, false, "it is a socket"},
        {"folder", S_IFDIR, false, "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.device && !devices)
            continue;
        const QString path = folder.path(QString::fromLatin1(c.name));
        // Opening a pipe to write waits for a reader, or fails at once in non-blocking mode, so
        // the reader has to be there before the save starts. It is made for every case, and so
        // also shows that a save to another node sends nothing into the pipe.
        FifoReader reader(pipe);
        const QString error = FaultText(writeWholeFile(path, "new"));
        const QByteArray received = reader.stop();
        // For link-to-pipe the table expects S_IFIFO, the type of the file the link leads to. A
        // save that put a regular file in place of the pipe or the link would fail here.
        EXPECT_EQ(fileType(path), c.type);
        if (!c.reason) {
            EXPECT_EQ(error, QString());
        } else {
            EXPECT_EQ(error, QDir::toNativeSeparators(path) + QStringLiteral(" cannot be saved: ") +
                                 QString::fromLatin1(c.reason) + u'.');
        }
        EXPECT_EQ(received, c.type == S_IFIFO ? QByteArray("new") : QByteArray());
    }
    // Nothing was left beside them.
    const QStringList made =
        devices ? QStringList{"disk", "folder", "full", "link-to-pipe", "null", "pipe", "socket"}
                : QStringList{"folder", "link-to-pipe", "pipe", "socket"};
    // Qt lists pipes, sockets and device nodes only with QDir::System. The names come sorted, so
    // the expected lists are in alphabetical order.
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              made);
    // The skip comes last so that the cases which need no device node are checked in any event.
    if (!devices)
        GTEST_SKIP() << "this user may not make device nodes: the devices were not tried";
}

TEST(BackupSave, EverySaveKeepsOneGenerationOfBackup) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("base.sim"));
    const QString backup = folder.path(QStringLiteral("base.bks"));

    ASSERT_EQ(FaultText(saveWithBackup(path, backupAt(backup), "first\r\n")), QString());
    EXPECT_EQ(folder.read(QStringLiteral("base.sim")), QByteArray("first\r\n"));
    EXPECT_FALSE(folder.exists(QStringLiteral("base.bks")));

    ASSERT_EQ(FaultText(saveWithBackup(path, backupAt(backup), "second\r\n")), QString());
    EXPECT_EQ(folder.read(QStringLiteral("base.bks")), QByteArray("first\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("base.sim")), QByteArray("second\r\n"));

    // Empty content is a valid save and leaves a file of zero bytes. The backup moves on by one:
    // it now holds "second", and "first" is gone.
    ASSERT_EQ(FaultText(saveWithBackup(path, backupAt(backup), QByteArray())), QString());
    EXPECT_EQ(folder.read(QStringLiteral("base.bks")), QByteArray("second\r\n"));
    EXPECT_EQ(folder.read(QStringLiteral("base.sim")), QByteArray());
    // Nothing else is left in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("base.bks"), QStringLiteral("base.sim")}));
}

namespace {

// The backup of a layout file: its name with the extension ".bkt".
QString layoutBackupOf(const QString& file) {
    // Cuts at the last dot of the whole path: "real/base.top" becomes "real/base.bkt". Without any
    // dot, lastIndexOf gives -1 and left(-1) returns the whole string, so the extension is just
    // appended.
    return file.left(file.lastIndexOf(u'.')) + QStringLiteral(".bkt");
}

} // namespace

// A document reached through a symbolic link is saved at the file the link leads to, and its
// backup beside that file; the link stays a link.
TEST(BackupSave, ADocumentReachedThroughALinkIsSavedWithItsBackupAtItsTarget) {
    struct Case {
        const char* name;
        QStringList links; // each link: its name, then what it names
        bool targetExists;
    };
    const Case cases[] = {
        {"link", {"chip.top", "real/base.top"}, true},
        {"link to a link", {"chip.top", "hop.top", "hop.top", "real/base.top"}, true},
        {"absolute link", {"chip.top", "ABSOLUTE/real/base.top"}, true},
        {"link to a file not yet made", {"chip.top", "real/base.top"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("real")));
        if (c.targetExists)
            folder.write(QStringLiteral("real/base.top"), "first");
        // Takes the list two entries at a time. For "link to a link" the first pass points
        // chip.top at hop.top, which does not exist yet, and the second points hop.top at
        // real/base.top; symlink stores the target text without checking it.
        for (qsizetype k = 0; k < c.links.size(); k += 2) {
            const QString target =
                QString(c.links[k + 1]).replace(QStringLiteral("ABSOLUTE"), folder.path());
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(),
                                QFile::encodeName(folder.path(c.links[k])).constData()),
                      0);
        }
        const QString path = folder.path(QStringLiteral("chip.top"));
        // layoutBackupOf derives the backup from the file it is handed. A backup at real/base.bkt
        // therefore shows that it was handed the resolved target; given the link's own path it
        // would have named chip.bkt.
        const auto save = [&](const QByteArray& bytes) {
            return FaultText(saveWithBackup(path, layoutBackupOf, bytes));
        };

        ASSERT_EQ(save("second"), QString());
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_EQ(folder.read(QStringLiteral("real/base.top")), QByteArray("second"));
        // With a link to a file not yet made, the first save creates the target and has nothing to
        // back up; the backup then appears with the second save.
        EXPECT_EQ(folder.exists(QStringLiteral("real/base.bkt")), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(folder.read(QStringLiteral("real/base.bkt")), QByteArray("first"));
        }
        ASSERT_EQ(save("third"), QString());
        EXPECT_EQ(folder.read(QStringLiteral("real/base.top")), QByteArray("third"));
        EXPECT_EQ(folder.read(QStringLiteral("real/base.bkt")), QByteArray("second"));
        EXPECT_FALSE(folder.exists(QStringLiteral("chip.bkt")));
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_EQ(QDir(folder.path(QStringLiteral("real")))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{"base.bkt", "base.top"}));
    }
}

// A save never takes over the file that another save of the same document is still writing;
// once that save has stopped, the next one removes what it left.
TEST(BackupSave, WaitsForNoSaveThatIsStillWriting) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("base.top"));
    folder.write(QStringLiteral("base.top"), "saved");
    // A save keeps its unfinished file under this name beside the document. The test must use the
    // very same name, or the two would not meet.
    const QString pending = folder.path(QStringLiteral("base.top.crosmel-saving"));
    folder.write(QStringLiteral("base.top.crosmel-saving"), "half of another s");
    QFile other(pending);
    // ReadWrite opens without truncating, so the half-written bytes stay for the check further
    // down; WriteOnly alone would empty the file.
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    // flock belongs to the opened file, not to the process. A second open of the same path is
    // therefore refused the lock even within this process, which lets the test play the other save
    // itself.
    ASSERT_EQ(::flock(other.handle(), LOCK_EX | LOCK_NB), 0);

    // Both saves run while the list is built, before the loop body checks the first text. The file
    // checks after the loop thus cover what both of them left.
    for (const QString& error : {FaultText(saveWithBackup(path, layoutBackupOf, "new")),
                                 FaultText(writeWholeFile(path, "new"))}) {
        EXPECT_EQ(error, QDir::toNativeSeparators(path) +
                             QStringLiteral(" cannot be saved: another save of it is under way."));
    }
    EXPECT_EQ(folder.read(QStringLiteral("base.top")), QByteArray("saved"));
    EXPECT_EQ(folder.read(QStringLiteral("base.top.crosmel-saving")),
              QByteArray("half of another s"));
    EXPECT_FALSE(folder.exists(QStringLiteral("base.bkt")));

    // Closing drops the lock but leaves the file with its partial content, as when a program ends
    // in the middle of a save. None of those bytes may end up in the document.
    other.close(); // the other save was stopped
    ASSERT_EQ(FaultText(saveWithBackup(path, layoutBackupOf, "new")), QString());
    EXPECT_EQ(folder.read(QStringLiteral("base.top")), QByteArray("new"));
    EXPECT_EQ(folder.read(QStringLiteral("base.bkt")), QByteArray("saved"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"base.bkt", "base.top"}));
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
        // The same three files exist in both cases, so one set of checks fits both. In the first
        // case base.sim is a bystander; in the second it is the document, and must still be in
        // place although its backup could not be made.
        folder.write(QStringLiteral("base.sim"), "saved");
        folder.write(QStringLiteral("base.bks"), "backup");
        folder.write(QStringLiteral("notafolder"), "file");
        const QString path = folder.path(QString::fromLatin1(c.document));

        const QString error = FaultText(
            saveWithBackup(path, backupAt(folder.path(QString::fromLatin1(c.backup))), "new"));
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
    // Two saves while the folder is still writable give a document, "second", and a backup,
    // "first", for the third save to leave alone.
    ASSERT_EQ(FaultText(saveWithBackup(path, backupAt(backup), "first")), QString());
    ASSERT_EQ(FaultText(saveWithBackup(path, backupAt(backup), "second")), QString());
    // Creating or renaming an entry takes write permission on the folder, not on the file. The
    // execute right stays, since without it the files inside could not be opened for the checks at
    // the end.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Gives the write right back when the test returns, also through a skip or a failed ASSERT.
    // Declared after `folder`, it is destroyed first, so the folder is writable again when
    // TempFolder's own destructor runs.
    struct Unlock {
        QString folder;
        ~Unlock() {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } unlock{sub};
    {
        QFile probe(sub + QStringLiteral("/probe"));
        // Root is not held back by permission bits, so the right is tried out rather than read
        // from them.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "this user may write into read-only folders";
        }
    }

    const QString error = FaultText(saveWithBackup(path, backupAt(backup), "third"));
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
        // Fills the name the folder does not take, so that the document and the backup both exist,
        // one of them as a folder.
        for (const char* file : {"base.sim", "base.bks"}) {
            if (qstrcmp(file, c.folder) != 0)
                folder.write(QString::fromLatin1(file), "saved");
        }

        const QString error = FaultText(saveWithBackup(path, backupAt(backup), "new"));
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

// A file its owner made read-only is not replaced behind its back, though its folder would
// allow it.
TEST(BackupSave, AReadOnlyFileIsNotReplaced) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("base.top"));
    folder.write(QStringLiteral("base.top"), "kept");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    // Replacing a file by rename needs rights on its folder only, so the refusal has to come from
    // the file's own permission. For root, access grants writing whatever the bits say, and the
    // case cannot be tried.
    if (::access(QFile::encodeName(path).constData(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into read-only files";
    for (const QString& error : {FaultText(saveWithBackup(path, layoutBackupOf, "new")),
                                 FaultText(writeWholeFile(path, "new"))}) {
        EXPECT_EQ(error, QDir::toNativeSeparators(path) +
                             QStringLiteral(" cannot be saved: Permission denied."));
    }
    EXPECT_EQ(folder.read(QStringLiteral("base.top")), QByteArray("kept"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"base.top"});
}

// A small file system of its own that the test can fill; only root may make one.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // Mounted over the temporary folder, so folder_'s paths lead into the 64 KiB file system.
        // execute returns the exit code, or a negative value when mount cannot be started;
        // anything but 0 skips the test.
        const int mounted = QProcess::execute(QStringLiteral("mount"),
                                              {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                               QStringLiteral("-o"), QStringLiteral("size=64k"),
                                               QStringLiteral("tmpfs"), folder_.path()});
        if (mounted != 0)
            GTEST_SKIP() << "a small file system cannot be mounted here";
        mounted_ = true;
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped, so the flag decides. Unmounting here, before the
        // fixture's members are destroyed, leaves folder_ an ordinary folder again.
        if (mounted_)
            QProcess::execute(QStringLiteral("umount"), {folder_.path()});
    }

    TempFolder folder_;
    bool mounted_ = false;
};

TEST_F(FullDisk, SavingSaysThatNoSpaceIsLeftAndKeepsTheFiles) {
    const QString path = folder_.path(QStringLiteral("base.top"));
    const QString backup = folder_.path(QStringLiteral("base.bkt"));
    ASSERT_EQ(FaultText(saveWithBackup(path, backupAt(backup), "old")), QString());
    // 204800 bytes against the 65536 that the file system holds, so the content cannot fit.
    const QByteArray tooLarge(200 * 1024, 'x');
    for (const QString& error : {FaultText(saveWithBackup(path, backupAt(backup), tooLarge)),
                                 FaultText(writeWholeFile(path, tooLarge))}) {
        EXPECT_EQ(error, QDir::toNativeSeparators(path) +
                             QStringLiteral(" cannot be saved: No space left on device."));
    }
    EXPECT_EQ(folder_.read(QStringLiteral("base.top")), QByteArray("old"));
    // The first save had nothing to back up, and the failed ones must not have moved "old" to
    // base.bkt, so base.top is the single name. A partly written file left behind would show here
    // too.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("base.top")});
}
