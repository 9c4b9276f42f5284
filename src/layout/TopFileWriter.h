#pragma once

#include "layout/LayoutModel.h"

#include <cstdint>
#include <optional>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <span>

namespace crosmel {

// The byte layout of a layout file, for every writer of one: the layout model's and the GDSII
// conversion's, which writes its areas without making a layout model of them first.
// Little-endian, no header: the area count, each area (mask index, name, upper bound of its
// floats, the floats), the mask count, each mask (name, colour).
inline constexpr qsizetype TopNameSize = MaxNameLength;
inline constexpr qsizetype TopCountSize = 2;
inline constexpr qsizetype TopAreaHeaderSize = 2 + TopNameSize + 2; // mask index, name, bound
inline constexpr qsizetype TopMaskRecordSize = TopNameSize + 4;     // name, colour
inline constexpr qsizetype TopFloatSize = 4;

// The bytes of a file whose areas hold floats in all.
constexpr qsizetype topFileSize(qsizetype areas, qsizetype floats, qsizetype masks) {
    return TopCountSize + TopAreaHeaderSize * areas + TopFloatSize * floats + TopCountSize +
           TopMaskRecordSize * masks;
}

// Why a layout of this many bytes is not written: more than a layout file may hold.
std::optional<QString> topFileSizeRefusal(qsizetype size);

// Why the name of an area or a mask (what, such as "the area name") cannot be written: a
// character of its written part that Latin-1 cannot store.
std::optional<QString> topNameRefusal(const char* what, const QString& name);

// Writes the records of a layout file, in their order, into bytes of the size the caller has
// counted, or into a device in pieces; the names have been checked with topNameRefusal.
class TopFileWriter {
public:
    // Into bytes of this size, which take() then gives.
    explicit TopFileWriter(qsizetype size);
    // Into the device, through a buffer of its own that goes out as it fills; finish() writes
    // out the rest.
    explicit TopFileWriter(QIODevice& device);

    void count(std::int16_t count);

    // An area's record: its mask index, its name (cut at TopNameSize characters and padded
    // with spaces), the upper bound of its floats, and the floats.
    void area(std::int16_t maskIndex, const QString& name, std::span<const float> points);
    // Points as doubles are written as the floats a layout holds them in.
    void area(std::int16_t maskIndex, const QString& name, std::span<const double> points);
    // The name written as the decimal digits of the number.
    void area(std::int16_t maskIndex, std::size_t number, std::span<const double> points);

    void mask(const QString& name, std::int32_t color);

    QByteArray take() { return std::move(bytes_); }
    // False when the device did not take all that was written to it.
    bool finish();

private:
    // Where the next size bytes go; a device's writer sends what it holds out first when they
    // do not fit behind it.
    char* room(qsizetype size);

    QIODevice* device_ = nullptr;
    QByteArray bytes_;
    qsizetype used_ = 0;
    bool failed_ = false;
};

} // namespace crosmel
