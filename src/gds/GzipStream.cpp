/*
 * Recognises gzip data and unpacks it in memory with zlib under a size limit. gunzip grows the
 * output by a piece, lets inflate fill it, trims it to what was produced and goes round again
 * until the last member ends, the input fails or the limit stops it.
 */
#include "gds/GzipStream.h"

#include "base/ShownText.h"

#include <QDir>
#include <zlib.h>

namespace crosmel {

namespace {

// Output is made in pieces of this size.
constexpr qint64 Piece = 1024 * 1024;

Fault gzipFault(const QString& path, const QString& what) {
    return Fault{QStringLiteral("%1 cannot be read: %2.").arg(shownPath(path), what)};
}

} // namespace

bool isGzipStream(const QByteArray& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

Result<QByteArray> gunzip(const QByteArray& bytes, qint64 sizeLimit, const QString& path) {
    z_stream stream{};
    // 16 + the largest window: a gzip header and trailer around the deflate data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return gzipFault(path, QStringLiteral("the decompressor cannot start"));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    QByteArray out;
    int status = Z_OK;
    while (true) {
        if (out.size() >= sizeLimit) {
            inflateEnd(&stream);
            return gzipFault(
                path,
                QStringLiteral("it unpacks to more than %1 MiB").arg(sizeLimit / (1024 * 1024)));
        }
        // Near the limit the room is one byte more than what is left, so that excess output can
        // show itself: with a limit of 10 and 4 bytes unpacked it is 7.
        const qint64 room = std::min(Piece, sizeLimit - out.size() + 1);
        const qsizetype before = out.size();
        out.resize(before + room);
        // Set anew each time, because resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + (room - stream.avail_out));
        if (out.size() > sizeLimit)
            continue; // refused above
        if (status == Z_STREAM_END) {
            // Another member may follow, as gzip itself writes when files are joined.
            if (stream.avail_in == 0)
                break;
            // The reset keeps next_in and avail_in, so the next round reads the following member's
            // header and appends its data to the same output.
            if (inflateReset(&stream) != Z_OK)
                break;
            continue;
        }
        if (status == Z_OK)
            continue;
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // cut short: no more input and no end
        break;
    }
    inflateEnd(&stream);
    // Z_BUF_ERROR means that inflate could not go on; as it had room for output, the input had run
    // out.
    if (status != Z_STREAM_END)
        return gzipFault(path, status == Z_BUF_ERROR
                                   ? QStringLiteral("its gzip stream is cut short")
                                   : QStringLiteral("its gzip stream is damaged"));
    return out;
}

} // namespace crosmel
