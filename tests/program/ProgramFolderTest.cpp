/*
 * Runs prepareProgramFolder on real temporary folders and checks both the path it returns and the
 * bytes of crosmel.typ left on disk. The function takes candidate folders in order of preference
 * and settles on the first that can hold the type file. The last test checks, on fixed paths,
 * which folders count as installed.
 */
#include "program/ProgramFolder.h"

#include "support/FaultText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QThread>
#include <sys/file.h>
#include <thread>

using namespace crosmel;

TEST(ProgramFolder, WritesTheDefaultTypeFileWhenMissing) {
    TempFolder folder;
    EXPECT_EQ(prepareProgramFolder({folder.path()}), Result<QString>(folder.path()));
    EXPECT_EQ(
        folder.read(QStringLiteral("crosmel.typ")),
        QByteArray("p PType7\r\nn NType3\r\nO Oxidize4\r\nM Metalize5\r\nF Fotoresist <\r\n"));
}

TEST(ProgramFolder, LeavesAnExistingTypeFileUntouched) {
    TempFolder folder;
    folder.write(QStringLiteral("crosmel.typ"), "x Mine2\r\n");
    EXPECT_EQ(prepareProgramFolder({folder.path()}), Result<QString>(folder.path()));
    EXPECT_EQ(folder.read(QStringLiteral("crosmel.typ")), QByteArray("x Mine2\r\n"));
}

// Two copies of the program started at once into a folder without the type file: the one that
// finds the other writing it waits for that file instead of failing to start.
TEST(ProgramFolder, WaitsForAnotherStartWritingTheTypeFile) {
    TempFolder folder;
    const QString pending = folder.path(QStringLiteral("crosmel.typ.crosmel-saving"));
    folder.write(QStringLiteral("crosmel.typ.crosmel-saving"), "x Theirs2\r\n");
    QFile other(pending);
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    // A flock belongs to the open file rather than the process, so a second open of the same file
    // collides with it and a thread can stand in for another program.
    ASSERT_EQ(::flock(other.handle(), LOCK_EX | LOCK_NB), 0);
    std::thread otherStart([&] {
        // The delay lets the main thread meet the held lock. The rename must come before the
        // close: once the lock is gone, the waiter has to find crosmel.typ in place.
        QThread::msleep(100);
        QFile::rename(pending, folder.path(QStringLiteral("crosmel.typ")));
        other.close();
    });

    const Result<QString> prepared = prepareProgramFolder({folder.path()});
    otherStart.join();
    EXPECT_EQ(prepared, Result<QString>(folder.path())) << FaultText(prepared).toStdString();
    EXPECT_EQ(folder.read(QStringLiteral("crosmel.typ")), QByteArray("x Theirs2\r\n"));
}

TEST(ProgramFolder, FallsBackToTheNextFolderWhenTheFirstCannotBeWritten) {
    TempFolder blocked;
    TempFolder fallback;
    // A file where the folder should be: nothing can be created inside it.
    blocked.write(QStringLiteral("program"), "not a folder");
    const QString unwritable = blocked.path(QStringLiteral("program"));

    EXPECT_EQ(prepareProgramFolder({unwritable, fallback.path()}),
              Result<QString>(fallback.path()));
    EXPECT_TRUE(fallback.exists(QStringLiteral("crosmel.typ")));

    // With no candidate left the result is a fault, and its text must name the file that could not
    // be created.
    const QString none = FaultText(prepareProgramFolder({unwritable}));
    EXPECT_TRUE(none.contains(QStringLiteral("crosmel.typ"))) << none.toStdString();
}

TEST(ProgramFolder, AnInstalledProgramKeepsNoFilesInItsFolder) {
    EXPECT_TRUE(isInstalledProgramFolder(QStringLiteral("/usr/bin")));
    EXPECT_TRUE(isInstalledProgramFolder(QStringLiteral("/home/student/.local/bin")));
    EXPECT_TRUE(isInstalledProgramFolder(QStringLiteral("/usr/lib/crosmel")));
    EXPECT_TRUE(isInstalledProgramFolder(QStringLiteral("/opt/tools/lib/crosmel/")));
    EXPECT_FALSE(isInstalledProgramFolder(QStringLiteral("/home/student/crosmel")));
    // A folder named crosmel is not enough: lib/crosmel counts as installed above, a build tree
    // under the home folder does not.
    EXPECT_FALSE(isInstalledProgramFolder(QStringLiteral("/home/student/crosmel/build/src")));
}
