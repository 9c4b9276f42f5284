#pragma once

#include "layout/LayoutModel.h"

#include <cstdint>
#include <optional>
#include <QByteArray>
#include <QString>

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
// counted; the names have been checked with topNameRefusal.
class TopFileWriter {
public:
    explicit TopFileWriter(qsizetype size);

    void count(std::int16_t count);

    // An area's mask index, name (cut at TopNameSize characters and padded with spaces) and
    // the upper bound of its floats, which follow it.
    void areaHead(std::int16_t maskIndex, const QString& name, qsizetype floats);
    // The same with the decimal digits of number as the name.
    void areaHead(std::int16_t maskIndex, std::size_t number, qsizetype floats);

    void floats(const float* values, qsizetype count);
    // Doubles written as the floats a layout holds them in.
    void floats(const double* values, qsizetype count);

    void mask(const QString& name, std::int32_t color);

    QByteArray take() { return std::move(bytes_); }

private:
    template <typename T> void put(T value);
    void name(const QString& name);

    QByteArray bytes_;
    char* at_;
};

} // namespace crosmel
