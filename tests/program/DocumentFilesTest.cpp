/*
 * Checks how a route file (.sim) and a layout file (.top) that share a base name are found and
 * read as a pair. readDocuments derives both names from whichever was chosen, fills the layout it
 * is handed and returns the names with the route lines, or a fault that names the file at issue.
 * The layouts handed in start with counts left over, because the function has to replace or clear
 * them in success and failure alike. CheckFile and StripExt are tested on their own.
 */
#include "program/DocumentFiles.h"

#include "base/TextFile.h"
#include "layout/TopFile.h"
#include "support/FaultText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDir>
#include <QFile>

using namespace crosmel;

TEST(DocumentFiles, CheckFileTellsWhetherAFileCanBeRead) {
    TempFolder folder;
    folder.write(QStringLiteral("base.sim"), "1 OXID A 1\r\n");
    EXPECT_TRUE(CheckFile(folder.path(QStringLiteral("base.sim"))));
    // The second path has a folder that does not exist, the last is no path at all. Both count as
    // unreadable, like a missing file.
    for (const QString& missing : {folder.path(QStringLiteral("none.sim")),
                                   folder.path(QStringLiteral("no/base.sim")), QString()}) {
        SCOPED_TRACE(missing.toStdString());
        EXPECT_FALSE(CheckFile(missing));
    }
}

TEST(DocumentFiles, StripExtCutsOnlyTheFileNamesExtension) {
    struct Case {
        const char* text;
        const char* base;
    };
    for (const Case& c : {
             Case{"/home/student/chip.sim", "/home/student/chip"},
             Case{"/home/student/chip.v2.top", "/home/student/chip.v2"},
             Case{"/home/my.docs/chip", "/home/my.docs/chip"},
             Case{"C:\\my.docs\\chip", "C:\\my.docs\\chip"},
             Case{"noname", "noname"},
             Case{"noname.sim", "noname"},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripExt(QString::fromLatin1(c.text)), QString::fromLatin1(c.base));
    }
}

TEST(DocumentFiles, ReadDocumentsReadsThePairOfTheChosenBaseName) {
    auto written = std::make_unique<LayoutModel>();
    // The points are x and y in turn and close the triangle by repeating its first corner; the 0
    // at the end is the index of the mask set below.
    written->Areas[0] = AreaRecord{{0, 0, 100, 0, 0, 100, 0, 0}, QStringLiteral("A"), 0};
    written->AreaCount = 1;
    written->Masks[0] = MaskRecord{QStringLiteral("M"), 255};
    written->MaskCount = 1;
    // If the layout could not be encoded, std::get would throw and end the test here.
    const QByteArray layoutBytes = std::get<QByteArray>(topFileBytes(*written));
    // Spacing that a reader might tidy up has to survive: the double blanks in the second line,
    // the empty third line, and a last line without a line end, which still counts as a line.
    const QByteArray routeBytes = "1 SUBS p 1E15\r\n2  OXID  dry 1000 20\r\n\r\nodd line";
    const QStringList routeLines{QStringLiteral("1 SUBS p 1E15"),
                                 QStringLiteral("2  OXID  dry 1000 20"), QString(),
                                 QStringLiteral("odd line")};

    struct Case {
        const char* name;
        const char* chosen;
        bool route;  // base.sim is there
        bool layout; // base.top is there
        QStringList lines;
        int areas;
    };
    // One file of the pair is enough, whichever was chosen. In the last case base.txt does not
    // exist itself; its base name leads to the two files that do.
    const Case cases[] = {
        {"route and layout", "base.sim", true, true, routeLines, 1},
        {"layout chosen", "base.top", true, true, routeLines, 1},
        {"route without layout", "base.sim", true, false, routeLines, 0},
        {"layout without route", "base.top", false, true, {}, 1},
        {"any extension", "base.txt", true, true, routeLines, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.route)
            folder.write(QStringLiteral("base.sim"), routeBytes);
        if (c.layout)
            folder.write(QStringLiteral("base.top"), layoutBytes);
        auto layout = std::make_unique<LayoutModel>();
        layout->AreaCount = 3; // left from an earlier document
        layout->MaskCount = 2;

        const auto result = readDocuments(folder.path(QString::fromLatin1(c.chosen)), *layout);
        const auto* opened = std::get_if<OpenedDocuments>(&result);
        ASSERT_NE(opened, nullptr) << FaultText(result).toStdString();
        // Both names are filled in even where one of the files is absent.
        EXPECT_EQ(opened->files.SimFileName, folder.path(QStringLiteral("base.sim")));
        EXPECT_EQ(opened->files.TopFileName, folder.path(QStringLiteral("base.top")));
        EXPECT_EQ(opened->routeLines, c.lines);
        EXPECT_EQ(layout->AreaCount, c.areas);
        // The layout as written has one area and one mask, so a single expected number serves both
        // counts. Without a layout file it is 0, and the counts set above must be gone.
        EXPECT_EQ(layout->MaskCount, c.areas);
        if (c.areas > 0) {
            EXPECT_EQ(layout->Areas[0].Points, written->Areas[0].Points);
            EXPECT_EQ(layout->Masks[0].Color, 255);
        }
    }
}

TEST(DocumentFiles, TheFrozenRouteFileIsReadAndWrittenBackByteForByte) {
    const QString path = QStringLiteral(CROSMEL_TEST_DATA "/route.sim");
    QFile file(path);
    // Opened without QIODevice::Text, so the stored line ends stay as they are on disk for the
    // comparison at the end.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    auto layout = std::make_unique<LayoutModel>();

    const auto result = readDocuments(path, *layout);
    const auto* opened = std::get_if<OpenedDocuments>(&result);
    ASSERT_NE(opened, nullptr) << FaultText(result).toStdString();
    const QStringList lines{QStringLiteral("1 SUBS Substrat p 1E15 3"),
                            QStringLiteral(u"2 OXID Oxyd\u00e9 1"),
                            QStringLiteral("3 DEPO Poly n 0.5")};
    EXPECT_EQ(opened->routeLines, lines);
    EXPECT_EQ(layout->AreaCount, 0) << "it has no layout file beside it";
    // Encoding the lines again must give back the accented letter and the line ends as stored.
    EXPECT_EQ(std::get<QByteArray>(textFileBytes(opened->routeLines)), stored);
}

TEST(DocumentFiles, ReadDocumentsReportsTheFaultyFileAndLeavesTheLayoutEmpty) {
    struct Case {
        const char* name;
        const char* routeFile; // nullptr: none; "/": a folder stands there
        const char* layoutFile;
        const char* named; // the file the error names
    };
    // A folder in the place of a file makes opening fail without depending on permissions. In the
    // last case base.sim is the name passed in, yet with neither file there the fault names
    // base.top.
    const Case cases[] = {
        {"route cannot be read", "/", "", "base.sim"},
        {"layout cannot be read", "1 SUBS\r\n", "/", "base.top"},
        {"layout is cut short", "1 SUBS\r\n", "\x01", "base.top"},
        {"nothing there", nullptr, nullptr, "base.top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto put = [&folder](const char* name, const char* contents) {
            // A null pointer has to leave before the conversion to QByteArray, which would make it
            // an empty array and put an empty file where there should be none.
            if (contents == nullptr)
                return;
            if (QByteArray(contents) == "/")
                QDir(folder.path()).mkdir(QString::fromLatin1(name));
            else
                folder.write(QString::fromLatin1(name), QByteArray(contents));
        };
        put("base.sim", c.routeFile);
        put("base.top", c.layoutFile);
        auto layout = std::make_unique<LayoutModel>();
        layout->AreaCount = 3;
        layout->MaskCount = 2;

        const auto result = readDocuments(folder.path(QStringLiteral("base.sim")), *layout);
        const QString error = FaultText(result);
        // The message shows paths with the platform's own separators, so the expected path is
        // converted before the search.
        EXPECT_TRUE(
            error.contains(QDir::toNativeSeparators(folder.path(QString::fromLatin1(c.named)))))
            << error.toStdString();
        // The counts are cleared in all four cases, also where the route file is the faulty one,
        // so a caller must not pass in a layout it wants to keep when reading fails.
        EXPECT_EQ(layout->AreaCount, 0);
        EXPECT_EQ(layout->MaskCount, 0);
    }
}
