/*
 * Runs the batch program on one example route with various picture options and examines the files
 * it writes. PNG pictures are compared by pixels, mostly against the plain picture without
 * options, and SVG by its elements. The animation is taken apart into its chunks, each frame is
 * rebuilt as a PNG of its own, and the result is compared with a picture drawn directly through
 * the library. The numbers in the checks, such as 600 columns for the structure and 18 rows for
 * the title, are the layout these tests hold the program to.
 */
#include "program/DocumentFiles.h"
#include "program/LiveCut.h"
#include "program/ProgramFolder.h"
#include "simulation/FramedPicture.h"
#include "simulation/PictureFile.h"
#include "support/BatchRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <QXmlStreamReader>

namespace {

// The NMOS example cut at (0, 300) with the default types, drawn with the options given.
class PictureOptions : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write(QStringLiteral("default.typ"), crosmel::defaultTypeFileBytes());
    }

    // The options under test go after the fixed ones. The caller names the output file, so that it
    // can look afterwards whether one was written.
    BatchRun run(const QStringList& options, const QString& out) const {
        return RunBatchCapturing(
            QStringList{QStringLiteral("--simulate"), QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"),
                        QStringLiteral("--cut"), QStringLiteral("0,300"), QStringLiteral("--types"),
                        folder.path(QStringLiteral("default.typ")), QStringLiteral("--png"), out} +
            options);
    }

    // Each call writes the same cut.png again, which is harmless because the image is loaded
    // before returning. Conversion to RGB32 gives all pictures one pixel format, so that they can
    // be compared whatever format the file used.
    QImage picture(const QStringList& options) const {
        const QString out = folder.path(QStringLiteral("cut.png"));
        const BatchRun done = run(options, out);
        EXPECT_EQ(done.status, 0) << done.standardError.toStdString();
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    }

    TempFolder folder;
};

// The alpha byte is FF because pixel() gives opaque colours for an RGB32 image; without it no
// comparison would match.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Background = 0xFFD4D0C8;

// The colours of the structure, which the plain picture shows and nothing else.
QSet<QRgb> colours(const QImage& image, QRect within) {
    QSet<QRgb> found;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x)
            found.insert(image.pixel(x, y));
    }
    return found;
}

// The columns from the first to the last that hold black in these rows; (-1, -1) when none.
std::pair<int, int> blackColumns(const QImage& image, int firstRow, int lastRow) {
    std::pair<int, int> span{-1, -1};
    for (int x = 0; x < image.width(); ++x) {
        for (int y = firstRow; y <= lastRow; ++y) {
            if (image.pixel(x, y) == Black) {
                // The first column stays once it is set, while the last moves on with each column
                // that holds black. With black in columns 5 and 9 the span goes from (-1, -1) to
                // (5, 5) and then (5, 9). One black pixel is enough for a column, so the rows
                // below it are skipped.
                span = {span.first < 0 ? x : span.first, x};
                break;
            }
        }
    }
    return span;
}

} // namespace

TEST_F(PictureOptions, WithoutThemThePictureIsAsBefore) {
    const QImage plain = picture({});
    ASSERT_EQ(plain.width(), 600);
    QSet<QRgb> structure = colours(plain, plain.rect());
    EXPECT_FALSE(structure.contains(Black));
}

TEST_F(PictureOptions, TheLegendShowsASwatchForEveryMaterialAndTheTitleIsDrawnAbove) {
    const QImage plain = picture({});
    QSet<QRgb> materials = colours(plain, plain.rect());
    materials.remove(Background);
    // With too few colours the search for swatches below would prove little or nothing.
    ASSERT_GE(materials.size(), 3);

    struct Case {
        const char* title;
        // Counted in characters. For the default title it is the size of the literal less its
        // closing zero: 23 - 1 = 22.
        qsizetype shownLength; // the default title is the route file and the cut
    };
    for (const Case& c : {Case{"Gate oxide", 10}, Case{"NMOS after the last step", 24},
                          Case{nullptr, qsizetype(sizeof("nmos.sim, cut at 0,300") - 1)}}) {
        SCOPED_TRACE(c.title ? c.title : "default");
        QStringList options{QStringLiteral("--legend")};
        if (c.title)
            options << QStringLiteral("--title") << QString::fromLatin1(c.title);
        const QImage framed = picture(options);
        // The legend stands beside the 600 columns and holds each colour as a 10 by 10 square.
        ASSERT_GT(framed.width(), 600);
        ASSERT_GE(framed.height(), plain.height());
        const QRect legend(600, 0, framed.width() - 600, framed.height());
        for (const QRgb colour : materials) {
            SCOPED_TRACE(colour);
            // Slides a 10 by 10 window over the legend until one holds this colour and no other. A
            // swatch of another size, or one with something drawn into it, is not found when it is
            // smaller than that window.
            bool square = false;
            for (int y = legend.top(); y + 9 < legend.bottom() && !square; ++y) {
                for (int x = legend.left(); x + 9 < legend.right() && !square; ++x)
                    square = colours(framed, QRect(x, y, 10, 10)) == QSet<QRgb>{colour};
            }
            EXPECT_TRUE(square);
        }
        // Its names are black text right of the squares.
        EXPECT_GT(blackColumns(framed, 0, framed.height() - 1).second, 600 + 14);
        // The title's characters are six pixels wide in the rows above the structure; the
        // structure below keeps the plain picture's pixels.
        const int top = framed.height() - plain.height() > 0 ? 18 : 0;
        // The title has to add height: if the framed picture were no taller than the plain one,
        // top would be 0 and the test would end here.
        ASSERT_EQ(top, 18);
        const auto [first, last] = blackColumns(framed, 0, top - 1);
        ASSERT_GE(first, 0);
        // For the 10 characters of "Gate oxide" the black may span 55 to 60 columns: the last
        // character has to be reached, but its cell need not be filled. The rows are searched over
        // the full width, so black from the legend beside the title would also break the upper
        // limit.
        EXPECT_LE(last - first + 1, 6 * c.shownLength);
        EXPECT_GT(last - first + 1, 6 * (c.shownLength - 1));
        // An exact match of the pixels shows that title and legend were put around the structure
        // without scaling or covering it.
        EXPECT_EQ(framed.copy(0, top, 600, plain.height()), plain);
    }
}

TEST_F(PictureOptions, AFixedHeightGivesEveryStepOfASeriesTheSameSize) {
    struct Case {
        QStringList options;
        QSize size;
    };
    for (const Case& c : {Case{{QStringLiteral("--height"), QStringLiteral("150")}, {600, 150}},
                          Case{{QStringLiteral("--height=150"), QStringLiteral("--width=500"),
                                QStringLiteral("--legend"), QStringLiteral("--axes")},
                               {500, 150}}}) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        // Takes steps 0, 3, 6, 9 and 12, so that structures of different heights have to come out
        // at one size.
        for (int step = 0; step <= 12; step += 3) {
            SCOPED_TRACE(step);
            const QImage framed =
                picture(c.options + QStringList{QStringLiteral("--until"), QString::number(step)});
            EXPECT_EQ(framed.size(), c.size);
            // The structure, too tall for 150 pixels at its own scale, is scaled to fit: it
            // stands on the bottom of its area and its tallest column reaches the area's top.
            if (step == 12 && c.options.size() == 2) {
                // Reached for the first case alone, whose options are the two strings --height and
                // 150. There nothing stands left of the structure, so column 0 belongs to it; the
                // second case has axes, which move it. Row 149 is the last of 150, and rows 18 and
                // 19 are the first two below the title.
                EXPECT_NE(framed.pixel(0, 149), Background);
                EXPECT_NE(colours(framed, QRect(0, 18, 600, 2)), QSet<QRgb>{Background});
            }
        }
    }
}

TEST_F(PictureOptions, AxesAreLabelledAndSizesThatCannotHoldThePictureAreRefused) {
    const QImage framed = picture({QStringLiteral("--axes")});
    const QImage plain = picture({});
    // A depth axis left of the structure and an axis with its labels below it.
    EXPECT_GT(framed.width(), 600);
    // 18 rows go to the title above, and the axis with its labels has to take more than 20 below.
    EXPECT_GT(framed.height(), plain.height() + 18 + 20);
    // What the picture has beyond 600 columns stands left of the structure, since there is no
    // legend here. The loop below expects the depth axis as an unbroken black line in the column
    // just before it.
    const int left = framed.width() - 600;
    for (int y = 18; y < 18 + plain.height(); ++y)
        ASSERT_EQ(framed.pixel(left - 1, y), Black) << y;
    EXPECT_EQ(framed.copy(left, 18, 600, plain.height()), plain);
    // Looks at rows 4 to 14 below the structure, where the labels of the position axis stand: the
    // first begins near the left end.
    const auto [first, last] =
        blackColumns(framed, 18 + plain.height() + 4, 18 + plain.height() + 14);
    EXPECT_LT(first, left + 10);
    EXPECT_GE(last, left + 500); // the label of 500 layout units

    struct Case {
        QStringList options;
        const char* reason;
    };
    // Three kinds of refusal: a value that is no usable whole number, one above the range, and one
    // that is valid but too small for the axes or legend asked for.
    for (const Case& c :
         {Case{{QStringLiteral("--height"), QStringLiteral("0")}, "--height takes a whole number"},
          Case{{QStringLiteral("--width"), QStringLiteral("wide")}, "--width takes a whole number"},
          Case{{QStringLiteral("--height"), QStringLiteral("40000")}, "from 1 to 32767"},
          Case{{QStringLiteral("--height"), QStringLiteral("20"), QStringLiteral("--axes")},
               "20 pixels high cannot hold it"},
          Case{{QStringLiteral("--width"), QStringLiteral("30"), QStringLiteral("--legend")},
               "30 pixels wide cannot hold it"}}) {
        SCOPED_TRACE(c.reason);
        const QString out = folder.path(QStringLiteral("refused.png"));
        const BatchRun done = run(c.options, out);
        EXPECT_NE(done.status, 0);
        EXPECT_TRUE(done.standardError.contains(QString::fromLatin1(c.reason)))
            << done.standardError.toStdString();
        // A refused run must not leave a file behind, not even an empty one.
        EXPECT_FALSE(folder.exists(QStringLiteral("refused.png")));
    }
}

TEST_F(PictureOptions, SvgHoldsOneTitledGroupPerMaterialAndTextsAsText) {
    const QString svg = folder.path(QStringLiteral("cut.svg"));
    // The title holds <, > and &, which have to be escaped in the file. The XML reader turns them
    // back, so the text found below has to equal the title as given here.
    ASSERT_EQ(run({QStringLiteral("--legend"), QStringLiteral("--axes"), QStringLiteral("--title"),
                   QStringLiteral("NMOS <final> & done")},
                  svg)
                  .status,
              0);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList groupTitles;
    QStringList texts;
    QSet<QString> letters;
    // Counts the groups that are open. An end tag lowers it before the check for start tags skips
    // the rest, so a group that follows another finds 0 again.
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"g")
            --depth;
        if (!xml.isStartElement())
            continue;
        EXPECT_NE(xml.name(), u"path");
        if (xml.name() == u"g") {
            EXPECT_EQ(depth, 0) << "groups are not nested";
            ++depth;
            // The letter identifies the material, and a second group with the same one would mean
            // its shapes were split up.
            const QString letter = xml.attributes().value(QLatin1String("data-type")).toString();
            EXPECT_FALSE(letters.contains(letter)) << letter.toStdString();
            letters.insert(letter);
            // The title has to be the group's first child. Reading its text stops at the title's
            // own end tag, so the loop still meets the rest of the group and its end tag, which
            // brings depth back to 0.
            ASSERT_TRUE(xml.readNextStartElement());
            ASSERT_EQ(xml.name(), u"title");
            groupTitles << xml.readElementText();
            EXPECT_TRUE(groupTitles.back() == letter ||
                        groupTitles.back().startsWith(letter + u' '))
                << groupTitles.back().toStdString();
        } else if (xml.name() == u"text") {
            texts << xml.readElementText();
        }
    }
    // atEnd() is also true after a parse error, so the loop may have stopped early; without this
    // check a broken file could pass on its first part.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(letters.size(), 3);
    EXPECT_TRUE(texts.contains(QStringLiteral("NMOS <final> & done")));
    EXPECT_TRUE(texts.contains(QStringLiteral("depth, thickness units")));
    EXPECT_TRUE(texts.contains(QStringLiteral("position along the cut, layout units")));
    // The legend names each material as its group's title does.
    for (const QString& title : groupTitles)
        EXPECT_TRUE(texts.contains(title)) << title.toStdString();
}

namespace {

// One chunk of a PNG file, without its length and checksum.
struct Chunk {
    QByteArray type;
    QByteArray data;
};

std::vector<Chunk> chunks(const QByteArray& png) {
    std::vector<Chunk> found;
    // Starts after the 8 bytes of the signature. A chunk is 4 bytes of length, 4 of type, the data
    // and 4 of checksum, so it takes 12 bytes more than its data: IHDR with 13 bytes begins at 8
    // and the next chunk at 33. The checksums are passed over, not verified.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        found.push_back({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return found;
}

// The checksum that PNG demands for a chunk, worked out bit by bit without a table. With no bytes
// the start value is inverted straight back, which gives 0.
quint32 crc32(const QByteArray& bytes) {
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast keeps a byte from 0x80 up from being sign-extended where char is signed, which
        // would disturb the upper 24 bits.
        c ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void append(QByteArray& png, const QByteArray& type, const QByteArray& data) {
    char length[4];
    qToBigEndian(static_cast<quint32>(data.size()), length);
    png.append(length, 4);
    png.append(type + data);
    char crc[4];
    // The checksum covers the type and the data but not the length, as PNG lays down.
    qToBigEndian(crc32(type + data), crc);
    png.append(crc, 4);
}

} // namespace

// The structures of the NMOS example's cut at (0, 300) after each of its first steps.
std::vector<crosmel::SimColumns> nmosSteps(int steps) {
    crosmel::LayoutModel layout;
    const auto opened =
        crosmel::readDocuments(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"), layout);
    const QStringList route = std::get<crosmel::OpenedDocuments>(opened).routeLines;
    std::vector<crosmel::SimColumns> structures;
    // Runs the route anew for each k and includes 0, so the result has steps + 1 structures and
    // the index is the number of steps done.
    for (int k = 0; k <= steps; ++k)
        structures.push_back(crosmel::runLiveCut({crosmel::cutLayoutFor(layout, nullptr),
                                                  route,
                                                  {0, 300, crosmel::CutDirection::Horizontal},
                                                  0.5f,
                                                  k,
                                                  nullptr})
                                 .columns());
    return structures;
}

// Frames are not compared with stored images: the test repeats with the library's own functions
// what the batch program should have drawn, including the space kept for the widest labels, and
// compares pixels.
TEST_F(PictureOptions, AnAnimationHasAFrameForEveryStepThatIsThatStepsPicture) {
    QFile route(QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"));
    ASSERT_TRUE(route.open(QIODevice::ReadOnly));
    // One step per line. Trimming takes off the line end at the close of the file, which would
    // otherwise count as one more, empty step.
    const int steps = static_cast<int>(route.readAll().trimmed().split('\n').size());
    const std::vector<crosmel::SimColumns> structures = nmosSteps(steps);
    const std::vector<crosmel::MaterialType> types =
        crosmel::simulationMaterialTypes(crosmel::defaultTypeFileLines());
    struct Case {
        QStringList options;
        int frameMs;
        // Has to be kept in agreement with options by hand: one goes to the batch program, the
        // other to the library.
        crosmel::PictureOptions picture; // the same options
    };
    for (const Case& c :
         {Case{{}, 700, {}},
          Case{{QStringLiteral("--axes"), QStringLiteral("--height"), QStringLiteral("200"),
                QStringLiteral("--frame-ms"), QStringLiteral("250"), QStringLiteral("--title"),
                QStringLiteral("NMOS")},
               250,
               {.axes = true,
               .title = QStringLiteral("NMOS"),
               .width = std::nullopt,
               .height = 200}}}) {
        // The structure's place in frame 0 of this case; each frame is held against it.
        QRect area;
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        const QString out = folder.path(QStringLiteral("steps.png"));
        const BatchRun done = RunBatchCapturing(
            QStringList{QStringLiteral("--simulate"), QStringLiteral(CROSMEL_EXAMPLES "/nmos.sim"),
                        QStringLiteral("--cut"), QStringLiteral("0,300"), QStringLiteral("--types"),
                        folder.path(QStringLiteral("default.typ")), QStringLiteral("--animate"),
                        out} +
            c.options);
        ASSERT_EQ(done.status, 0) << done.standardError.toStdString();
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::vector<Chunk> all = chunks(file.readAll());
        ASSERT_GE(all.size(), 4u);
        ASSERT_EQ(all[0].type, "IHDR");
        ASSERT_EQ(all[1].type, "acTL");
        // acTL begins with the number of frames. There is one more than there are steps, because
        // the state before the first step has a frame too.
        EXPECT_EQ(qFromBigEndian<quint32>(all[1].data.constData()), quint32(steps + 1));
        EXPECT_EQ(all.back().type, "IEND");

        // Each frame, made a picture of its own, is the picture of its step with the same
        // options, the animation's size and the step in the title.
        const int width = static_cast<int>(qFromBigEndian<quint32>(all[0].data.constData()));
        const int height = static_cast<int>(qFromBigEndian<quint32>(all[0].data.constData() + 4));
        int frame = -1;
        // fcTL and fdAT chunks share one run of numbers, while IDAT has none. Frame 0 uses 0 for
        // its fcTL, frame 1 uses 1 and 2, frame 2 uses 3 and 4.
        quint32 sequence = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].type != "fcTL")
                continue;
            ++frame;
            SCOPED_TRACE(frame);
            EXPECT_EQ(qFromBigEndian<quint32>(all[i].data.constData()), sequence++);
            EXPECT_EQ(qFromBigEndian<quint32>(all[i].data.constData() + 4), quint32(width));
            EXPECT_EQ(qFromBigEndian<quint32>(all[i].data.constData() + 8), quint32(height));
            // The delay is a fraction of a second, 700/1000 or 250/1000 here, so the upper number
            // is in milliseconds.
            EXPECT_EQ(qFromBigEndian<quint16>(all[i].data.constData() + 20), c.frameMs);
            EXPECT_EQ(qFromBigEndian<quint16>(all[i].data.constData() + 22), 1000);
            ASSERT_LT(i + 1, all.size());
            // Each frame's pixels are expected in a single chunk directly after its fcTL; data
            // split over several would not be put together here.
            QByteArray data = all[i + 1].data;
            if (frame == 0) {
                ASSERT_EQ(all[i + 1].type, "IDAT");
            } else {
                ASSERT_EQ(all[i + 1].type, "fdAT");
                EXPECT_EQ(qFromBigEndian<quint32>(data.constData()), sequence++);
                // Without its leading sequence number an fdAT chunk holds the same compressed data
                // as an IDAT, so it can go into a PNG as one.
                data = data.mid(4);
            }
            QByteArray png("\x89PNG\r\n\x1a\n", 8);
            append(png, "IHDR", all[0].data);
            for (const Chunk& chunk : all) {
                // The palette and the pixel density stand once for the whole animation, and a
                // frame with palette colours could not be decoded without PLTE.
                if (chunk.type == "PLTE" || chunk.type == "pHYs")
                    append(png, chunk.type, chunk.data);
            }
            append(png, "IDAT", data);
            append(png, "IEND", {});
            const QImage decoded =
                QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(decoded.isNull());

            // The picture of the step with the same options at the animation's size, its
            // structure where the widest legend and depth labels of all steps leave it.
            crosmel::PictureOptions options = c.picture;
            // The animation is expected to have a legend although neither case asks for one.
            options.legend = true;
            options.title =
                QStringLiteral("%1, step %2 of %3")
                    .arg(c.picture.title.value_or(QStringLiteral("nmos.sim, cut at 0,300")))
                    .arg(frame)
                    .arg(steps);
            options.width = width;
            options.height = height;
            // Goes over all steps, not just this frame's, and keeps the largest widths. With the
            // space for this step alone, the structure would shift from frame to frame as
            // materials and depths come in.
            for (const crosmel::SimColumns& step : structures) {
                crosmel::PictureOptions natural = options;
                natural.width.reset();
                // The height is released only when the case gave none. A given height stays in
                // force while the space left of the structure is measured.
                if (!c.picture.height)
                    natural.height.reset();
                const auto placed = crosmel::pictureLayout(step, types, natural);
                options.reservedLegendWidth =
                    std::max(options.reservedLegendWidth, crosmel::legendWidth(step, types));
                if (c.picture.axes)
                    options.reservedDepthLabelsWidth =
                        std::max(options.reservedDepthLabelsWidth,
                                 std::get<crosmel::PictureLayout>(placed).structureX);
            }
            const crosmel::SimColumns& step = structures[static_cast<std::size_t>(frame)];
            const auto layout = crosmel::pictureLayout(step, types, options);
            ASSERT_TRUE(std::holds_alternative<crosmel::PictureLayout>(layout));
            const crosmel::PictureLayout& placed = std::get<crosmel::PictureLayout>(layout);
            // The expected picture is also written as PNG and read back, so both sides have gone
            // through the same encoding and conversion.
            const QImage expected =
                QImage::fromData(crosmel::pngBytes(crosmel::framedPicture(step, types, placed)))
                    .convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(decoded, expected);
            // Every frame spreads the columns alike: the structure's area is the same.
            if (frame == 0)
                area = {placed.structureX, placed.structureY, placed.structureWidth,
                        placed.structureHeight};
            EXPECT_EQ(QRect(placed.structureX, placed.structureY, placed.structureWidth,
                            placed.structureHeight),
                      area);
            // The last frame is the picture of the whole route with these options.
            if (frame == steps) {
                // Turns the animation's options into those of a single picture. Each option goes
                // together with its value, hence two entries at a time: --frame-ms is dropped,
                // while --title and --height come back below with the values of the last frame.
                QStringList last = c.options;
                const qsizetype ms = last.indexOf(QStringLiteral("--frame-ms"));
                if (ms >= 0)
                    last.remove(ms, 2);
                const qsizetype title = last.indexOf(QStringLiteral("--title"));
                if (title >= 0)
                    last.remove(title, 2);
                const qsizetype fixed = last.indexOf(QStringLiteral("--height"));
                if (fixed >= 0)
                    last.remove(fixed, 2);
                last << QStringLiteral("--legend") << QStringLiteral("--height")
                     << QString::number(height) << QStringLiteral("--title") << *options.title;
                const QImage whole = picture(last);
                // Its legend is the widest here, so that it stands where the batch puts it.
                if (whole.width() == width) {
                    // Compared just when the widths agree: the single picture keeps space for its
                    // own labels alone, so it could be narrower than the animation.
                    EXPECT_EQ(decoded, whole);
                }
            }
        }
        // frame started at -1, so ending at steps means that steps + 1 frames were seen, as acTL
        // announced.
        EXPECT_EQ(frame, steps);
    }
}
