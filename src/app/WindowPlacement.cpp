#include "app/WindowPlacement.h"

#include "app/Session.h"
#include "ui/SettingsStore.h"

#include <QLocale>
#include <QWidget>

namespace crosmel {

namespace {

const QString section = QStringLiteral("Settings");

int storedNumber(const SettingsStore& settings, const QString& key, int fallback) {
    const auto text = settings.value(ProgramTitle, section, key);
    if (!text)
        return fallback;
    bool ok = false;
    const double number = QLocale().toDouble(text->trimmed(), &ok);
    if (!ok || number < -1e9 || number > 1e9)
        return fallback;
    return qRound(number);
}

} // namespace

WindowPlacement ReadWindowPlacement(const SettingsStore& settings) {
    const WindowPlacement defaults;
    return {storedNumber(settings, QStringLiteral("MainLeft"), defaults.left),
            storedNumber(settings, QStringLiteral("MainTop"), defaults.top),
            storedNumber(settings, QStringLiteral("MainWidth"), defaults.width),
            storedNumber(settings, QStringLiteral("MainHeight"), defaults.height)};
}

void WriteWindowPlacement(SettingsStore& settings, const WindowPlacement& placement) {
    settings.setValue(ProgramTitle, section, QStringLiteral("MainLeft"),
                      QString::number(placement.left));
    settings.setValue(ProgramTitle, section, QStringLiteral("MainTop"),
                      QString::number(placement.top));
    settings.setValue(ProgramTitle, section, QStringLiteral("MainWidth"),
                      QString::number(placement.width));
    settings.setValue(ProgramTitle, section, QStringLiteral("MainHeight"),
                      QString::number(placement.height));
}

double TwipsPerPixel(const QWidget& widget) {
    const int dpi = widget.logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

} // namespace crosmel
