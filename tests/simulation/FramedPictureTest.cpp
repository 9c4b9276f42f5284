#include "simulation/FramedPicture.h"

#include "support/LayoutBuilder.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

StepEngine gateEngine(const LayoutBuilder& l) {
    StepEngine engine(l.layout(), BuildMaskCrossings(l.layout(), 150), 10, 0.5f);
    for (const char* line : {"1 SUBS Si p 1E15 5", "2 DEPO R F 1", "3 MASK R E Gate POSI",
                             "4 ETCH E 1.5", "5 DEPO Q x 0.0125"})
        engine.executeLine(QString::fromLatin1(line), {});
    return engine;
}

} // namespace

TEST(FramedPicture, DrawsTheStructureAsThePlainPictureDoesAtAnySize) {
    LayoutBuilder l;
    l.mask("Gate").rectangle(0, 100, 300);
    const StepEngine engine = gateEngine(l);
    const std::vector<MaterialType> types = simulationMaterialTypes(defaultTypeFileLines());
    const CrossSectionImage plain = crossSectionPicture(engine.columns(), types);

    struct Case {
        PictureOptions options;
        int width;
        int height;
        // The plain picture's column and row that pixel (x, y) of the structure shows.
        int (*column)(int x);
        int (*row)(int y);
    };
    const auto same = [](int v) { return v; };
    for (const Case& c : {Case{{}, 600, 240, same, same},
                          Case{{.width = 300}, 300, 240, [](int x) { return 2 * x; }, same},
                          Case{{.height = 120}, 600, 120, same, [](int y) { return 2 * y; }}}) {
        SCOPED_TRACE(c.width * 1000 + c.height);
        const auto layout = pictureLayout(engine.columns(), types, c.options);
        ASSERT_TRUE(std::holds_alternative<PictureLayout>(layout));
        const CrossSectionImage framed =
            framedPicture(engine.columns(), types, std::get<PictureLayout>(layout));
        ASSERT_EQ(framed.width, c.width);
        ASSERT_EQ(framed.height, c.height);
        int differing = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const auto at = [](const CrossSectionImage& p, int px, int py) {
                    return p.pixels[static_cast<std::size_t>(py) * p.width + px];
                };
                // Rows halved may round a layer's edge by one row.
                if (at(framed, x, y) != at(plain, c.column(x), c.row(y)))
                    ++differing;
            }
        }
        EXPECT_LE(differing, c.height == 240 ? 0 : 2 * c.width) << "pixels differ";
    }
}
