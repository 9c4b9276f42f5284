/*
 * Declares the toolkit's implementation of the Dialogs interface, so that code written against
 * Dialogs can ask the user without naming a toolkit class. The class adds no data members, so it
 * keeps no answer itself from one call to the next.
 */
#pragma once

#include "ui/Dialogs.h"

namespace crosmel {

// The dialogs of the toolkit, shown over the active window.
class QtDialogs final : public Dialogs {
public:
    // The result is not optional, unlike the others here: a message has to come back as one of the
    // MessageResult values.
    MessageResult message(const QString& text, const QString& title, MessageIcon icon,
                          MessageButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultAnswer) override;
    std::optional<QString> inputName(const QString& prompt, const QString& title,
                                     const QString& defaultAnswer, int maxLength) override;
    std::optional<QString> openFile(const QString& filter, bool mustExist,
                                    const QString& folder) override;
    std::optional<ChosenFile> saveFile(const QString& filter, const QString& start) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;
    // The optional keeps the lack of a choice apart from 0, which is a valid int.
    std::optional<int> chooseItem(const QString& prompt, const QString& title,
                                  const QStringList& items, int current) override;
    std::optional<PictureChoices> choosePicture(const QString& title,
                                                const PictureChoices& proposed) override;
};

} // namespace crosmel
