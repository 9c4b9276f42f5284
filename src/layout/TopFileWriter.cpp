#include "layout/TopFileWriter.h"

#include "base/Latin1Text.h"
#include "base/TrimSpaces.h"
#include "layout/TopFile.h"

#include <algorithm>
#include <cstring>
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

TopFileWriter::TopFileWriter(qsizetype size)
    : bytes_(size, Qt::Uninitialized), at_(bytes_.data()) {}

template <typename T> void TopFileWriter::put(T value) {
    qToLittleEndian(value, at_);
    at_ += sizeof(T);
}

void TopFileWriter::count(std::int16_t count) {
    put(count);
}

void TopFileWriter::name(const QString& name) {
    const qsizetype size = std::min(name.size(), TopNameSize);
    const QChar* text = name.constData();
    for (qsizetype i = 0; i < size; ++i)
        at_[i] = static_cast<char>(text[i].unicode());
    std::memset(at_ + size, ' ', TopNameSize - size);
    at_ += TopNameSize;
}

void TopFileWriter::areaHead(std::int16_t maskIndex, const QString& name, qsizetype floats) {
    put(maskIndex);
    this->name(name);
    put(static_cast<std::int16_t>(floats - 1));
}

void TopFileWriter::areaHead(std::int16_t maskIndex, std::size_t number, qsizetype floats) {
    put(maskIndex);
    // The digits (a std::size_t has at most 20, fewer than a name holds), then the padding.
    int length = 1;
    for (std::size_t rest = number / 10; rest != 0; rest /= 10)
        ++length;
    std::memset(at_, ' ', TopNameSize);
    char* digit = at_ + length;
    do {
        *--digit = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    at_ += TopNameSize;
    put(static_cast<std::int16_t>(floats - 1));
}

void TopFileWriter::floats(const float* values, qsizetype count) {
    qToLittleEndian<float>(values, count, at_);
    at_ += TopFloatSize * count;
}

void TopFileWriter::floats(const double* values, qsizetype count) {
    char* out = at_;
    for (qsizetype i = 0; i < count; ++i, out += TopFloatSize)
        qToLittleEndian(static_cast<float>(values[i]), out);
    at_ = out;
}

void TopFileWriter::mask(const QString& name, std::int32_t color) {
    this->name(name);
    put(color);
}

} // namespace crosmel
