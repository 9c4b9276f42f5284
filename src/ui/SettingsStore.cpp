/*
 * Keeps text settings in QSettings, with a separate store for each application name and section
 * and key joined into one path. Reading and writing share the path helper, so a value is found
 * again under the names it was written with.
 */
#include "ui/SettingsStore.h"

#include <QSettings>

namespace crosmel {

namespace {

QString settingPath(const QString& section, const QString& key) {
    return section + u'/' + key;
}

} // namespace

std::optional<QString> QtSettingsStore::value(const QString& application, const QString& section,
                                              const QString& key) const {
    const QSettings settings(QSettings::UserScope, QStringLiteral("Crosmel"), application);
    const QVariant stored = settings.value(settingPath(section, key));
    // Only an absent key gives nullopt; a stored empty text comes back as an empty string.
    if (!stored.isValid())
        return std::nullopt;
    return stored.toString();
}

void QtSettingsStore::setValue(const QString& application, const QString& section,
                               const QString& key, const QString& text) {
    QSettings settings(QSettings::UserScope, QStringLiteral("Crosmel"), application);
    settings.setValue(settingPath(section, key), text);
}

} // namespace crosmel
