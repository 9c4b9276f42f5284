#include "layout/TopFileWriter.h"

#include "base/Latin1Text.h"
#include "base/TrimSpaces.h"
#include "layout/TopFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <QSysInfo>
#include <QtEndian>

namespace crosmel {

std::optional<QString> topFileSizeRefusal(qsizetype size) {
    if (size <= TopFileSizeLimit)
        return std::nullopt;
    return QStringLiteral("the layout takes %1 bytes, more than the %2 MiB a layout file may hold")
        .arg(size)
        .arg(TopFileSizeLimit / MiB);
}

std::optional<QString> topNameRefusal(const char* what, const QString& name) {
    // Most names are Latin-1 through and through, which needs no copy to find out.
    const QChar* text = name.constData();
    const qsizetype size = std::min(name.size(), TopNameSize);
    if (std::all_of(text, text + size, [](QChar c) { return c.unicode() <= 0xff; }))
        return std::nullopt;
    return latin1Refusal(QLatin1String(what), trimSpaces(name.left(TopNameSize)));
}

namespace {

// A device's writer sends its bytes out in pieces of about this size, larger than any area. A
// file of ten thousand small areas goes out in one write, which the file system takes and syncs
// sooner than the same bytes in many; the piece's memory is only touched as far as it is filled.
constexpr qsizetype PieceSize = 1024 * 1024;

template <typename T> char* put(char* out, T value) {
    qToLittleEndian(value, out);
    return out + sizeof(T);
}

char* putName(char* out, const QString& name) {
    const qsizetype size = std::min(name.size(), TopNameSize);
    const QChar* text = name.constData();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = static_cast<char>(text[i].unicode());
    std::memset(out + size, ' ', TopNameSize - size);
    return out + TopNameSize;
}

// "00" to "99", for writing numbers two digits at a time.
constexpr auto DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* putNumber(char* out, std::size_t number) {
    // The digits (a std::size_t has at most 20, fewer than a name holds) are made from the last
    // one on, two at a time, and then put before the padding.
    char digits[20];
    char* const end = digits + sizeof digits;
    char* digit = end;
    for (; number >= 100; number /= 100) {
        digit -= 2;
        std::memcpy(digit, &DigitPairs[2 * (number % 100)], 2);
    }
    if (number >= 10) {
        digit -= 2;
        std::memcpy(digit, &DigitPairs[2 * number], 2);
    } else {
        *--digit = static_cast<char>('0' + number);
    }
    std::memset(out, ' ', TopNameSize);
    std::memcpy(out, digit, static_cast<std::size_t>(end - digit));
    return out + TopNameSize;
}

void putFloats(char* out, std::span<const float> values) {
    qToLittleEndian<float>(values.data(), static_cast<qsizetype>(values.size()), out);
}

void putFloats(char* out, std::span<const double> values) {
    std::size_t i = 0;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // Four at a time, which compilers turn into conversions of two values in one step.
        for (; i + 4 <= values.size(); i += 4) {
            float four[4];
            for (int k = 0; k < 4; ++k)
                four[k] = static_cast<float>(values[i + k]);
            std::memcpy(out + TopFloatSize * i, four, sizeof four);
        }
    }
    for (; i < values.size(); ++i)
        qToLittleEndian(static_cast<float>(values[i]), out + TopFloatSize * i);
}

qsizetype areaSize(std::size_t floats) {
    return TopAreaHeaderSize + TopFloatSize * static_cast<qsizetype>(floats);
}

std::int16_t upperBound(std::size_t floats) {
    return static_cast<std::int16_t>(floats - 1);
}

} // namespace

TopFileWriter::TopFileWriter(qsizetype size) : bytes_(size, Qt::Uninitialized) {}

TopFileWriter::TopFileWriter(QIODevice& device)
    : device_(&device), bytes_(PieceSize, Qt::Uninitialized) {}

char* TopFileWriter::room(qsizetype size) {
    if (device_ != nullptr && used_ + size > bytes_.size()) {
        failed_ |= device_->write(bytes_.constData(), used_) != used_;
        used_ = 0;
        if (size > bytes_.size())
            bytes_.resize(size);
    }
    char* at = bytes_.data() + used_;
    used_ += size;
    return at;
}

bool TopFileWriter::finish() {
    failed_ |= device_->write(bytes_.constData(), used_) != used_;
    used_ = 0;
    return !failed_;
}

void TopFileWriter::count(std::int16_t count) {
    put(room(TopCountSize), count);
}

void TopFileWriter::area(std::int16_t maskIndex, const QString& name,
                         std::span<const float> points) {
    char* out = put(room(areaSize(points.size())), maskIndex);
    out = put(putName(out, name), upperBound(points.size()));
    putFloats(out, points);
}

void TopFileWriter::area(std::int16_t maskIndex, const QString& name,
                         std::span<const double> points) {
    char* out = put(room(areaSize(points.size())), maskIndex);
    out = put(putName(out, name), upperBound(points.size()));
    putFloats(out, points);
}

void TopFileWriter::area(std::int16_t maskIndex, std::size_t number,
                         std::span<const double> points) {
    char* out = put(room(areaSize(points.size())), maskIndex);
    out = put(putNumber(out, number), upperBound(points.size()));
    putFloats(out, points);
}

void TopFileWriter::mask(const QString& name, std::int32_t color) {
    put(putName(room(TopMaskRecordSize), name), color);
}

} // namespace crosmel
