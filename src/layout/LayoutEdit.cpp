#include "layout/LayoutEdit.h"

namespace crosmel {

QString MaskNameOf(const LayoutModel& layout, int mask) {
    if (mask < 0 || mask >= layout.MaskCount)
        return QString();
    return layout.Masks[mask].Name;
}

} // namespace crosmel
