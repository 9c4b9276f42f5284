#pragma once

#include <optional>
#include <QString>

namespace crosmel {

// Per-user text values under application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> value(const QString& application, const QString& section,
                                         const QString& key) const = 0;
    virtual void setValue(const QString& application, const QString& section, const QString& key,
                          const QString& text) = 0;
};

// The platform's settings store (the registry on Windows, an INI file under the user's
// configuration folder elsewhere).
class QtSettingsStore final : public SettingsStore {
public:
    std::optional<QString> value(const QString& application, const QString& section,
                                 const QString& key) const override;
    void setValue(const QString& application, const QString& section, const QString& key,
                  const QString& text) override;
};

} // namespace crosmel
