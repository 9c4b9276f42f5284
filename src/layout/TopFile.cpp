#include "layout/TopFile.h"

#include "base/ReadFile.h"
#include "base/ShownText.h"
#include "layout/TopFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <variant>
#include <vector>

namespace crosmel {

namespace {

constexpr qsizetype NameSize = TopNameSize;
constexpr qsizetype CountSize = TopCountSize;
constexpr qsizetype AreaHeaderSize = TopAreaHeaderSize;
constexpr qsizetype MaskRecordSize = TopMaskRecordSize;
constexpr qsizetype FloatSize = TopFloatSize;
// Reading in pieces of this size lets each piece be checked and taken while it is still in the
// cache; a piece holds the points of the largest area a file can give.
constexpr qsizetype ReadPieceSize = 256 * 1024;
static_assert(FloatSize * (std::numeric_limits<std::int16_t>::max() + 1) <= ReadPieceSize);

// The part of 30 name bytes that is the name; with trim, without the spaces before and after.
QLatin1StringView nameIn(const char* text, bool trim) {
    qsizetype first = 0;
    qsizetype last = NameSize;
    if (trim) {
        while (first < last && text[first] == ' ')
            ++first;
        while (last > first && text[last - 1] == ' ')
            --last;
    }
    return QLatin1StringView(text + first, last - first);
}

// Writes name into target, reusing its storage.
void decodeInto(QLatin1StringView name, QString& target) {
    if (target.size() != name.size())
        target.resize(name.size());
    QChar* out = target.data();
    for (const char c : name)
        *out++ = QChar(static_cast<uchar>(c));
}

// The bytes of a layout file in the order they come: those of an open file, read through a
// piece small enough to stay in the cache while its records are taken, or bytes that are all
// in memory already. Nothing beyond the size the file had when it was opened is read.
class LayoutStream {
public:
    explicit LayoutStream(QFile& file)
        : file_(&file), piece_(std::make_unique_for_overwrite<char[]>(ReadPieceSize)),
          data_(piece_.get()), left_(file.size()) {}
    explicit LayoutStream(const QByteArray& bytes)
        : data_(bytes.constData()), end_(bytes.size()), left_(0) {}

    // The next size bytes (at most a piece), or nullptr when the file ends before them. They
    // stay where they are until the next bytes are taken.
    const char* take(qsizetype size) {
        if (end_ - at_ < size && !fill(size))
            return nullptr;
        const char* taken = data_ + at_;
        at_ += size;
        return taken;
    }

    // True when the file, by its size when it was opened, still holds size bytes.
    bool holds(qsizetype size) const { return size <= end_ - at_ + left_; }

    // Why the file could not be read on, once a read has failed.
    const std::optional<QString>& readError() const { return readError_; }

private:
    // Keeps what the piece still holds and reads on behind it until the piece is full or the
    // file has been read, which is enough when it then holds size bytes.
    bool fill(qsizetype size) {
        const qsizetype held = end_ - at_;
        if (file_ == nullptr || !holds(size))
            return false;
        char* piece = piece_.get();
        std::memmove(piece, piece + at_, held);
        at_ = 0;
        end_ = held;
        const qsizetype more = std::min(left_, ReadPieceSize - held);
        if (!readInto(piece + held, more))
            return false;
        end_ = held + more;
        return true;
    }

    bool readInto(char* target, qsizetype size) {
        while (size > 0) {
            const qint64 got = file_->read(target, size);
            if (got <= 0) {
                if (got < 0)
                    readError_ = file_->errorString();
                left_ = 0;
                return false;
            }
            target += got;
            size -= got;
            left_ -= got;
        }
        return true;
    }

    QFile* file_ = nullptr;
    std::unique_ptr<char[]> piece_;
    const char* data_;
    qsizetype at_ = 0;
    qsizetype end_ = 0;
    qsizetype left_; // bytes of the file not read yet
    std::optional<QString> readError_;
};

// The first name that the file cannot store, as far as it is written.
std::optional<QString> nameRefusal(const LayoutModel& layout) {
    for (int i = 0; i < layout.AreaCount; ++i) {
        if (auto found = topNameRefusal("the area name", layout.Areas[i].Name))
            return found;
    }
    for (int i = 0; i < layout.MaskCount; ++i) {
        if (auto found = topNameRefusal("the mask name", layout.Masks[i].Name))
            return found;
    }
    return std::nullopt;
}

// A layout that is read into again keeps the storage of its records, which lies far apart on
// the heap by then: asking for the records some areas ahead lets their memory arrive while
// the areas before them are taken.
constexpr int PrefetchAhead = 4;
constexpr qsizetype CacheLine = 64;

void prefetchArea(const LayoutModel& layout, int index) {
    const AreaRecord& area = layout.Areas[index];
    __builtin_prefetch(area.Name.constData(), 1);
    const char* points = reinterpret_cast<const char*>(area.Points.data());
    const qsizetype size = FloatSize * static_cast<qsizetype>(area.Points.size());
    for (qsizetype line = 0; line < size; line += CacheLine)
        __builtin_prefetch(points + line, 1);
}

// Takes the name, mask and points of area index from its header and the file's next bytes. A
// record the table holds keeps its storage; a new one is made whole, with its name and an
// array of the right size, rather than fresh and then changed. False when the file ends
// inside the points.
bool takeArea(LayoutStream& in, const char* header, qsizetype pointCount, LayoutModel& layout,
              int index) {
    const auto maskIndex = qFromLittleEndian<std::int16_t>(header);
    const QLatin1StringView name = nameIn(header + 2, true);
    if (!layout.Areas.holds(index)) {
        QString newName(name); // before the points are taken, which may move the header
        const char* points = in.take(FloatSize * pointCount);
        if (points == nullptr)
            return false;
        std::vector<float> floats(static_cast<std::size_t>(pointCount));
        qFromLittleEndian<float>(points, pointCount, floats.data());
        layout.Areas.set(index, AreaRecord{std::move(floats), std::move(newName), maskIndex});
        return true;
    }
    AreaRecord& area = layout.Areas[index];
    area.MaskIndex = maskIndex;
    decodeInto(name, area.Name);
    const char* points = in.take(FloatSize * pointCount);
    if (points == nullptr)
        return false;
    area.Points.resize(static_cast<std::size_t>(pointCount));
    qFromLittleEndian<float>(points, pointCount, area.Points.data());
    return true;
}

// Reads the records into the layout as they come, checking each, and sets the counts only when
// the whole file has been read and checked: until then the layout holds no area and no mask.
Outcome readLayout(const QString& path, LayoutStream& in, LayoutModel& layout) {
    const auto fault = [&path](const QString& what) {
        return Fault{
            QStringLiteral("%1 is not a valid layout file: %2.").arg(shownPath(path), what)};
    };
    const auto countFault = [&fault](const char* what, int count, int capacity) {
        return fault(QStringLiteral("its %1 count %2 is outside 0 to %3")
                         .arg(QLatin1String(what))
                         .arg(count)
                         .arg(capacity));
    };
    // The fault of bytes that are not there: the file ends early or cannot be read on.
    const auto missing = [&](const QString& what) {
        return in.readError() ? readFault(path, *in.readError()) : fault(what);
    };

    const char* count = in.take(CountSize);
    if (count == nullptr)
        return missing(QStringLiteral("it ends before its area count"));
    const int areaCount = qFromLittleEndian<std::int16_t>(count);
    if (areaCount < 0 || areaCount > MaxAreas)
        return countFault("area", areaCount, MaxAreas);
    for (int i = 0; i < areaCount; ++i) {
        if (i + PrefetchAhead < areaCount && layout.Areas.holds(i + PrefetchAhead))
            prefetchArea(layout, i + PrefetchAhead);
        const char* header = in.take(AreaHeaderSize);
        if (header == nullptr)
            return missing(QStringLiteral("it ends inside area %1").arg(i + 1));
        const int maskIndex = qFromLittleEndian<std::int16_t>(header);
        const int upperBound = qFromLittleEndian<std::int16_t>(header + 2 + NameSize);
        // -1 marks an area whose mask was deleted; anything else must lie in the mask table.
        if (maskIndex < -1 || maskIndex >= MaxMasks)
            return fault(QStringLiteral("area %1 belongs to mask %2, outside 0 to %3")
                             .arg(i + 1)
                             .arg(maskIndex)
                             .arg(MaxMasks - 1));
        if (upperBound < 0)
            return fault(QStringLiteral("area %1 has the negative upper bound %2")
                             .arg(i + 1)
                             .arg(upperBound));
        const qsizetype pointCount = qsizetype(upperBound) + 1;
        // A count the file cannot hold takes no room.
        if (!in.holds(FloatSize * pointCount) || !takeArea(in, header, pointCount, layout, i))
            return missing(QStringLiteral("it ends inside the points of area %1").arg(i + 1));
    }

    count = in.take(CountSize);
    if (count == nullptr)
        return missing(QStringLiteral("it ends before its mask count"));
    const int maskCount = qFromLittleEndian<std::int16_t>(count);
    if (maskCount < 0 || maskCount > MaxMasks)
        return countFault("mask", maskCount, MaxMasks);
    for (int i = 0; i < maskCount; ++i) {
        const char* record = in.take(MaskRecordSize);
        if (record == nullptr)
            return missing(QStringLiteral("it ends before its %1 masks").arg(maskCount));
        MaskRecord& mask = layout.Masks[i];
        decodeInto(nameIn(record, false), mask.Name);
        mask.Color = qFromLittleEndian<std::int32_t>(record + NameSize);
    }
    layout.AreaCount = static_cast<std::int16_t>(areaCount);
    layout.MaskCount = static_cast<std::int16_t>(maskCount);
    return std::monostate{};
}

qsizetype byteCount(const LayoutModel& layout) {
    qsizetype floats = 0;
    for (int i = 0; i < layout.AreaCount; ++i)
        floats += static_cast<qsizetype>(layout.Areas[i].Points.size());
    return topFileSize(layout.AreaCount, floats, layout.MaskCount);
}

} // namespace

Result<QByteArray> topFileBytes(const LayoutModel& layout) {
    if (auto refusal = nameRefusal(layout))
        return Fault{*std::move(refusal)};
    const qsizetype size = byteCount(layout);
    if (auto refusal = topFileSizeRefusal(size))
        return Fault{*std::move(refusal)};
    TopFileWriter out(size);
    out.count(layout.AreaCount);
    for (int i = 0; i < layout.AreaCount; ++i) {
        const AreaRecord& area = layout.Areas[i];
        out.area(area.MaskIndex, area.Name, area.Points);
    }
    out.count(layout.MaskCount);
    for (int i = 0; i < layout.MaskCount; ++i)
        out.mask(layout.Masks[i].Name, layout.Masks[i].Color);
    return out.take();
}

Outcome ReadTopFile(const QString& path, LayoutModel& layout) {
    layout.AreaCount = 0;
    layout.MaskCount = 0;
    if (!QFileInfo::exists(path))
        return std::monostate{};
    if (const Outcome checked = checkFileToRead(path, TopFileSizeLimit);
        std::holds_alternative<Fault>(checked))
        return checked;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return readFault(path, file.errorString());
    LayoutStream in(file);
    return readLayout(path, in, layout);
}

Outcome readTopFileBytes(const QByteArray& bytes, const QString& path, LayoutModel& layout) {
    layout.AreaCount = 0;
    layout.MaskCount = 0;
    LayoutStream in(bytes);
    return readLayout(path, in, layout);
}

} // namespace crosmel
