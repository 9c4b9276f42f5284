#include "ui/Mnemonics.h"

#include <functional>
#include <map>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <set>
#include <vector>

namespace crosmel {

namespace {

// Where each caption could carry its mnemonic, best first: the first letters of its words, then
// its other letters and digits; one place per letter.
std::vector<qsizetype> mnemonicPlaces(const QString& caption) {
    std::vector<qsizetype> places;
    QSet<QChar> seen;
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i];
            const bool wordStart = i == 0 || !caption[i - 1].isLetterOrNumber();
            if (c.isLetterOrNumber() && c.unicode() < 128 && (wordStart || !wordStartsOnly) &&
                !seen.contains(c.toLower())) {
                seen.insert(c.toLower());
                places.push_back(i);
            }
        }
    }
    return places;
}

void giveActionsMnemonics(const QList<QAction*>& actions) {
    QList<QAction*> entries;
    QStringList captions;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        entries.append(action);
        captions.append(action->text());
    }
    const QStringList given = withMnemonics(captions);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i]->text() != given[i])
            entries[i]->setText(given[i]);
    }
}

} // namespace

std::optional<QChar> mnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1].isLetterOrNumber())
            return caption[i + 1].toLower();
        ++i; // "&&" is an ampersand
    }
    return std::nullopt;
}

QStringList withMnemonics(const QStringList& captions) {
    QStringList given;
    std::map<QChar, qsizetype> owner; // letter -> caption
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const QString& caption = captions[i];
        if (const std::optional<QChar> own = mnemonicOf(caption))
            owner[*own] = -1; // kept by its caption
        // An ampersand of the text must not be mistaken for the mnemonic's mark.
        given.append(caption.isEmpty() || mnemonicOf(caption)
                         ? caption
                         : QString(caption).replace(u'&', QStringLiteral("&&")));
    }
    std::vector<std::vector<qsizetype>> places(given.size());
    for (qsizetype i = 0; i < given.size(); ++i) {
        if (!given[i].isEmpty() && !mnemonicOf(given[i]))
            places[i] = mnemonicPlaces(given[i]);
    }
    // A letter each, taken from a caption before only when that caption can move to another
    // (augmenting paths), so that no caption goes without while letters would allow it.
    std::function<bool(qsizetype, std::set<QChar>&)> take = [&](qsizetype i,
                                                                std::set<QChar>& tried) {
        // A free letter first; only then one that another caption can give up.
        for (const qsizetype place : places[i]) {
            const QChar letter = given[i][place].toLower();
            if (!owner.contains(letter)) {
                owner[letter] = i;
                return true;
            }
        }
        for (const qsizetype place : places[i]) {
            const QChar letter = given[i][place].toLower();
            if (tried.contains(letter))
                continue;
            tried.insert(letter);
            const qsizetype holder = owner.at(letter);
            if (holder >= 0 && take(holder, tried)) {
                owner[letter] = i;
                return true;
            }
        }
        return false;
    };
    for (qsizetype i = 0; i < given.size(); ++i) {
        std::set<QChar> tried;
        if (!places[i].empty())
            take(i, tried);
    }
    for (const auto& [letter, i] : owner) {
        if (i < 0)
            continue;
        for (const qsizetype place : places[i]) {
            if (given[i][place].toLower() == letter) {
                given[i].insert(place, u'&');
                break;
            }
        }
    }
    return given;
}

void giveMnemonics(QMenu* menu) {
    giveActionsMnemonics(menu->actions());
}

void giveMnemonics(QMenuBar* bar) {
    giveActionsMnemonics(bar->actions());
}

} // namespace crosmel
