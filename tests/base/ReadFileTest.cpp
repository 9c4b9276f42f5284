/*
 * Checks the limits on reading and writing files. Reading refuses what is not a regular file, what
 * exceeds a byte limit, and text with too many or too long lines; writing refuses lines that break
 * the same text limits. FaultText gives the message of a failed result, or an empty string when it
 * succeeded.
 */
#include "base/ReadFile.h"

#include "base/TextFile.h"
#include "support/FaultText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <sys/stat.h>

using namespace crosmel;

TEST(ReadFile, OnlyARegularFileWithinItsLimitIsRead) {
    TempFolder folder;
    folder.write(QStringLiteral("small"), "12345678");
    QDir(folder.path()).mkdir(QStringLiteral("folder"));
    // Opening a named pipe for reading normally blocks until a writer appears, so a reader that
    // did not check the kind of file could hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.path(QStringLiteral("pipe"))).constData(), 0600),
              0);
    // A link is followed to what it names.
    QFile::link(QStringLiteral("/dev/zero"), folder.path(QStringLiteral("zero.sim")));

    struct Case {
        const char* name;
        qint64 limit;
        const char* reason; // nothing when the file is read
    };
    // The limit itself is allowed: 8 bytes pass a limit of 8 and fail one of 7. The device would
    // supply zeros without end, so it has to be refused for its kind and not by a size.
    const Case cases[] = {
        {"small", 8, nullptr},
        {"small", 7, "it holds 8 bytes, more than the 7 bytes such a file may hold"},
        {"folder", MiB, "it is a folder"},
        {"pipe", MiB, "it is a named pipe"},
        {"zero.sim", 64 * MiB, "it is a device"},
        {"missing", MiB, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.path(QString::fromLatin1(c.name));
        const Result<QByteArray> read = readWholeFile(path, c.limit);
        if (!c.reason) {
            EXPECT_EQ(read, Result<QByteArray>(QByteArray("12345678")));
            continue;
        }
        EXPECT_EQ(FaultText(read), QDir::toNativeSeparators(path) +
                                       QStringLiteral(" cannot be read: ") +
                                       QString::fromLatin1(c.reason) + u'.');
    }
}

TEST(ReadFile, ATextFileBeyondItsLimitsIsRefusedByLine) {
    // Exactly the permitted length, 4096; one more "x" makes the 4097 of the message.
    const QByteArray longest(TextLineLengthLimit, 'x');
    struct Case {
        const char* name;
        QByteArray bytes;
        QString reason; // empty when the lines are read
    };
    // Line ends do not count towards the length, and \r\n and \n may be mixed: the long line is
    // the third, after one ending of each sort.
    const Case cases[] = {
        {"longest line", "1 a\r\n" + longest + "\r\n", {}},
        {"longest line without its line end", longest, {}},
        {"line too long", "1 a\r\n2 b\n" + longest + "x\r\n",
         QStringLiteral("line 3 holds 4097 characters, more than the 4096 a line may hold")},
        {"most lines", QByteArray(TextFileLineLimit, '\n'), {}},
        {"too many lines", QByteArray(TextFileLineLimit + 1, '\n'),
         QStringLiteral("it holds more than the 100000 lines a file may hold")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no file of an earlier case remains.
        TempFolder folder;
        folder.write(QStringLiteral("route.sim"), c.bytes);
        const QString path = folder.path(QStringLiteral("route.sim"));
        const Result<QStringList> lines = readTextFile(path);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(FaultText(lines), QString());
            continue;
        }
        EXPECT_EQ(FaultText(lines), QDir::toNativeSeparators(path) +
                                        QStringLiteral(" cannot be read: ") + c.reason + u'.');
    }
}

TEST(ReadFile, LinesThatCouldNotBeReadBackAreNotWritten) {
    // The second line is one character over the limit, and the first shows that lines are counted
    // from 1.
    QStringList lines{QStringLiteral("1 a"), QString(TextLineLengthLimit + 1, u'x')};
    EXPECT_EQ(FaultText(textFileBytes(lines)),
              QStringLiteral("line 2 holds 4097 characters, more than the 4096 a line may hold"));
    // The parentheses matter: they make a list of 100001 empty strings, where braces would try to
    // list its elements.
    EXPECT_EQ(FaultText(textFileBytes(QStringList(TextFileLineLimit + 1))),
              QStringLiteral("it holds more than the 100000 lines a file may hold"));
}
