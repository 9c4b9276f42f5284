/*
 * Packs palette pictures into PNG files, still or animated, and chooses how a structure becomes
 * PNG or SVG bytes. The PNG side builds each chunk in memory with appendChunk, which adds the
 * length and the checksum. The framed functions first ask isPlain: a plain picture is drawn
 * directly, any other is placed by placedPicture and then drawn from that layout, with or without
 * a comparison. Failures travel as Fault values, and the path given to the functions that return
 * bytes serves only their messages; the file itself is written in writePicture alone.
 */
#include "simulation/PictureFile.h"

#include "base/WholeFile.h"
#include "simulation/ComparisonPicture.h"
#include "simulation/CrossSectionSvg.h"
#include "simulation/FramedPicture.h"

#include <algorithm>
#include <array>
#include <QtEndian>

namespace crosmel {

namespace {

// 96 / 0.0254 is 3779.5, rounded to a whole number because the chunk stores integers.
constexpr int DotsPerMeter = 3780; // 96 dots per inch
// The rows are long runs of few colours, which the fastest level packs nearly as well.
constexpr int FastestCompression = 1;

// The CRC-32 of PNG chunks (polynomial 0xEDB88320, reflected).
std::uint32_t crc32(const char* data, qsizetype size) {
    // Built once, on the first call. Each entry is what eight shifts make of one byte: 128 is
    // shifted down to 1 in seven steps, and the eighth gives 0xEDB88320.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starting from all ones makes leading zero bytes count; the PNG checksum also wants the
    // result inverted at the end.
    std::uint32_t c = 0xFFFFFFFFu;
    // Each byte is taken as unsigned, since a plain char may be negative and would then disturb
    // the upper bits of the sum.
    for (qsizetype i = 0; i < size; ++i)
        c = table[(c ^ static_cast<std::uint8_t>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores its integers with the highest byte first: 3780 (0x0EC4) is written as 00 00 0E C4.
void appendBigEndian(QByteArray& bytes, std::uint32_t value) {
    char text[4];
    qToBigEndian(value, text);
    bytes.append(text, 4);
}

// A chunk: its length, its type and data, and the CRC of type and data.
void appendChunk(QByteArray& png, const char (&type)[5], const QByteArray& data) {
    // The length counts the data alone, without type and checksum, so the empty IEND chunk has
    // length 0.
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length has been written, so that the checksum starts at the type.
    const qsizetype start = png.size();
    png.append(type, 4);
    png.append(data);
    appendBigEndian(png, crc32(png.constData() + start, png.size() - start));
}

// The data of IHDR are 13 bytes, 4 + 4 + 5. The last five are appended with an explicit count
// because they contain zero bytes, at which a plain string would end.
QByteArray header(const CrossSectionImage& picture) {
    QByteArray data;
    appendBigEndian(data, static_cast<std::uint32_t>(picture.width));
    appendBigEndian(data, static_cast<std::uint32_t>(picture.height));
    // 8 bits per pixel, palette colours, deflate, adaptive filters, not interlaced.
    data.append("\x08\x03\x00\x00\x00", 5);
    return data;
}

// Tells whether the palette needs the entry of the mark: a pixel whose index lies beyond the
// palette would make the PNG invalid.
bool marksColumns(const CrossSectionImage& picture) {
    return std::find(picture.pixels.begin(), picture.pixels.end(), std::uint8_t{MarkEntry}) !=
           picture.pixels.end();
}

// The sixteen colours and the background; the mark's entry only for pictures that mark
// differing columns, so that every other picture keeps the bytes it always had.
QByteArray palette(bool marked) {
    const CrossSectionColorTable& colors = crossSectionColors();
    const auto entries = marked ? colors.end() : colors.begin() + MarkEntry;
    QByteArray data;
    for (auto entry = colors.begin(); entry != entries; ++entry) {
        const std::uint32_t color = *entry;
        // The palette chunk takes three bytes for each colour, red first; the top eight bits of
        // the value have no place in it.
        data.append(static_cast<char>(color >> 16 & 0xFF));
        data.append(static_cast<char>(color >> 8 & 0xFF));
        data.append(static_cast<char>(color & 0xFF));
    }
    return data;
}

QByteArray physicalSize() {
    QByteArray data;
    // The same density across and down keeps the pixels square.
    appendBigEndian(data, DotsPerMeter);
    appendBigEndian(data, DotsPerMeter);
    data.append('\x01'); // the unit is the metre
    return data;
}

// The rows, each after the byte of the filter "none", as one zlib stream.
QByteArray compressedRows(const CrossSectionImage& picture) {
    // The wide type keeps the products below from being computed in int. A picture of 600 by 40
    // pixels takes 601 * 40 = 24040 bytes before compression.
    const qsizetype rowLength = picture.width;
    QByteArray rows;
    rows.reserve((rowLength + 1) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        rows.append('\0');
        rows.append(reinterpret_cast<const char*>(picture.pixels.data()) + y * rowLength,
                    rowLength);
    }
    // qCompress puts the length of the uncompressed data before the zlib stream.
    return qCompress(rows, FastestCompression).mid(4);
}

} // namespace

// The order matters: IHDR has to come first, the palette and the pixel size before the image data,
// and IEND last. An empty picture is not checked for here; pictureBytes turns it away before
// calling.
QByteArray pngBytes(const CrossSectionImage& picture) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header(picture));
    appendChunk(png, "PLTE", palette(marksColumns(picture)));
    appendChunk(png, "pHYs", physicalSize());
    appendChunk(png, "IDAT", compressedRows(picture));
    appendChunk(png, "IEND", {});
    return png;
}

// Needs at least one frame, as the first gives the size of the whole picture; the others must fit
// within it. The frameMs value has to fit in 16 bits, 0 to 65535.
QByteArray animatedPngBytes(const std::vector<CrossSectionImage>& frames, int frameMs) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header(frames.front()));
    QByteArray control;
    appendBigEndian(control, static_cast<std::uint32_t>(frames.size()));
    appendBigEndian(control, 0); // played again and again
    // The animation control has to stand before the first IDAT, or readers take the file for a
    // still picture.
    appendChunk(png, "acTL", control);
    // The frames share one palette, so a single marked frame is enough to add the mark's entry.
    appendChunk(png, "PLTE", palette(std::any_of(frames.begin(), frames.end(), marksColumns)));
    appendChunk(png, "pHYs", physicalSize());
    // The fcTL and fdAT chunks count in one common sequence, while IDAT carries no number. Three
    // frames give fcTL 0, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        QByteArray frame;
        appendBigEndian(frame, sequence++);
        appendBigEndian(frame, static_cast<std::uint32_t>(frames[i].width));
        appendBigEndian(frame, static_cast<std::uint32_t>(frames[i].height));
        appendBigEndian(frame, 0); // at the top left
        appendBigEndian(frame, 0);
        char delay[4];
        // The delay is a fraction of a second, numerator first: 500 is stored as 500/1000.
        qToBigEndian(static_cast<std::uint16_t>(frameMs), delay);
        qToBigEndian(static_cast<std::uint16_t>(1000), delay + 2); // milliseconds
        frame.append(delay, 4);
        frame.append("\x00\x00", 2); // kept as it is, drawn over the whole frame
        appendChunk(png, "fcTL", frame);
        if (i == 0) {
            // The first frame is the picture a viewer without animations shows.
            appendChunk(png, "IDAT", compressedRows(frames[i]));
        } else {
            // An fdAT chunk holds its sequence number and then the same kind of zlib stream as
            // IDAT.
            QByteArray data;
            appendBigEndian(data, sequence++);
            data.append(compressedRows(frames[i]));
            appendChunk(png, "fdAT", data);
        }
    }
    appendChunk(png, "IEND", {});
    return png;
}

namespace {

Result<QByteArray> pictureBytes(const QString& path, const CrossSectionImage& picture) {
    if (picture.isEmpty())
        return saveFault(path, QStringLiteral("the picture of the structure is too large"));
    return pngBytes(picture);
}

Outcome writePicture(const QString& path, const Result<QByteArray>& bytes) {
    // A fault is handed on before the file is opened for writing, so a picture that could not be
    // made leaves an existing file alone.
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return *fault;
    return writeWholeFile(path, std::get<QByteArray>(bytes), Durability::Derived);
}

} // namespace

Result<QByteArray> structurePngBytes(const QString& path, const SimColumns& columns,
                                     const std::vector<MaterialType>& materials) {
    const int height = crossSectionPictureHeight(columns);
    // Checked from the columns alone, before any pixels are drawn.
    if (height > MaxPictureHeight)
        return saveFault(path, QStringLiteral("the picture would be %1 pixels high, more than the "
                                              "%2 a picture may be")
                                   .arg(height)
                                   .arg(MaxPictureHeight));
    return pictureBytes(path, crossSectionPicture(columns, materials));
}

namespace {

// Where the options place the picture and what it holds, with room above it for a comparison's
// header; a fault names the file.
Result<PictureLayout> placedPicture(const QString& path, const SimColumns& columns,
                                    const std::vector<MaterialType>& materials,
                                    const PictureOptions& options,
                                    const ColumnComparison* comparison) {
    // A copy, as the caller's options are const. With a comparison the header's height replaces
    // whatever reservedTop the caller set; without one, the caller's value stays.
    PictureOptions framing = options;
    if (comparison)
        framing.reservedTop = ComparisonHeaderHeight;
    Result<PictureLayout> layout = pictureLayout(columns, materials, framing);
    if (const Fault* fault = std::get_if<Fault>(&layout))
        return saveFault(path, fault->text);
    return layout;
}

} // namespace

Result<QByteArray> framedPngBytes(const QString& path, const SimColumns& columns,
                                  const std::vector<MaterialType>& materials,
                                  const PictureOptions& options,
                                  const ColumnComparison* comparison) {
    // Plain pictures never reach pictureLayout, so options that isPlain does not look at, such as
    // alongStart or parts, have no effect on them.
    if (options.isPlain() && comparison)
        return pictureBytes(
            path, comparisonPicture(crossSectionPicture(columns, materials), *comparison));
    if (options.isPlain())
        return structurePngBytes(path, columns, materials);
    const Result<PictureLayout> layout =
        placedPicture(path, columns, materials, options, comparison);
    if (const Fault* fault = std::get_if<Fault>(&layout))
        return *fault;
    const PictureLayout& placed = std::get<PictureLayout>(layout);
    // The layout holds only sizes and texts, so the limit, the same for both sides, is applied
    // before pixels are allocated.
    if (placed.height > MaxPictureHeight || placed.width > MaxPictureHeight)
        return saveFault(path, QStringLiteral("the picture would be %1 by %2 pixels, more than "
                                              "the %3 a picture may be; --height scales it to fit")
                                   .arg(placed.width)
                                   .arg(placed.height)
                                   .arg(MaxPictureHeight));
    // Covers both the drawing and the packing into PNG, so running out of memory in either gives
    // the caller a fault instead of an exception.
    try {
        return pictureBytes(
            path, comparison ? framedComparisonPicture(columns, materials, placed, *comparison)
                             : framedPicture(columns, materials, placed));
    } catch (const std::bad_alloc&) {
        return saveFault(path, QStringLiteral("the picture of the structure is too large"));
    }
}

Result<QByteArray> framedSvgBytes(const QString& path, const SimColumns& columns,
                                  const std::vector<MaterialType>& materials,
                                  const PictureOptions& options,
                                  const ColumnComparison* comparison) {
    // MaxPictureHeight is not applied to either SVG form, plain or framed.
    if (options.isPlain())
        return comparison ? comparisonSvg(columns, materials, *comparison)
                          : crossSectionSvg(columns, materials);
    const Result<PictureLayout> layout =
        placedPicture(path, columns, materials, options, comparison);
    if (const Fault* fault = std::get_if<Fault>(&layout))
        return *fault;
    const PictureLayout& placed = std::get<PictureLayout>(layout);
    return comparison ? framedComparisonSvg(columns, materials, placed, *comparison)
                      : framedSvg(columns, materials, placed);
}

Outcome savePicture(const QString& path, const CrossSectionImage& picture) {
    return writePicture(path, pictureBytes(path, picture));
}

} // namespace crosmel
