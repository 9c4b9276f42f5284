/*
 * Runs --convert through RunBatchCapturing and judges it by exit status, standard error and the
 * files it leaves in a temporary folder. A layout taken to GDSII and back must match its source
 * byte for byte. A table of calls pins which mistakes end with status 1 and which with status 2,
 * and a library built in memory shows how control characters in names reach the messages.
 */
#include "support/BatchRunner.h"
#include "support/GdsBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

// A file that cannot be opened comes back as empty bytes, so a missing output shows as a mismatch
// against an expected file that has content.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString Convert = QStringLiteral("--convert");

TEST(ConvertFiles, LayoutToGdsiiAndBackGivesTheSameLayoutFile) {
    TempFolder folder;
    const QString top = QStringLiteral(CROSMEL_EXAMPLES "/nmos.top");
    const QString gds = folder.path(QStringLiteral("nmos.gds"));
    const QString back = folder.path(QStringLiteral("back.top"));
    const BatchRun there = RunBatchCapturing({Convert, top, gds});
    EXPECT_EQ(there.status, 0) << there.standardError.toStdString();
    const BatchRun again = RunBatchCapturing({Convert, gds, back});
    EXPECT_EQ(again.status, 0) << again.standardError.toStdString();
    // The import back must stay silent: a note about a move or a unit would mean that the export
    // had changed the coordinates or the scale.
    EXPECT_EQ(again.standardError, QString());
    EXPECT_EQ(readFile(back), readFile(top));
}

TEST(ConvertFiles, ExitStatuses) {
    TempFolder folder;
    // The first 100 bytes of a good file can still be read but break off early, so the case below
    // meets the message about an invalid file and not the one about an unreadable file.
    folder.write(QStringLiteral("cut.gds"),
                 readFile(QStringLiteral(CROSMEL_TEST_DATA "/gds/box.gds")).left(100));
    const QString data = QStringLiteral(CROSMEL_TEST_DATA "/gds/");
    struct Case {
        const char* name;
        QStringList arguments;
        int status;
        const char* error; // in the standard error
    };
    // Status 1 goes with a command line that is refused for its count or kinds of files, status 2
    // with a file that cannot be read, converted or written.
    const Case cases[] = {
        {"a GDSII file in the plane", {Convert, data + "box.gds", folder.path("box.top")}, 0, ""},
        {"OUT missing", {Convert, data + "box.gds"}, 1, "--convert takes IN and OUT"},
        {"one more argument",
         {Convert, data + "box.gds", folder.path("a.top"), "x"},
         1,
         "--convert takes IN and OUT"},
        {"kinds not told by the names",
         {Convert, data + "box.gds", folder.path("a.png")},
         1,
         "--convert takes a .top and a .gds file"},
        {"IN missing",
         {Convert, folder.path("none.top"), folder.path("a.gds")},
         2,
         "none.top cannot be read"},
        {"IN cut short",
         {Convert, folder.path("cut.gds"), folder.path("a.top")},
         2,
         "cut.gds is not a valid GDSII file"},
        {"a cell outside the plane",
         {Convert, data + "hierarchy.gds", folder.path("a.top")},
         2,
         "the largest, TOP, is converted"},
        {"OUT cannot be written",
         {Convert, data + "box.gds", folder.path("missing/a.top")},
         2,
         "a.top cannot be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BatchRun run = RunBatchCapturing(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.standardError.toStdString();
        // A part of the message is enough here, because the full paths depend on where the
        // temporary folder lies.
        EXPECT_TRUE(run.standardError.contains(QLatin1String(c.error)))
            << run.standardError.toStdString();
    }
    EXPECT_TRUE(folder.exists(QStringLiteral("box.top")));
    // Three of the failing cases name a.top in this folder as OUT, so its absence after the loop
    // shows that none of them left a file behind.
    EXPECT_FALSE(folder.exists(QStringLiteral("a.top")));
}

// A name from the file reaches standard error with what is not printable escaped: it can
// neither start a line of its own nor steer the terminal.
TEST(ConvertFiles, ControlCharactersOfANameAreShownEscaped) {
    TempFolder folder;
    // Printed raw, the escape sequence would erase the terminal's line and the carriage return
    // would go back to its start, so that the rest would look like a message of the program
    // itself.
    const QByteArray name = "A\x1b[2K\rcrosmel: done\n";
    GdsBuilder builder;
    builder.library().cell("TOP").sref(name, 0, 0).endCell();
    // The second cell holds a reference to its own name. That makes the library invalid and forces
    // the message to quote the name.
    builder.cell(name).square(1, 0, 0, 10).sref(name, 5, 5).endCell().endLibrary();
    folder.write(QStringLiteral("loop.gds"), builder.data);
    // And a file name of the same kind.
    const QString gds = folder.path(QStringLiteral("\x1b]0;title\x07.gds"));
    folder.write(QStringLiteral("\x1b]0;title\x07.gds"), builder.data);

    struct Case {
        QString from;
        QString error;
    };
    // The doubled backslashes stand for escapes spelled out in the output: upper-case hex for the
    // escape and bell characters, the short forms for carriage return and line feed. In the second
    // case the file name is spelled out escaped as well, so only the folder is filled in.
    const Case cases[] = {
        {folder.path(QStringLiteral("loop.gds")),
         QStringLiteral(
             "crosmel: %1 is not a valid GDSII file: the cell A\\x1B[2K\\rcrosmel: done\\n "
             "places itself.\n")
             .arg(folder.path(QStringLiteral("loop.gds")))},
        {gds,
         QStringLiteral("crosmel: %1/\\x1B]0;title\\x07.gds is not a valid GDSII file: the cell "
                        "A\\x1B[2K\\rcrosmel: done\\n places itself.\n")
             .arg(folder.path())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toStdString());
        const BatchRun run = RunBatchCapturing({Convert, c.from, folder.path("a.top")});
        EXPECT_EQ(run.status, 2);
        // The whole text is compared, so a control character that slipped through anywhere would
        // fail, and the sole real line feed is the one that ends the message.
        EXPECT_EQ(run.standardError, c.error) << run.standardError.toStdString();
    }
}

} // namespace
