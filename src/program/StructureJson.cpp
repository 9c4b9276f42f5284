#include "program/StructureJson.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace crosmel {

namespace {

// Collects the text in one buffer and hands it to the device a piece at a time, so that even
// a structure of many layers never stands in memory as a whole.
class JsonOut {
public:
    explicit JsonOut(QIODevice& device) : device_(device), buffer_(PieceSize + Margin) {}

    JsonOut& operator<<(char c) {
        if (used_ == buffer_.size())
            flush();
        buffer_[used_++] = c;
        return *this;
    }

    JsonOut& operator<<(QByteArrayView text) {
        std::memcpy(room(text.size()), text.data(), static_cast<std::size_t>(text.size()));
        used_ += static_cast<std::size_t>(text.size());
        return *this;
    }

    JsonOut& number(float value) {
        // Thicknesses that grew past the float range have no JSON number.
        if (!std::isfinite(value))
            return *this << "null";
        // A structure repeats few values: the text of each is made once, kept by its bits.
        const auto bits = std::bit_cast<std::uint32_t>(value);
        KnownNumber& known = knownNumbers_[(bits * 2654435761u) >> 24];
        if (known.size == 0 || known.bits != bits) {
            known.bits = bits;
            known.size = static_cast<std::uint8_t>(
                std::to_chars(known.text, known.text + MaxNumberSize, value).ptr - known.text);
        }
        return *this << QByteArrayView(known.text, known.size);
    }

    JsonOut& number(int value) {
        char* const at = room(MaxNumberSize);
        used_ = static_cast<std::size_t>(std::to_chars(at, at + MaxNumberSize, value).ptr -
                                         buffer_.data());
        return *this;
    }

    // A string as the toolkit's JSON writer gives it: UTF-8, with \" \\ \b \f \n \r \t, other
    // control characters as \u00xx and a UTF-16 half without its partner as \uxxxx.
    JsonOut& string(const QString& text) {
        *this << '"';
        const char16_t* at = reinterpret_cast<const char16_t*>(text.constData());
        const char16_t* const end = at + text.size();
        while (at != end) {
            const char16_t u = *at++;
            if (u >= 0x20 && u < 0x80 && u != u'"' && u != u'\\')
                *this << static_cast<char>(u);
            else if (u < 0x80)
                escapeAscii(u);
            else if (u < 0x800)
                utf8(u, 2);
            else if (QChar::isHighSurrogate(u) && at != end && QChar::isLowSurrogate(*at))
                utf8(QChar::surrogateToUcs4(u, *at++), 4);
            else if (QChar::isSurrogate(u))
                hexEscape(u);
            else
                utf8(u, 3);
        }
        *this << '"';
        return *this;
    }

    // Hands a full piece to the device.
    void pieceDone() {
        if (used_ >= PieceSize)
            flush();
    }

    // Hands the rest to the device; false when the device refused any piece.
    bool finish() {
        flush();
        return ok_;
    }

private:
    static constexpr std::size_t PieceSize = 64 * 1024;
    // Room for the layer that completes a piece.
    static constexpr std::size_t Margin = 4 * 1024;
    static constexpr std::size_t MaxNumberSize = 32;

    void flush() {
        if (ok_ && used_ > 0)
            ok_ = device_.write(buffer_.data(), static_cast<qint64>(used_)) ==
                  static_cast<qint64>(used_);
        used_ = 0;
    }

    // Where the next size bytes go, after handing the buffer on if they do not fit.
    char* room(qsizetype size) {
        const auto needed = static_cast<std::size_t>(size);
        if (used_ + needed > buffer_.size()) {
            flush();
            if (needed > buffer_.size())
                buffer_.resize(needed);
        }
        return buffer_.data() + used_;
    }

    // A character beyond ASCII as a lead byte and count - 1 continuation bytes.
    void utf8(char32_t c, int count) {
        static constexpr unsigned lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
        *this << static_cast<char>(lead[count] | c >> 6 * (count - 1));
        for (int k = count - 2; k >= 0; --k)
            *this << static_cast<char>(0x80 | (c >> 6 * k & 0x3F));
    }

    void escapeAscii(char16_t u) {
        switch (u) {
        case u'"':
            *this << "\\\"";
            break;
        case u'\\':
            *this << "\\\\";
            break;
        case u'\b':
            *this << "\\b";
            break;
        case u'\f':
            *this << "\\f";
            break;
        case u'\n':
            *this << "\\n";
            break;
        case u'\r':
            *this << "\\r";
            break;
        case u'\t':
            *this << "\\t";
            break;
        default:
            hexEscape(u);
        }
    }

    void hexEscape(char16_t u) {
        static constexpr char digits[] = "0123456789abcdef";
        *this << "\\u" << digits[u >> 12] << digits[u >> 8 & 0xF] << digits[u >> 4 & 0xF]
              << digits[u & 0xF];
    }

    struct KnownNumber {
        std::uint32_t bits = 0;
        std::uint8_t size = 0; // 0: none yet
        char text[MaxNumberSize];
    };

    QIODevice& device_;
    std::array<KnownNumber, 256> knownNumbers_{};
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool ok_ = true;
};

void writeLayer(JsonOut& out, const SimColumns& columns, const Layer& layer) {
    out << "{\"type\": ";
    out.string(columns.typeLetter(layer)) << ", \"title\": ";
    out.string(columns.title(layer)) << ", \"thickness\": ";
    out.number(layer.Thickness) << ", \"concentration\": ";
    out.number(layer.Concentration) << ", \"delta\": ";
    out.number(layer.Delta) << ", \"exposed\": " << (layer.Exposed ? "true}" : "false}");
}

void writeComparison(JsonOut& out, const StructureComparison& comparison) {
    out << ",\n \"comparison\": {\"reference\": ";
    out.string(comparison.reference) << ", \"tolerance\": ";
    out.number(comparison.tolerance) << ", \"total\": ";
    out.number(comparison.columns.total) << ", \"matching\": ";
    out.number(comparison.columns.matching()) << ", \"differing\": [";
    for (std::size_t i = 0; i < comparison.columns.differing.size(); ++i) {
        if (i > 0)
            out << ", ";
        out.number(comparison.columns.differing[i]);
    }
    out << "]}";
}

} // namespace

bool writeStructureJson(const StructureJsonInput& input, QIODevice& device) {
    const RouteRunReport& report = *input.report;
    JsonOut out(device);
    out << "{\"format\": 1,\n \"route\": ";
    out.string(input.route) << ",\n \"cut\": {\"x\": ";
    out.number(input.cutX) << ", \"y\": ";
    const bool vertical = input.direction == CutDirection::Vertical;
    out.number(input.cutY) << ", \"direction\": " << (vertical ? "\"vertical\"" : "\"horizontal\"")
                           << "},\n \"coefficient\": ";
    out.number(input.coefficient) << ",\n \"steps_executed\": ";
    out.number(report.stepsExecuted) << ",\n \"stopped_at\": ";
    if (report.stoppedAt)
        out.number(*report.stoppedAt) << ",\n \"error\": ";
    else
        out << "null,\n \"error\": ";
    if (report.stoppedAt)
        out.string(report.error);
    else
        out << "null";
    out << ",\n \"messages\": [";
    for (std::size_t i = 0; i < report.messages.size(); ++i) {
        if (i > 0)
            out << ", ";
        out.string(report.messages[i].text);
    }
    out << "]";
    if (input.comparison)
        writeComparison(out, *input.comparison);
    out << ",\n \"columns\": [\n";
    const SimColumns& columns = input.engine->columns();
    for (int i = 0; i < ColumnCount; ++i) {
        out << (vertical ? "  {\"y\": " : "  {\"x\": ");
        out.number(input.engine->pickedX() + static_cast<float>(i)) << ", \"layers\": [";
        const LayerStack& stack = columns[static_cast<std::size_t>(i)];
        for (std::size_t l = 0; l < stack.size(); ++l) {
            if (l > 0)
                out << ", ";
            writeLayer(out, columns, stack[l]);
            out.pieceDone();
        }
        out << (i + 1 < ColumnCount ? "]},\n" : "]}\n");
    }
    out << " ]}\n";
    return out.finish();
}

} // namespace crosmel
