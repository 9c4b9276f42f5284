/*
 * Turns a path into a checked library and one of its cells into a layout, handing the first fault
 * met straight back to the caller.
 */
#include "gds/GdsFile.h"

#include "gds/GdsReader.h"
#include "gds/GzipStream.h"

namespace crosmel {

Result<GdsLibrary> readGdsFile(const QString& path) {
    Result<QByteArray> bytes = readWholeFile(path, GdsFileSizeLimit);
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return *fault;
    if (isGzipStream(std::get<QByteArray>(bytes))) {
        // The limit is applied again because a small gzip stream can unpack to far more; the
        // unpacked bytes then replace the packed ones.
        bytes = gunzip(std::get<QByteArray>(bytes), GdsFileSizeLimit, path);
        if (const Fault* fault = std::get_if<Fault>(&bytes))
            return *fault;
    }
    return readGdsBytes(std::get<QByteArray>(bytes), path);
}

Result<GdsLayout> importGdsCell(const GdsLibrary& library, int cell, const QString& path,
                                const LayerStyles& styles) {
    Result<GdsFlatCell> flat = flattenGdsCell(library, cell, path);
    if (const Fault* fault = std::get_if<Fault>(&flat))
        return *fault;
    return gdsLayoutOf(std::move(std::get<GdsFlatCell>(flat)), path, styles);
}

} // namespace crosmel
