#include "gds/GdsFile.h"

#include "gds/GdsReader.h"

namespace crosmel {

Result<GdsLibrary> readGdsFile(const QString& path) {
    const Result<QByteArray> bytes = readWholeFile(path, GdsFileSizeLimit);
    if (const Fault* fault = std::get_if<Fault>(&bytes))
        return *fault;
    return readGdsBytes(std::get<QByteArray>(bytes), path);
}

Result<GdsLayout> importGdsCell(const GdsLibrary& library, int cell, const QString& path) {
    const Result<std::vector<GdsFlatShape>> shapes = flattenGdsCell(library, cell, path);
    if (const Fault* fault = std::get_if<Fault>(&shapes))
        return *fault;
    return gdsLayoutOf(std::get<std::vector<GdsFlatShape>>(shapes), path);
}

} // namespace crosmel
