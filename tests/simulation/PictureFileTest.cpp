/*
 * Checks that a cross section written as PNG keeps its palette entries, and that a picture that
 * was never made is refused. The first test runs a short route through StepEngine, paints the
 * columns and decodes the PNG bytes again with QImage.
 */
#include "simulation/PictureFile.h"

#include "support/FaultText.h"
#include "support/LayoutBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QImage>

using namespace crosmel;

TEST(PictureFile, PngHoldsThePixelsAsPaletteEntries) {
    LayoutBuilder l;
    l.mask("Gate").rectangle(0, 100, 300);
    StepEngine engine(l.layout(), BuildMaskCrossings(l.layout(), 150), 10, 0.5f);
    // The tallest columns hold 5 + 1 + 0.0125 units, which at 40 pixels a unit gives 240.5. The
    // type x is not in the default type file. The empty handler is enough because the layout has
    // the mask Gate.
    for (const char* line : {"1 SUBS Si p 1E15 5", "2 DEPO R F 1", "3 MASK R E Gate POSI",
                             "4 ETCH E 1.5", "5 DEPO Q x 0.0125"})
        engine.executeLine(QString::fromLatin1(line), {});
    const std::vector<MaterialType> types = simulationMaterialTypes(defaultTypeFileLines());
    const CrossSectionImage picture = crossSectionPicture(engine.columns(), types);
    ASSERT_EQ(picture.height, 240); // 6.0125 units, 240.5 pixels rounded to even

    const QImage read = QImage::fromData(pngBytes(picture), "PNG");
    ASSERT_EQ(read.format(), QImage::Format_Indexed8);
    ASSERT_EQ(read.size(), QSize(picture.width, picture.height));
    EXPECT_EQ(read.dotsPerMeterX(), 3780);
    EXPECT_EQ(read.dotsPerMeterY(), 3780);
    const CrossSectionColorTable& colors = crossSectionColors();
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Pixels are stored row by row, so the entry at x, y is found at y * width + x.
            const std::uint8_t entry =
                picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
            // pixel() looks the index up in the colour table of the PNG, so this covers both the
            // indices and the table.
            ASSERT_EQ(read.pixel(x, y), colors[entry]) << x << ", " << y;
        }
    }
}

TEST(PictureFile, APictureThatCouldNotBeMadeIsNotSaved) {
    TempFolder folder;
    // A default picture holds no pixels. The fault has to come without a file being left behind.
    const QString error =
        FaultText(savePicture(folder.path(QStringLiteral("cut.png")), CrossSectionImage()));
    EXPECT_TRUE(error.contains(QStringLiteral("too large"))) << error.toStdString();
    EXPECT_FALSE(folder.exists(QStringLiteral("cut.png")));
}
