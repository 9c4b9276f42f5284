#include "layout/TopFile.h"

#include "base/ReadFile.h"
#include "base/ShownText.h"
#include "layout/TopFileWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
// Reading in pieces of this size lets each piece be checked while it is still in the cache.
constexpr qsizetype ReadPieceSize = 256 * 1024;
// Room for the bytes of a file is taken up to this size at once, and beyond it only as far as
// the check has found records that need the bytes.
constexpr qsizetype FirstBufferSize = 64 * 1024 * 1024;

// Walks through bytes that are known to be there.
class Reader {
public:
    Reader(const QByteArray& bytes, qsizetype offset) : bytes_(bytes), offset_(offset) {}

    qsizetype offset() const { return offset_; }
    void skip(qsizetype size) { offset_ += size; }

    template <typename T> T get() {
        const T value = qFromLittleEndian<T>(bytes_.constData() + offset_);
        offset_ += sizeof(T);
        return value;
    }

    // Decodes a name into target, reusing its storage; with trim, the spaces before and after
    // the name are dropped.
    void name(QString& target, bool trim) {
        const char* text = bytes_.constData() + offset_;
        qsizetype first = 0;
        qsizetype last = NameSize;
        if (trim) {
            while (first < last && text[first] == ' ')
                ++first;
            while (last > first && text[last - 1] == ' ')
                --last;
        }
        if (target.size() != last - first)
            target.resize(last - first);
        QChar* out = target.data();
        for (qsizetype i = first; i < last; ++i)
            *out++ = QChar(static_cast<uchar>(text[i]));
        offset_ += NameSize;
    }

    void floats(float* target, qsizetype count) {
        qFromLittleEndian<float>(bytes_.constData() + offset_, count, target);
        offset_ += FloatSize * count;
    }

private:
    const QByteArray& bytes_;
    qsizetype offset_;
};

// The bytes of a layout file: those of an open file, read as far as the check asks for them, or
// bytes that are all in memory already.
class LayoutBytes {
public:
    explicit LayoutBytes(QFile& file)
        : file_(&file), size_(file.size()),
          bytes_(std::min(size_, FirstBufferSize), Qt::Uninitialized) {}
    explicit LayoutBytes(const QByteArray& bytes)
        : size_(bytes.size()), bytes_(bytes), read_(bytes.size()) {}

    // True when the file holds at least `end` bytes and they have been read.
    bool reach(qsizetype end) {
        if (end > size_)
            return false;
        if (end > bytes_.size())
            bytes_.resize(std::min(size_, std::max(end, 2 * bytes_.size())));
        while (read_ < end) {
            const qsizetype piece =
                std::min(std::max(end - read_, ReadPieceSize), bytes_.size() - read_);
            const qint64 got = file_->read(bytes_.data() + read_, piece);
            if (got <= 0) {
                if (got < 0)
                    readError_ = file_->errorString();
                return false;
            }
            read_ += got;
        }
        return true;
    }

    const QByteArray& bytes() const { return bytes_; }
    // Why the file could not be read on, once a read has failed.
    const std::optional<QString>& readError() const { return readError_; }

private:
    QFile* file_ = nullptr;
    qsizetype size_;
    QByteArray bytes_;
    qsizetype read_ = 0;
    std::optional<QString> readError_;
};

// Where the records of a checked layout file start in its bytes.
struct FilePlan {
    std::vector<qsizetype> areaOffsets;
    qsizetype maskOffset = 0;
    int maskCount = 0;
};

// Reads the file as far as its last mask and checks that it holds a whole layout within the
// table capacities, before anything of it reaches the layout.
Result<FilePlan> checkTopFile(const QString& path, LayoutBytes& bytes) {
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
        return bytes.readError() ? readFault(path, *bytes.readError()) : fault(what);
    };

    Reader in(bytes.bytes(), 0);
    const auto has = [&](qsizetype size) { return bytes.reach(in.offset() + size); };
    FilePlan plan;

    if (!has(CountSize))
        return missing(QStringLiteral("it ends before its area count"));
    const int areaCount = in.get<std::int16_t>();
    if (areaCount < 0 || areaCount > MaxAreas)
        return countFault("area", areaCount, MaxAreas);
    plan.areaOffsets.reserve(areaCount);
    for (int i = 0; i < areaCount; ++i) {
        if (!has(AreaHeaderSize))
            return missing(QStringLiteral("it ends inside area %1").arg(i + 1));
        plan.areaOffsets.push_back(in.offset());
        const int maskIndex = in.get<std::int16_t>();
        in.skip(NameSize);
        const int upperBound = in.get<std::int16_t>();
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
        const qsizetype pointsSize = FloatSize * (qsizetype(upperBound) + 1);
        if (!has(pointsSize))
            return missing(QStringLiteral("it ends inside the points of area %1").arg(i + 1));
        in.skip(pointsSize);
    }

    if (!has(CountSize))
        return missing(QStringLiteral("it ends before its mask count"));
    plan.maskCount = in.get<std::int16_t>();
    if (plan.maskCount < 0 || plan.maskCount > MaxMasks)
        return countFault("mask", plan.maskCount, MaxMasks);
    if (!has(MaskRecordSize * plan.maskCount))
        return missing(QStringLiteral("it ends before its %1 masks").arg(plan.maskCount));
    plan.maskOffset = in.offset();
    return plan;
}

// Takes the records of a checked file into the layout. The coordinate arrays get exactly the
// size the file gives them; their storage is reused where it is large enough.
void takeTopFile(const QByteArray& bytes, const FilePlan& plan, LayoutModel& layout) {
    for (std::size_t i = 0; i < plan.areaOffsets.size(); ++i) {
        AreaRecord& area = layout.Areas[i];
        Reader in(bytes, plan.areaOffsets[i]);
        area.MaskIndex = in.get<std::int16_t>();
        in.name(area.Name, true);
        area.Points.resize(std::size_t(in.get<std::int16_t>()) + 1);
        in.floats(area.Points.data(), static_cast<qsizetype>(area.Points.size()));
    }
    layout.AreaCount = static_cast<std::int16_t>(plan.areaOffsets.size());
    Reader in(bytes, plan.maskOffset);
    for (int i = 0; i < plan.maskCount; ++i) {
        in.name(layout.Masks[i].Name, false);
        layout.Masks[i].Color = in.get<std::int32_t>();
    }
    layout.MaskCount = static_cast<std::int16_t>(plan.maskCount);
}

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

// Checks the bytes and only then takes them into the layout, whose counts are 0 until then.
Outcome readLayout(const QString& path, LayoutBytes& bytes, LayoutModel& layout) {
    const Result<FilePlan> checked = checkTopFile(path, bytes);
    if (const Fault* fault = std::get_if<Fault>(&checked))
        return *fault;
    takeTopFile(bytes.bytes(), std::get<FilePlan>(checked), layout);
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
        out.areaHead(area.MaskIndex, area.Name, static_cast<qsizetype>(area.Points.size()));
        out.floats(area.Points.data(), static_cast<qsizetype>(area.Points.size()));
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
    if (!file.open(QIODevice::ReadOnly))
        return readFault(path, file.errorString());
    LayoutBytes bytes(file);
    return readLayout(path, bytes, layout);
}

Outcome readTopFileBytes(const QByteArray& bytes, const QString& path, LayoutModel& layout) {
    layout.AreaCount = 0;
    layout.MaskCount = 0;
    LayoutBytes whole(bytes);
    return readLayout(path, whole, layout);
}

} // namespace crosmel
