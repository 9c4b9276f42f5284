/*
 * Tests the colour palette, the one-line text form of a material type and the rules for adding,
 * removing, saving and loading types. The same lines go through the editor, simulation and legend
 * readers, which differ in how much of a line they keep, and expectTypes compares what comes out
 * with literal entries. typeFileLines turns entries back into lines, so reading and writing are
 * checked against each other in memory first. The last two tests then do the same through real
 * files in a TempFolder.
 */
#include "simulation/MaterialTypes.h"

#include "base/TextFile.h"
#include "support/FaultText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QColor>

using namespace crosmel;

namespace {

// An expected entry as plain literals, so that a test can state a whole list in braces. An empty
// description matches a reader that leaves the field unset, since Qt compares null and empty
// strings as equal.
struct Decoded {
    const char* abbreviation;
    const char* description;
    int color;
};

void expectTypes(const std::vector<MaterialType>& types, const std::vector<Decoded>& expected) {
    // Ends the helper when the lengths differ, because the loop below indexes both lists with the
    // same i. The calling test still goes on after it.
    ASSERT_EQ(types.size(), expected.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(types[i].Abbreviation, QString::fromLatin1(expected[i].abbreviation));
        EXPECT_EQ(types[i].Description, QString::fromLatin1(expected[i].description));
        EXPECT_EQ(types[i].ColorIndex, expected[i].color);
    }
}

} // namespace

TEST(MaterialTypes, PaletteHasSixteenNamedColours) {
    struct Case {
        int index;
        const char* name;
        QColor color;
    };
    const Case cases[] = {
        {0, "Black", QColor(0, 0, 0)},
        {1, "Blue", QColor(0, 0, 128)},
        {2, "Green", QColor(0, 128, 0)},
        {3, "Cyan", QColor(0, 128, 128)},
        {4, "Red", QColor(128, 0, 0)},
        {5, "Magenta", QColor(128, 0, 128)},
        {6, "Yellow", QColor(128, 128, 0)},
        {7, "White", QColor(192, 192, 192)},
        {8, "Gray", QColor(128, 128, 128)},
        {9, "Light Blue", QColor(0, 0, 255)},
        {10, "Light Green", QColor(0, 255, 0)},
        {11, "Light Cyan", QColor(0, 255, 255)},
        {12, "Light Red", QColor(255, 0, 0)},
        {13, "Light Magenta", QColor(255, 0, 255)},
        {14, "Light Yellow", QColor(255, 255, 0)},
        {15, "Bright White", QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paletteColorName(c.index), QString::fromLatin1(c.name));
        EXPECT_EQ(QColor(PaletteColor(c.index)), c.color);
    }
}

TEST(MaterialTypes, ColourCharactersRunFromTwoToA) {
    // The characters have consecutive codes, so the character is '2' plus the index: 0 gives '2',
    // 10 gives '<' and 15 gives 'A'. The file stores a colour as this one character.
    const QString characters = QStringLiteral("23456789:;<=>?@A");
    for (int index = 0; index < PaletteSize; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(colorCharacter(index), characters[index]);
        EXPECT_EQ(colorIndexOf(characters[index]), index);
    }
    // '1' and 'B' are the direct neighbours of the range. A character outside it reads as index 0,
    // black, and is not reported as an error.
    for (const QChar outside : {QChar(u'1'), QChar(u'B'), QChar(u' '), QChar(0xff)})
        EXPECT_EQ(colorIndexOf(outside), 0);
}

TEST(MaterialTypes, DefaultFileDecodesInEveryReader) {
    const QStringList lines = defaultTypeFileLines();
    // The last character of a line is the colour and is cut off before the description is taken.
    // For F that is '<', index 10, and the blank in front of it stays in the description.
    expectTypes(editorMaterialTypes(lines), {{"p", "PType", 5},
                                             {"n", "NType", 1},
                                             {"O", "Oxidize", 2},
                                             {"M", "Metalize", 3},
                                             {"F", "Fotoresist ", 10}});
    // The simulation reader takes over the abbreviation and colour only, so its descriptions stay
    // empty.
    expectTypes(simulationMaterialTypes(lines),
                {{"p", "", 5}, {"n", "", 1}, {"O", "", 2}, {"M", "", 3}, {"F", "", 10}});
    expectTypes(legendMaterialTypes(lines), {{"p", "PType", 5},
                                             {"n", "NType", 1},
                                             {"O", "Oxidize", 2},
                                             {"M", "Metalize", 3},
                                             {"F", "Fotoresist ", 10}});
    // An item is the first two characters of its line, so a one-letter abbreviation keeps the
    // blank after it.
    EXPECT_EQ(typeItemsOf(lines), (QStringList{"p ", "n ", "O ", "M ", "F "}));
    // Read and saved unchanged, the file keeps its lines, the trailing blank included.
    EXPECT_EQ(typeFileLines(editorMaterialTypes(lines)), lines);
    EXPECT_EQ(paletteColorName(editorMaterialTypes(lines)[4].ColorIndex),
              QStringLiteral("Light Green"));
}

TEST(MaterialTypes, ReadersSkipWhatIsNoEntryAndReadStrictlyByLine) {
    // The first four lines give no entry in any reader: one is empty, one ends after the blank and
    // two hold no blank. The accepted lines have their blank in the second or third place. Neither
    // '1' nor '~' is a colour character, so x and y get colour 0.
    const QStringList lines{
        "",        "p ",     "abc",        "nospace", "q \"quoted, with comma\"9",
        "x Poly1", "y Bad~", "Si Silicon4"};
    // The editor takes one character as the abbreviation, drops the second and starts the
    // description at the third. "Si Silicon4" therefore becomes S with a description that begins
    // with a blank.
    expectTypes(editorMaterialTypes(lines), {{"q", "\"quoted, with comma\"", 7},
                                             {"x", "Poly", 0},
                                             {"y", "Bad", 0},
                                             {"S", " Silicon", 2}});
    // Here both leading characters count, less a blank, so Si keeps its two letters.
    expectTypes(simulationMaterialTypes(lines),
                {{"q", "", 7}, {"x", "", 0}, {"y", "", 0}, {"Si", "", 2}});
    // The legend names the letter that layers are matched with.
    expectTypes(legendMaterialTypes(lines), {{"q", "\"quoted, with comma\"", 7},
                                             {"x", "Poly", 0},
                                             {"y", "Bad", 0},
                                             {"Si", " Silicon", 2}});
    EXPECT_EQ(typeItemsOf(lines), (QStringList{"q ", "x ", "y ", "Si"}));
}

TEST(MaterialTypes, OutOfRangeColourIsSavedAsBlack) {
    // Both colour characters read as 0. The original character is not kept with the entry, so
    // saving writes '2', the character of index 0.
    const auto types = editorMaterialTypes({"x Poly1", "y Bad~"});
    EXPECT_EQ(typeFileLines(types), (QStringList{"x Poly2", "y Bad2"}));
    // Index 12 lies in the range and is written as '2' plus 12, which is '>'.
    EXPECT_EQ(typeFileLines({{"x", "Poly", 12}}), QStringList{"x Poly>"});
}

TEST(MaterialTypes, RemovingAnEntrySelectsTheOneBefore) {
    struct Case {
        const char* name;
        // The count is the one before the removal. The selection moves to removed - 1 but not
        // below 0 while entries remain; -1 means that the list has become empty.
        int removed, count, expected;
    };
    const Case cases[] = {
        {"entry 3", 3, 5, 2},
        {"entry 0 of several", 0, 5, 0},
        {"the last one", 4, 5, 3},
        {"the only entry", 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selectionAfterRemove(c.removed, c.count), c.expected);
    }
}

TEST(MaterialTypes, AddedTypeIsCheckedColourFirstAndNeedsALetterOfItsOwn) {
    // The letters already in use. They are compared with case, so P can be added beside p.
    const QStringList listed{"p", "n", "O", "M", "F"};
    const QString empty = QStringLiteral("Some of important fields are empty!!!");
    const QString taken =
        QStringLiteral("There is a type p already: each type needs an abbreviation of its own.");
    struct Case {
        const char* name;
        const char* abbreviation;
        const char* description;
        const char* color;
        QString fault; // empty: added
        // Compared only when the type is added; the rows with a fault leave it at 0.
        int colorIndex;
    };
    // The rows that break two rules at once fix the order of the checks: colour, then empty
    // fields, then a taken letter. Colour names are matched with case, so "black" is unknown.
    const Case cases[] = {
        {"new letter", "x", "Poly", "Light Red", {}, 12},
        {"letter in the other case", "P", "Poly", "Black", {}, 0},
        {"colour written otherwise", "x", "Poly", "black", "Unknown color", 0},
        {"no colour before the empty fields", "", "", "", "Unknown color", 0},
        {"no abbreviation", "", "Poly", "Red", empty, 0},
        {"no description", "x", "", "Red", empty, 0},
        {"letter taken", "p", "Poly", "Red", taken, 0},
        {"empty fields before a taken letter", "p", "", "Red", empty, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<MaterialType> added =
            newMaterialType(listed, QString::fromLatin1(c.abbreviation),
                            QString::fromLatin1(c.description), QString::fromLatin1(c.color));
        EXPECT_EQ(FaultText(added), c.fault);
        // The pointer is null when the result holds a fault, so the fields are compared only for
        // an added type.
        if (const auto* type = std::get_if<MaterialType>(&added)) {
            EXPECT_EQ(type->Abbreviation, QString::fromLatin1(c.abbreviation));
            EXPECT_EQ(type->Description, QString::fromLatin1(c.description));
            EXPECT_EQ(type->ColorIndex, c.colorIndex);
        }
    }
}

TEST(MaterialTypes, FileIsWrittenWholeAndReadBack) {
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("crosmel.typ"));
    const std::vector<MaterialType> types = editorMaterialTypes(defaultTypeFileLines());
    EXPECT_EQ(FaultText(writeTypeFile(path, types)), QString());
    // Each line ends in CR LF, the last one included. The colours 5, 1, 2, 3 and 10 appear as '7',
    // '3', '4', '5' and '<'.
    EXPECT_EQ(
        folder.read(QStringLiteral("crosmel.typ")),
        QByteArray("p PType7\r\nn NType3\r\nO Oxidize4\r\nM Metalize5\r\nF Fotoresist <\r\n"));
    // Reading removes the line ends and adds no empty line after the last one.
    EXPECT_EQ(readTypeFile(path), Result<QStringList>(defaultTypeFileLines()));

    // Writing an empty list over the existing file must leave none of its five lines behind.
    EXPECT_EQ(FaultText(writeTypeFile(path, {})), QString());
    EXPECT_EQ(folder.read(QStringLiteral("crosmel.typ")), QByteArray());
}

TEST(MaterialTypes, FilesThatCannotBeUsedGiveAnErrorText) {
    TempFolder folder;
    // Nothing has been written to the new folder, so this path names no file.
    const QString missing = folder.path(QStringLiteral("crosmel.typ"));
    const QString read = FaultText(readTypeFile(missing));
    // The text shows the path with the separators of the platform, so the expected path has to be
    // converted too.
    EXPECT_TRUE(read.startsWith(QStringLiteral("The material type file ") +
                                QDir::toNativeSeparators(missing)))
        << read.toStdString();

    // The parent folders do not exist and the writer has to report that instead of creating them.
    // The list is empty, so the fault comes from the path alone.
    const QString written =
        FaultText(writeTypeFile(folder.path(QStringLiteral("no/such/folder/crosmel.typ")), {}));
    EXPECT_TRUE(written.contains(QStringLiteral("crosmel.typ"))) << written.toStdString();
}
