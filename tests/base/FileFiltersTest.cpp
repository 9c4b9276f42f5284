/*
 * Checks how the filter string of a file dialog is taken apart into extensions, and how the chosen
 * entry completes a typed name. Entries are separated by two semicolons, and each lists its
 * patterns in parentheses.
 */
#include "base/FileFilters.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// Png and Svg repeat the two entries of Pictures exactly, as a dialog returns the chosen one.
const QString Pictures = QStringLiteral("PNG pictures (*.png);;SVG pictures (*.svg)");
const QString Png = QStringLiteral("PNG pictures (*.png)");
const QString Svg = QStringLiteral("SVG pictures (*.svg)");
const QString Gds = QStringLiteral("GDSII files (*.gds *.gds2 *.gdsii)");

} // namespace

TEST(FileFilters, ListsTheOfferedExtensions) {
    EXPECT_EQ(filterExtensions(Pictures), (QStringList{"png", "svg"}));
    EXPECT_EQ(filterExtensions(Gds), (QStringList{"gds", "gds2", "gdsii"}));
    // The pattern (*) names no extension, so it adds nothing to the list.
    EXPECT_EQ(filterExtensions(QStringLiteral("All files (*)")), QStringList());
}

TEST(FileFilters, TheChosenEntryGivesANameWithoutAnOfferedExtensionItsOwn) {
    struct Case {
        const char* name;
        QString path;
        QString filters;
        QString chosen;
        QString saved;
    };
    // Only an extension among the offered ones counts: "2" is not in Pictures, so /d/step.2
    // becomes /d/step.2.svg, with the new ending added and not put in place of the old.
    const Case cases[] = {
        {"no extension, SVG chosen", "/d/nmos-cut", Pictures, Svg, "/d/nmos-cut.svg"},
        {"no extension, PNG chosen", "/d/nmos-cut", Pictures, Png, "/d/nmos-cut.png"},
        {"an offered extension wins over the entry", "/d/cut.png", Pictures, Svg, "/d/cut.png"},
        {"in any case", "/d/cut.SVG", Pictures, Png, "/d/cut.SVG"},
        {"a dot of the name is no extension", "/d/step.2", Pictures, Svg, "/d/step.2.svg"},
        {"a dotted folder", "/d.x/cut", Pictures, Png, "/d.x/cut.png"},
        {"the first of an entry's extensions", "/d/chip", Gds, Gds, "/d/chip.gds"},
        {"another of them stays", "/d/chip.gds2", Gds, Gds, "/d/chip.gds2"},
        {"an entry without extensions adds none", "/d/any", "All files (*)", "All files (*)",
         "/d/any"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pathWithChosenExtension(c.path, c.filters, c.chosen), c.saved);
    }
}
