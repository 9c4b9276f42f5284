#pragma once

#include "ui/Dialogs.h"

#include <deque>
#include <variant>
#include <vector>

// Answers the program's dialogs from a script and records what was asked. A dialog that the
// script does not expect fails the test and is answered as if it had been cancelled.
class ScriptedDialogs final : public crosmel::Dialogs {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Color, Choice, Picture };

    struct Request {
        Kind kind{};
        QString text{};  // message text or input prompt; a file dialog's start folder
        QString title{}; // message or input title, colour dialog title
        crosmel::MessageIcon icon = crosmel::MessageIcon::None;
        crosmel::MessageButtons buttons = crosmel::MessageButtons::Ok;
        QString defaultAnswer{}; // input default, file filter
        QColor initialColor{};
        bool mustExist = false; // open dialog: only an existing file can be chosen
        QStringList items{};    // the list to choose from, the current item first shown
        int current = 0;
        int maxLength = 0;                  // name input: the most characters the box takes
        crosmel::PictureChoices proposed{}; // picture choices: what the box started with
    };

    // Queue the answers of the coming dialogs, in order.
    void answerMessage(crosmel::MessageResult result);
    void answerInput(std::optional<QString> answer);
    void answerOpenFile(std::optional<QString> path);
    // The path as typed, with the filter entry chosen; none stands for the list's first entry.
    void answerSaveFile(std::optional<QString> path, const QString& filter = {});
    void answerColor(std::optional<QColor> colour);
    void answerChoice(std::optional<int> index);
    // The picture choices made; none cancels the box.
    void answerPicture(std::optional<crosmel::PictureChoices> choices);

    // True when every queued answer has been used.
    bool done() const { return answers_.empty(); }

    std::vector<Request> asked;

    crosmel::MessageResult message(const QString& text, const QString& title,
                                   crosmel::MessageIcon icon,
                                   crosmel::MessageButtons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultAnswer) override;
    // Answered like input(); the request records the length limit.
    std::optional<QString> inputName(const QString& prompt, const QString& title,
                                     const QString& defaultAnswer, int maxLength) override;
    // The start folder (a save dialog's start) is recorded as the request's text.
    std::optional<QString> openFile(const QString& filter, bool mustExist,
                                    const QString& folder) override;
    std::optional<crosmel::ChosenFile> saveFile(const QString& filter,
                                                const QString& start) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;
    std::optional<int> chooseItem(const QString& prompt, const QString& title,
                                  const QStringList& items, int current) override;
    std::optional<crosmel::PictureChoices>
    choosePicture(const QString& title, const crosmel::PictureChoices& proposed) override;

private:
    using Answer =
        std::variant<crosmel::MessageResult, std::optional<QString>, std::optional<QColor>,
                     std::optional<int>, std::optional<crosmel::ChosenFile>,
                     std::optional<crosmel::PictureChoices>>;
    struct Queued {
        Kind kind{};
        Answer answer;
    };

    // The next answer when it is of this kind; a failure of the test otherwise.
    std::optional<Answer> next(const Request& request);

    std::deque<Queued> answers_;
};
