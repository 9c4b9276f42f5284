/*
 * Writes the structure as SVG through the framed picture's layout with default options; a layout
 * fault yields an empty array.
 */
#include "simulation/CrossSectionSvg.h"

#include "simulation/FramedPicture.h"

namespace crosmel {

QByteArray svgColor(std::uint32_t colour) {
    // Alpha is masked off and leading zeros are kept: 0xFF0000FF gives "#0000ff".
    return '#' + QByteArray::number(colour & 0xFFFFFF, 16).rightJustified(6, '0');
}

QByteArray crossSectionSvg(const SimColumns& columns, const std::vector<MaterialType>& materials) {
    const Result<PictureLayout> layout = pictureLayout(columns, materials, PictureOptions{});
    if (std::holds_alternative<Fault>(layout))
        return {};
    return framedSvg(columns, materials, std::get<PictureLayout>(layout));
}

} // namespace crosmel
