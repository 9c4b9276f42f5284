#pragma once

#include <optional>
#include <QChar>
#include <QString>
#include <QStringList>

class QMenu;
class QMenuBar;

namespace crosmel {

// The mnemonic of a caption, in lower case: the character after a single '&'; "&&" is an
// ampersand of the text.
std::optional<QChar> mnemonicOf(const QString& caption);

// The captions of one menu, each with a mnemonic that no other caption of the list has where
// the letters allow it: a caption keeps its own, the others get the first free letter that
// starts one of their words, else any free letter or digit of theirs; captions with fewer
// letters choose first. Empty captions stay empty.
QStringList withMnemonics(const QStringList& captions);

// Gives the entries of the menu their mnemonics; the menu bar's titles likewise. Captions that
// change while the program runs get theirs again each time the menu opens.
void giveMnemonics(QMenu* menu);
void giveMnemonics(QMenuBar* bar);

} // namespace crosmel
