/*
 * Joins application, section and key with slashes into one map key; a value not yet set reads as
 * none, which differs from an empty text.
 */
#pragma once

#include "ui/SettingsStore.h"

#include <map>

// A settings store that keeps its values in memory.
class MemorySettings final : public crosmel::SettingsStore {
public:
    std::optional<QString> value(const QString& application, const QString& section,
                                 const QString& key) const override {
        const auto found = values.find(application + u'/' + section + u'/' + key);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }

    void setValue(const QString& application, const QString& section, const QString& key,
                  const QString& text) override {
        values[application + u'/' + section + u'/' + key] = text;
    }

    // Public, so a test can fill or inspect it directly under "application/section/key".
    std::map<QString, QString> values;
};
