/*
 * Builds short display texts purely from the values passed in; file-local helpers format a single
 * flag or coordinate.
 */
#include "layout/StatusTexts.h"

#include "layout/Geometry.h"

#include <QLocale>

namespace crosmel {

namespace {

QString changeMark(bool changed) {
    return changed ? QStringLiteral("  *  ") : QStringLiteral("  _  ");
}

QString coordinateText(const QLocale& locale, float value) {
    return locale.toString(roundToInt32(value));
}

} // namespace

// The mask index is raised by one only when masks exist, so index 0 without masks gives "Mask:0 of
// 0".
QString polygonStatusText(const LayoutModel& layout) {
    const int mask = layout.MaskCount > 0 ? layout.CurrentMask + 1 : layout.CurrentMask;
    return QStringLiteral("Mask:%1 of %2 Area:%3 of %4")
        .arg(mask)
        .arg(layout.MaskCount)
        .arg(layout.CurrentArea + 1)
        .arg(layout.AreaCount);
}

QString editStatusText(bool routeChanged, bool layoutChanged) {
    return changeMark(routeChanged) + u':' + changeMark(layoutChanged);
}

// Leaving out group separators keeps 12345 from reading as 12,345; the option changes only this
// local QLocale copy.
QString positionText(float x, float y) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return coordinateText(locale, x) + QStringLiteral(" ; ") + coordinateText(locale, y);
}

} // namespace crosmel
