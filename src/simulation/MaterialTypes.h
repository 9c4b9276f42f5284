#pragma once

#include "base/Result.h"

#include <cstdint>
#include <QStringList>
#include <vector>

namespace crosmel {

// One entry of the material type file.
struct MaterialType {
    QString Abbreviation;
    QString Description;
    std::int16_t ColorIndex = 0;
};

inline constexpr int PaletteSize = 16;

// The fixed palette in which material types are drawn, as opaque 0xAARRGGBB values (what the
// toolkit calls QRgb), and the names the type editor lists for it, by colour index 0..15. An
// index outside the palette gives black.
std::uint32_t PaletteColor(int index);
QString paletteColorName(int index);

// A type file line ends with the character whose code is 50 + the colour index.
QChar colorCharacter(int index);
// The colour index a line's last character stands for; 0 for any character outside the palette.
std::int16_t colorIndexOf(QChar character);

// Only lines of at least four characters that hold a blank are entries of the type file.
bool isTypeFileEntry(const QString& line);

// The type editor's reading: the first character, the text between the blank after it and
// the last character, and the colour of the last character.
std::vector<MaterialType> editorMaterialTypes(const QStringList& lines);

// The step dialog's type items: the first two characters of each entry, the letter and its blank.
QStringList typeItemsOf(const QStringList& lines);

// The simulation's reading: the text before the first blank, and the colour of the last
// character; the description is not read.
std::vector<MaterialType> simulationMaterialTypes(const QStringList& lines);

// The legend of the simulation window: the simulation's reading, each entry with the
// description the type editor reads from the same line.
std::vector<MaterialType> legendMaterialTypes(const QStringList& lines);

// One line per entry: abbreviation, one blank, description, colour character.
QStringList typeFileLines(const std::vector<MaterialType>& types);

// The entry the type editor's Add makes of its fields, or why it refuses them: first a colour
// that is not one of the palette's names as listed (case counts), then an empty field, then an
// abbreviation that one of the listed entries has already (the routes name a type by it alone).
Result<MaterialType> newMaterialType(const QStringList& listedAbbreviations,
                                     const QString& abbreviation, const QString& description,
                                     const QString& colorName);

// The entry the type editor selects after removing entry `removed` of `count` entries: the one
// before it, the new first entry when the first was removed, none (-1) when it was the only one.
int selectionAfterRemove(int removed, int count);

// The five entries the program starts with when there is no type file.
QStringList defaultTypeFileLines();

// The lines of the type file, or why it could not be read (a text file, readTextFile).
Result<QStringList> readTypeFile(const QString& path);

// Rewrites the whole file; the fault when it could not be written or holds an entry that
// Latin-1 cannot store (the file is then as it was).
Outcome writeTypeFile(const QString& path, const std::vector<MaterialType>& types);

} // namespace crosmel
