#pragma once

#include "program/Documents.h"

#include <optional>
#include <QStringList>

namespace crosmel {

// What a command gives up and so must ask about first: both documents (Open, Exit), the route
// (the first question of New) or the layout (the second question of New, Import GDSII).
enum class GivingUp { Documents, Route, Layout };

// What a save writes: both documents, or the layout alone.
enum class SaveScope { Documents, Layout };

// The save prompt before documents are given up.
struct SavePrompt {
    // The changed files it names, the route's first.
    QStringList files;
    // What Yes saves before the command goes on; a failed save stops it.
    SaveScope yesSaves = SaveScope::Documents;
    // Whether Cancel keeps the document and lets the command go on with the rest (the route on
    // New) rather than stopping the command.
    bool cancelKeepsAndGoesOn = false;
};

// The prompt to ask before the documents are given up; nothing when none of them changed.
std::optional<SavePrompt> savePrompt(const Documents& documents, GivingUp givingUp);

// How a save goes: nothing to write, written into the files the documents have, or a name to be
// chosen first (Save As) because the documents have none yet.
enum class SaveWay { Nothing, Write, ChooseName };

SaveWay saveWay(const Documents& documents, SaveScope scope);

} // namespace crosmel
