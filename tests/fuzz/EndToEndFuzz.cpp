// libFuzzer target for a whole simulation: a layout and a route go through the crossings of a
// cut, every step, the picture and the readout, as the simulation window takes them. After
// every step each thickness is finite and not negative, concentrations and deltas are finite,
// and no column holds more layers than the steps can have made.
// Input: the layout's byte count (4 bytes, little-endian), the layout file, the cut's x and y
// (2 bytes each), the coefficient in tenths (1 byte), then the route file. Seeds are made by
// scripts/fuzz.sh from the example pairs.
#include "base/TextFile.h"
#include "FuzzCheck.h"
#include "layout/TopFile.h"
#include "simulation/CrossSection.h"
#include "simulation/CutGeometry.h"
#include "simulation/StepEngine.h"

#include <cmath>
#include <memory>
#include <QtEndian>

using namespace crosmel;

namespace {

// Longer routes only repeat what shorter ones do, more slowly.
constexpr qsizetype MaxSteps = 64;

void requireSound(const SimColumns& columns, qsizetype steps) {
    for (const LayerStack& stack : columns) {
        Require(qsizetype(stack.size()) <= 3 * steps, "a step adds at most three layers");
        for (const Layer& layer : stack) {
            Require(std::isfinite(layer.Thickness) && layer.Thickness >= 0.0f,
                    "every thickness is finite and not negative");
            Require(std::isfinite(layer.Concentration) && std::isfinite(layer.Delta),
                    "concentrations and deltas are finite");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = FuzzBytes(data, size);
    if (input.size() < 4)
        return 0;
    const qsizetype layoutSize =
        std::min<qsizetype>(qFromLittleEndian<quint32>(input.constData()), input.size() - 4);
    const QByteArray rest = input.mid(4 + layoutSize);
    if (rest.size() < 5)
        return 0;
    static const auto layout = std::make_unique<LayoutModel>();
    if (std::holds_alternative<Fault>(
            readTopFileBytes(input.mid(4, layoutSize), QStringLiteral("fuzz.top"), *layout)))
        return 0;
    const float cutX = qFromLittleEndian<quint16>(rest.constData()) % 10001;
    const float cutY = qFromLittleEndian<quint16>(rest.constData() + 2) % 10001;
    const float coefficient = (static_cast<std::uint8_t>(rest[4]) + 1) / 10.0f;
    const Result<QStringList> route = textFileLines(rest.mid(5));
    if (!std::holds_alternative<QStringList>(route))
        return 0;

    StepEngine engine(*layout, BuildMaskCrossings(*layout, cutY), cutX, coefficient);
    const QStringList lines = std::get<QStringList>(route).mid(0, MaxSteps);
    qsizetype steps = 0;
    for (const QString& line : lines) {
        engine.executeLine(line, [](const QString&) { return MissingMaskAnswer::SkipMask; });
        requireSound(engine.columns(), ++steps);
    }

    const float maxHeight = MaxHeight(engine.columns());
    Require(std::isfinite(maxHeight), "the structure's height is finite");
    // One picture of the window, scrolled half-way down a structure taller than the window,
    // cuts layers at both of its edges. Every drawing clears the whole picture first.
    constexpr int WindowHeight = 338;
    const int scroll = std::max(0, crossSectionPictureHeight(engine.columns()) - WindowHeight) / 2;
    static CrossSectionImage window(ColumnCount, WindowHeight);
    drawCrossSection(window, engine.columns(), {}, maxHeight, scroll);
    for (const float y : {0.0f, 100.5f, 337.0f})
        readoutText(engine.columns(), maxHeight, engine.pickedX(), 300.0f, y, scroll,
                    {QStringLiteral(" At "), QStringLiteral(" Lightened ")});
    return 0;
}
