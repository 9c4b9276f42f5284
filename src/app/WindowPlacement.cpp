/*
 * Moves the main window's placement between the settings store and a WindowPlacement, and supplies
 * the geometry for a first start. The test, the reader and the writer share placementKeys, whose
 * order must match the order of the values. Stored values are in twips, while firstStartGeometry
 * works in pixels; twipsPerPixel gives the factor between them.
 */
#include "app/WindowPlacement.h"

#include "program/ProgramNames.h"
#include "ui/SettingsStore.h"

#include <QLocale>
#include <QRect>
#include <QWidget>

namespace crosmel {

namespace {

const QString section = QStringLiteral("Settings");
// Left, top, outer width and outer height.
const QString placementKeys[] = {QStringLiteral("MainLeft"), QStringLiteral("MainTop"),
                                 QStringLiteral("MainWidth"), QStringLiteral("MainHeight")};

int storedNumber(const SettingsStore& settings, const QString& key, int fallback) {
    const auto text = settings.value(ProgramTitle, section, key);
    if (!text)
        return fallback;
    bool ok = false;
    // The text is read by the rules of the default locale and may have a fraction, which is
    // rounded at the end: 1000.6 gives 1001.
    const double number = QLocale().toDouble(text->trimmed(), &ok);
    // An int ends at about 2.1 billion, so numbers beyond a billion take the fallback before
    // rounding could overflow.
    if (!ok || number < -1e9 || number > 1e9)
        return fallback;
    return qRound(number);
}

} // namespace

bool hasStoredPlacement(const SettingsStore& settings) {
    for (const QString& key : placementKeys) {
        // One key is enough, even if its text is not a number; the reader then uses the default
        // for it.
        if (settings.value(ProgramTitle, section, key))
            return true;
    }
    return false;
}

WindowPlacement readWindowPlacement(const SettingsStore& settings) {
    const WindowPlacement defaults;
    return {storedNumber(settings, placementKeys[0], defaults.left),
            storedNumber(settings, placementKeys[1], defaults.top),
            storedNumber(settings, placementKeys[2], defaults.width),
            storedNumber(settings, placementKeys[3], defaults.height)};
}

void writeWindowPlacement(SettingsStore& settings, const WindowPlacement& placement) {
    const int values[] = {placement.left, placement.top, placement.width, placement.height};
    for (int i = 0; i < 4; ++i)
        settings.setValue(ProgramTitle, section, placementKeys[i], QString::number(values[i]));
}

double twipsPerPixel(const QWidget& widget) {
    const int dpi = widget.logicalDpiX();
    // An inch has 1440 twips, so 96 dpi gives 15 and 144 dpi gives 10. The fallback of 15 equals
    // the 96 dpi case.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

QRect firstStartGeometry(const QRect& available) {
    // Multiplying first matters, as 2 / 3 alone is 0 in integers. An area of 1920 by 1080 at the
    // origin gives 1280 by 720 at (320, 180).
    const int width = available.width() * 2 / 3;
    const int height = available.height() * 2 / 3;
    return {available.x() + (available.width() - width) / 2,
            available.y() + (available.height() - height) / 2, width, height};
}

} // namespace crosmel
