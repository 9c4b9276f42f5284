/*
 * Turns a layout into the bytes of a GDSII library and supplies what an export needs beside them:
 * a cell name, layer entries, the path of the layer file and a time stamp. gdsFileBytes checks the
 * names first, then appends records in file order to a local Stream: the library header, one cell
 * with its boundaries, a text for each mask that no area used, and the two end records. The result
 * comes back whole in memory; on a fault the partial stream is dropped. Mask m goes to layer m + 1
 * in both gdsFileBytes and gdsLayerEntries, so the two must change together.
 */
#include "gds/GdsWriter.h"

#include "base/Latin1Text.h"
#include "base/ShownText.h"
#include "base/TrimSpaces.h"
#include "base/WholeFile.h"
#include "gds/GdsProperties.h"
#include "gds/GdsRecords.h"
#include "layout/Geometry.h"

#include <cmath>
#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <vector>

namespace crosmel {

namespace {

constexpr int MaxCellNameLength = 32;
// The longest property value GDSII tools are bound to accept.
constexpr int MaxPropertyLength = 126;
// One XY record holds this many points; a boundary repeats its first point at the end.
constexpr int MaxBoundaryPoints = GdsMaxDataSize / 8;

// Collects records in memory. The other writing methods end in record(), so the length field is
// computed in one place from the data that follows it.
class Stream {
public:
    // The length counts the four header bytes too: 2 bytes of data give a length of 6. It is
    // narrowed to 16 bits without a check, so callers must keep the payload within GdsMaxDataSize.
    void record(GdsRecord type, GdsData data, const QByteArray& payload = {}) {
        put<std::uint16_t>(static_cast<std::uint16_t>(GdsRecordHeaderSize + payload.size()));
        bytes_.append(static_cast<char>(type));
        bytes_.append(static_cast<char>(data));
        bytes_.append(payload);
    }

    void shorts(GdsRecord type, std::initializer_list<std::int16_t> values) {
        QByteArray payload;
        for (const std::int16_t value : values)
            append(payload, value);
        record(type, GdsData::Int16, payload);
    }

    // GDSII records have an even length, so an odd text gets one zero byte at its end: "TOP" takes
    // four bytes of data and its record has length 8.
    void text(GdsRecord type, QByteArray value) {
        if (value.size() % 2 != 0)
            value.append('\0');
        record(type, GdsData::Ascii, value);
    }

    void points(const std::vector<std::int32_t>& coordinates) {
        QByteArray payload;
        for (const std::int32_t value : coordinates)
            append(payload, value);
        record(GdsRecord::Xy, GdsData::Int32, payload);
    }

    // The value record must follow its attribute record directly. The cut comes before the
    // conversion, which makes one byte of each QChar, so the data stays within MaxPropertyLength
    // bytes.
    void property(std::int16_t attribute, const QString& value) {
        shorts(GdsRecord::PropAttr, {attribute});
        text(GdsRecord::PropValue, value.left(MaxPropertyLength).toLatin1());
    }

    QByteArray bytes() const { return bytes_; }

private:
    template <typename T> static void append(QByteArray& to, T value) {
        char raw[sizeof(T)];
        qToBigEndian(value, raw);
        to.append(raw, sizeof(T));
    }
    template <typename T> void put(T value) { append(bytes_, value); }

    QByteArray bytes_;
};

// The shifts bind tighter than the mask, so each argument is one byte, padded to two digits:
// 0x00FF8000 becomes "#0080FF".
QString colorText(std::int32_t color) {
    // 0x00BBGGRR to #RRGGBB
    return QStringLiteral("#%1%2%3")
        .arg(color & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(color >> 8 & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(color >> 16 & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// An index outside the mask table counts as no mask, which lets gdsFileBytes use MaskIndex on
// Masks and maskUsed once this is true.
bool hasMask(const LayoutModel& layout, const AreaRecord& area) {
    return area.MaskIndex >= 0 && area.MaskIndex < layout.MaskCount;
}

// The reason the area cannot be a boundary, or its coordinates in whole nanometres.
Result<std::vector<std::int32_t>> boundaryPoints(const AreaRecord& area) {
    const std::vector<float>& p = area.Points;
    const auto name = shownText(trimSpaces(area.Name));
    const std::size_t vertices = p.size() / 2;
    // The count includes the repeated closing point, so a triangle has 4 points in 8 floats. It is
    // tested before the first and last points are compared, because an empty area has neither.
    if (p.size() % 2 != 0 || vertices < 4 || p[0] != p[p.size() - 2] || p[1] != p.back())
        return Fault{QStringLiteral("the area %1 is not a closed polygon of three or more "
                                    "vertices")
                         .arg(name)};
    // The limit is (65535 - 4) / 8 = 8191 points. The message takes the closing point off both
    // numbers, so it speaks of 8190 vertices.
    if (vertices > std::size_t(MaxBoundaryPoints))
        return Fault{QStringLiteral("the area %1 has %2 vertices, and a GDSII boundary holds "
                                    "at most %3")
                         .arg(name)
                         .arg(vertices - 1)
                         .arg(MaxBoundaryPoints - 1)};
    std::vector<std::int32_t> coordinates;
    coordinates.reserve(p.size());
    for (const float value : p) {
        // Written as a negated "less than" so that NaN, which fails every comparison, is refused
        // together with the infinities. As a float the bound is 2147483648, so a value that passes
        // fits in 32 bits.
        if (!(std::fabs(value) < 2147483647.0f))
            return Fault{QStringLiteral("the area %1 has the coordinate %2, beyond what GDSII "
                                        "stores")
                             .arg(name)
                             .arg(value)};
        coordinates.push_back(roundToInt32(value));
    }
    return coordinates;
}

// Returns the first refusal, areas before masks. It runs before anything is written because
// toLatin1 would otherwise replace characters without a word.
std::optional<QString> nameRefusal(const LayoutModel& layout) {
    for (int i = 0; i < layout.AreaCount; ++i) {
        if (auto refusal = latin1Refusal(QStringLiteral("the area name"), layout.Areas[i].Name))
            return refusal;
    }
    for (int i = 0; i < layout.MaskCount; ++i) {
        if (auto refusal = latin1Refusal(QStringLiteral("the mask name"), layout.Masks[i].Name))
            return refusal;
    }
    return std::nullopt;
}

} // namespace

QByteArray gdsCellName(const QString& baseName) {
    QByteArray name;
    for (const QChar c : baseName.left(MaxCellNameLength)) {
        // A character outside Latin-1 comes back as 0, fails the tests below and turns into "_",
        // as a dot or a hyphen does: "my-chip.v2" gives "my_chip_v2".
        const char latin = c.toLatin1();
        const bool allowed = (latin >= 'A' && latin <= 'Z') || (latin >= 'a' && latin <= 'z') ||
                             (latin >= '0' && latin <= '9') || latin == '_' || latin == '?' ||
                             latin == '$';
        name.append(allowed ? latin : '_');
    }
    return name.isEmpty() ? QByteArrayLiteral("TOP") : name;
}

Result<QByteArray> gdsFileBytes(const LayoutModel& layout, const QByteArray& cellName,
                                const QDateTime& stamp, const QString& path) {
    if (auto refusal = nameRefusal(layout))
        return Fault{saveFault(path, *refusal)};
    const QDate date = stamp.date();
    const QTime time = stamp.time();
    // BGNLIB and BGNSTR both hold twelve shorts, the same six date numbers twice, so 24 bytes of
    // data.
    const auto dates = [&](Stream& out, GdsRecord type) {
        const std::initializer_list<std::int16_t> one = {
            static_cast<std::int16_t>(date.year()),   static_cast<std::int16_t>(date.month()),
            static_cast<std::int16_t>(date.day()),    static_cast<std::int16_t>(time.hour()),
            static_cast<std::int16_t>(time.minute()), static_cast<std::int16_t>(time.second())};
        QByteArray payload;
        for (int copy = 0; copy < 2; ++copy) { // modified, then accessed
            for (const std::int16_t value : one) {
                char raw[2];
                qToBigEndian(value, raw);
                payload.append(raw, 2);
            }
        }
        out.record(type, GdsData::Int16, payload);
    };

    Stream out;
    out.shorts(GdsRecord::Header, {600});
    dates(out, GdsRecord::BgnLib);
    out.text(GdsRecord::LibName, cellName);
    // The first number is the database unit in user units, the second the database unit in metres:
    // a coordinate of 1500 is 1.5 um.
    out.record(GdsRecord::Units, GdsData::Real8, gdsRealBytes(1e-3) + gdsRealBytes(1e-9));
    dates(out, GdsRecord::BgnStr);
    out.text(GdsRecord::StrName, cellName);

    // A negative count would become a huge size when converted, hence the floor of 0.
    std::vector<bool> maskUsed(std::size_t(std::max<int>(layout.MaskCount, 0)), false);
    for (int i = 0; i < layout.AreaCount; ++i) {
        const AreaRecord& area = layout.Areas[i];
        const auto points = boundaryPoints(area);
        if (const Fault* fault = std::get_if<Fault>(&points))
            return Fault{saveFault(path, fault->text)};
        const bool masked = hasMask(layout, area);
        // The records of an element follow the order GDSII prescribes: kind, layer, data type,
        // points, properties, end of element.
        out.record(GdsRecord::Boundary, GdsData::None);
        out.shorts(GdsRecord::Layer,
                   {static_cast<std::int16_t>(masked ? area.MaskIndex + 1 : GdsNoMaskLayer)});
        out.shorts(GdsRecord::Datatype, {0});
        out.points(std::get<std::vector<std::int32_t>>(points));
        out.property(GdsAreaNameAttribute, area.Name);
        if (masked) {
            const MaskRecord& mask = layout.Masks[area.MaskIndex];
            out.property(GdsMaskNameAttribute, trimSpaces(mask.Name));
            out.property(GdsMaskColorAttribute, colorText(mask.Color));
            // Keeps this mask out of the loop below, which writes a text for the masks still
            // unmarked.
            maskUsed[area.MaskIndex] = true;
        }
        out.record(GdsRecord::EndEl, GdsData::None);
    }
    for (int m = 0; m < layout.MaskCount; ++m) {
        if (maskUsed[m])
            continue;
        const MaskRecord& mask = layout.Masks[m];
        const QString name = trimSpaces(mask.Name);
        out.record(GdsRecord::Text, GdsData::None);
        out.shorts(GdsRecord::Layer, {static_cast<std::int16_t>(m + 1)});
        out.shorts(GdsRecord::TextType, {0});
        out.points({0, 0});
        // A text needs a string, so a nameless mask shows "mask", while its name property below
        // keeps the empty name.
        out.text(GdsRecord::String,
                 name.isEmpty() ? QByteArrayLiteral("mask") : name.left(512).toLatin1());
        out.property(GdsMaskNameAttribute, name);
        out.property(GdsMaskColorAttribute, colorText(mask.Color));
        out.record(GdsRecord::EndEl, GdsData::None);
    }
    out.record(GdsRecord::EndStr, GdsData::None);
    out.record(GdsRecord::EndLib, GdsData::None);
    return out.bytes();
}

// Masks without areas are listed too, since gdsFileBytes gives them a layer as well. The data type
// 0 must match the one written there.
std::vector<LayerEntry> gdsLayerEntries(const LayoutModel& layout) {
    std::vector<LayerEntry> entries;
    for (std::int16_t mask = 0; mask < layout.MaskCount; ++mask) {
        entries.push_back({{static_cast<std::int16_t>(mask + 1), 0},
                           trimSpaces(layout.Masks[mask].Name),
                           layout.Masks[mask].Color});
    }
    return entries;
}

// Only the last suffix is replaced: "chip.v2.gds" gives "chip.v2.lyp".
QString layerFileBeside(const QString& gdsPath) {
    const QFileInfo info(gdsPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".lyp"));
}

QDateTime gdsExportTime() {
    bool ok = false;
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    // An unset variable, a text that is no whole number and a negative number all lead to the
    // current time, which is local, not UTC.
    if (ok && seconds >= 0)
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return QDateTime::currentDateTime();
}

} // namespace crosmel
