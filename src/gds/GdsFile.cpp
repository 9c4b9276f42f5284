#include "gds/GdsFile.h"

#include "gds/GdsReader.h"

namespace crosmel {

Result<GdsLibrary> ReadGdsFile(const QString& path) {
    const Result<QByteArray> bytes = ReadWholeFile(path, GdsFileSizeLimit);
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return *fault;
    return ReadGdsBytes(std::get<QByteArray>(bytes), path);
}

Result<GdsLayout> ImportGdsCell(const GdsLibrary& library, int cell, const QString& path) {
    const Result<std::vector<GdsFlatShape>> shapes = FlattenGdsCell(library, cell, path);
    if (const Fault* fault = std::get_if<Fault>(&shapes))
        return *fault;
    return GdsLayoutOf(std::get<std::vector<GdsFlatShape>>(shapes), path);
}

} // namespace crosmel
