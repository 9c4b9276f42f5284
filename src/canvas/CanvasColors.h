#pragma once

#include <cstdint>
#include <QRgb>

namespace crosmel {

// Colours of the canvas, from the classic sixteen-colour palette.
inline constexpr QRgb DrawingEdgeColor = qRgb(0, 0, 128);      // edges of the polygon being drawn
inline constexpr QRgb BorderColor = qRgb(0, 128, 0);           // right and bottom plane border
inline constexpr QRgb CurrentAreaColor = qRgb(128, 0, 0);      // outline of the current area
inline constexpr QRgb NoMaskButtonColor = qRgb(192, 192, 192); // colour button without a mask
inline constexpr QRgb VertexMarkerColor = qRgb(0, 255, 0);     // vertex markers when resizing
inline constexpr QRgb FirstVertexMarkerColor = qRgb(0, 255, 255);
// Areas that belong to no mask.
inline constexpr QRgb NoMaskAreaColor = qRgb(128, 128, 128);

// A mask colour as stored (0x00BBGGRR, red in the low byte).
inline constexpr QRgb maskColorToRgb(std::int32_t color) {
    return qRgb(color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff);
}
// A colour in the form a mask stores it.
inline constexpr std::int32_t rgbToMaskColor(QRgb rgb) {
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

} // namespace crosmel
