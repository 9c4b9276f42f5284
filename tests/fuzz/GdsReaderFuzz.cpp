// libFuzzer target for the GDSII reader: any bytes are read, and what reads is flattened and
// turned into masks and areas as Import GDSII does. Seeds: tests/data/gds/*.gds.
#include "gds/GdsFile.h"
#include "gds/GdsReader.h"

#include <cstddef>
#include <cstdint>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = QStringLiteral("fuzz.gds");
    const crosmel::Result<crosmel::GdsLibrary> library = crosmel::ReadGdsBytes(bytes, path);
    if (const auto* read = std::get_if<crosmel::GdsLibrary>(&library)) {
        const auto tops = crosmel::GdsTopCells(*read, path);
        if (const auto* found = std::get_if<std::vector<crosmel::GdsTopCell>>(&tops)) {
            const auto imported = crosmel::ImportGdsCell(*read, found->front().cell, path);
            if (const auto* layout = std::get_if<crosmel::GdsLayout>(&imported))
                crosmel::BoundsOf(*layout);
        }
    }
    return 0;
}
