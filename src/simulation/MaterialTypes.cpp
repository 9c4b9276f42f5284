/*
 * Turns the lines of the material type file into entries and back, holds the palette that their
 * colours index, and checks the entries a user adds. The readings share one filter,
 * isTypeFileEntry, so they agree on which lines count, and those that build entries take the
 * colour from the last character through colorIndexOf. typeFileLines goes the other way, and
 * writeTypeFile stores its result. Text that cannot be read or stored comes back as a Fault, and
 * no state is kept between calls.
 */
#include "simulation/MaterialTypes.h"

#include "base/TextFile.h"
#include "base/WholeFile.h"

#include <array>

namespace crosmel {

namespace {

struct PaletteEntry {
    const char* name;
    int red, green, blue;
};

// The position in this table is the colour index that type files store as a character, so
// reordering the rows would recolour the entries of existing files.
constexpr std::array<PaletteEntry, PaletteSize> Palette{{
    {"Black", 0, 0, 0},
    {"Blue", 0, 0, 128},
    {"Green", 0, 128, 0},
    {"Cyan", 0, 128, 128},
    {"Red", 128, 0, 0},
    {"Magenta", 128, 0, 128},
    {"Yellow", 128, 128, 0},
    {"White", 192, 192, 192},
    {"Gray", 128, 128, 128},
    {"Light Blue", 0, 0, 255},
    {"Light Green", 0, 255, 0},
    {"Light Cyan", 0, 255, 255},
    {"Light Red", 255, 0, 0},
    {"Light Magenta", 255, 0, 255},
    {"Light Yellow", 255, 255, 0},
    {"Bright White", 255, 255, 255},
}};

// Index 0 is written as '2', index 8 as ':' and index 15 as 'A' (code 65).
constexpr int FirstColorCode = 50;

bool inPalette(int index) {
    return index >= 0 && index < PaletteSize;
}

} // namespace

std::uint32_t PaletteColor(int index) {
    if (!inPalette(index))
        index = 0;
    const PaletteEntry& entry = Palette[static_cast<std::size_t>(index)];
    // Each part is widened to unsigned before its shift; index 3 (0, 128, 128) gives 0xFF008080.
    return 0xFF000000u | static_cast<std::uint32_t>(entry.red) << 16 |
           static_cast<std::uint32_t>(entry.green) << 8 | static_cast<std::uint32_t>(entry.blue);
}

QString paletteColorName(int index) {
    return inPalette(index) ? QString::fromLatin1(Palette[static_cast<std::size_t>(index)].name)
                            : QString();
}

QChar colorCharacter(int index) {
    return QChar(FirstColorCode + index);
}

std::int16_t colorIndexOf(QChar character) {
    // The subtraction is done in int, so a character below code 50 gives a negative index, which
    // inPalette turns away.
    const int index = character.unicode() - FirstColorCode;
    return static_cast<std::int16_t>(inPalette(index) ? index : 0);
}

bool isTypeFileEntry(const QString& line) {
    // Four characters are the least that hold an abbreviation, a blank, a description and a
    // colour, as in "p X7".
    return line.size() >= 4 && line.contains(u' ');
}

std::vector<MaterialType> editorMaterialTypes(const QStringList& lines) {
    std::vector<MaterialType> types;
    for (const QString& line : lines) {
        // The length leaves out the first two characters and the last: "p PType7" has 8, so 5 are
        // taken from position 2, "PType".
        if (isTypeFileEntry(line))
            types.push_back(
                {line.left(1), line.mid(2, line.size() - 3), colorIndexOf(line.back())});
    }
    return types;
}

QStringList typeItemsOf(const QStringList& lines) {
    QStringList items;
    for (const QString& line : lines) {
        if (isTypeFileEntry(line))
            items.append(line.left(2));
    }
    return items;
}

std::vector<MaterialType> simulationMaterialTypes(const QStringList& lines) {
    std::vector<MaterialType> types;
    for (const QString& line : lines) {
        if (isTypeFileEntry(line))
            types.push_back({line.left(line.indexOf(u' ')), QString(), colorIndexOf(line.back())});
    }
    return types;
}

std::vector<MaterialType> legendMaterialTypes(const QStringList& lines) {
    std::vector<MaterialType> types = simulationMaterialTypes(lines);
    // A filter changed in only one of the two readings would make the index below pair the wrong
    // entries.
    const std::vector<MaterialType> described = editorMaterialTypes(lines);
    // Both readings take the same lines, so their entries pair up.
    for (std::size_t k = 0; k < types.size(); ++k)
        types[k].Description = described[k].Description;
    return types;
}

// The entry p, PType, 5 becomes "p PType7", as 50 + 5 is the code of '7'.
QStringList typeFileLines(const std::vector<MaterialType>& types) {
    QStringList lines;
    for (const MaterialType& type : types)
        lines.append(type.Abbreviation + u' ' + type.Description + colorCharacter(type.ColorIndex));
    return lines;
}

Result<MaterialType> newMaterialType(const QStringList& listedAbbreviations,
                                     const QString& abbreviation, const QString& description,
                                     const QString& colorName) {
    int color = 0;
    while (color < PaletteSize && paletteColorName(color) != colorName)
        ++color;
    if (color == PaletteSize)
        return Fault{QStringLiteral("Unknown color")};
    // An empty description with a one-letter abbreviation would give a line of three characters,
    // which isTypeFileEntry drops on the next reading.
    if (abbreviation.isEmpty() || description.isEmpty())
        return Fault{QStringLiteral("Some of important fields are empty!!!")};
    if (listedAbbreviations.contains(abbreviation))
        return Fault{QStringLiteral("There is a type %1 already: each type needs an abbreviation "
                                    "of its own.")
                         .arg(abbreviation)};
    return MaterialType{abbreviation, description, static_cast<std::int16_t>(color)};
}

int selectionAfterRemove(int removed, int count) {
    if (count <= 1)
        return -1;
    return removed > 0 ? removed - 1 : 0;
}

// The closing characters stand for the colours 5, 1, 2, 3 and 10; the last description keeps its
// trailing blank.
QStringList defaultTypeFileLines() {
    return {QStringLiteral("p PType7"), QStringLiteral("n NType3"), QStringLiteral("O Oxidize4"),
            QStringLiteral("M Metalize5"), QStringLiteral("F Fotoresist <")};
}

Result<QStringList> readTypeFile(const QString& path) {
    Result<QStringList> lines = readTextFile(path);
    if (const Fault* fault = std::get_if<Fault>(&lines))
        return Fault{QStringLiteral("The material type file ") + fault->text};
    return lines;
}

Outcome writeTypeFile(const QString& path, const std::vector<MaterialType>& types) {
    // The bytes are made in full before the file is touched, so a refused entry leaves it as it
    // was.
    const Result<QByteArray> bytes = textFileBytes(typeFileLines(types));
    if (const Fault* refusal = std::get_if<Fault>(&bytes))
        return saveFault(path, refusal->text);
    return writeWholeFile(path, std::get<QByteArray>(bytes));
}

} // namespace crosmel
