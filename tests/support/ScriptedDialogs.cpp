/*
 * Stands in for the user: each answer function appends one answer with its kind to a queue, and
 * each dialog function describes its call in a Request and takes the front answer through next().
 * Answers are thus used strictly in the order they were queued, whatever the kind. next() compares
 * the kinds before an answer is handed out, which lets the dialog functions read the variant with
 * std::get without testing it.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace crosmel;

namespace {

// Used for the failure text of next(); the return after the switch serves a value outside the
// enumeration.
const char* kindName(ScriptedDialogs::Kind kind) {
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return "message box";
    case ScriptedDialogs::Kind::Input:
        return "input box";
    case ScriptedDialogs::Kind::OpenFile:
        return "open dialog";
    case ScriptedDialogs::Kind::SaveFile:
        return "save dialog";
    case ScriptedDialogs::Kind::Color:
        return "colour dialog";
    case ScriptedDialogs::Kind::Choice:
        return "choice box";
    case ScriptedDialogs::Kind::Picture:
        return "picture choices";
    }
    return "dialog";
}

} // namespace

void ScriptedDialogs::answerMessage(MessageResult result) {
    answers_.push_back({Kind::Message, result});
}
void ScriptedDialogs::answerInput(std::optional<QString> answer) {
    answers_.push_back({Kind::Input, std::move(answer)});
}
void ScriptedDialogs::answerOpenFile(std::optional<QString> path) {
    answers_.push_back({Kind::OpenFile, std::move(path)});
}
void ScriptedDialogs::answerSaveFile(std::optional<QString> path, const QString& filter) {
    // Without a path the dialog counts as cancelled and the filter is dropped.
    std::optional<ChosenFile> chosen;
    if (path)
        chosen = ChosenFile{*path, filter};
    answers_.push_back({Kind::SaveFile, chosen});
}
void ScriptedDialogs::answerColor(std::optional<QColor> colour) {
    answers_.push_back({Kind::Color, colour});
}

void ScriptedDialogs::answerChoice(std::optional<int> index) {
    answers_.push_back({Kind::Choice, index});
}
void ScriptedDialogs::answerPicture(std::optional<PictureChoices> choices) {
    answers_.push_back({Kind::Picture, std::move(choices)});
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next(const Request& request) {
    // Recorded before the check, so asked also holds the dialogs that the script did not expect.
    asked.push_back(request);
    // A front answer of another kind stays queued. With an input answer in front, a message box
    // fails the test and the next input box still gets that answer; if none comes, done() stays
    // false.
    if (answers_.empty() || answers_.front().kind != request.kind) {
        ADD_FAILURE() << "unexpected " << kindName(request.kind) << ": \""
                      << request.text.toStdString() << "\" titled \"" << request.title.toStdString()
                      << "\"";
        return std::nullopt;
    }
    // Copied first, since pop_front() destroys the element.
    Answer answer = answers_.front().answer;
    answers_.pop_front();
    return answer;
}

MessageResult ScriptedDialogs::message(const QString& text, const QString& title, MessageIcon icon,
                                       MessageButtons buttons) {
    const auto answer = next(
        {.kind = Kind::Message, .text = text, .title = title, .icon = icon, .buttons = buttons});
    // A box with only an OK button has no cancel result to give, so its fallback is Ok.
    if (!answer)
        return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
    return std::get<MessageResult>(*answer);
}

std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title,
                                              const QString& defaultAnswer) {
    const auto answer =
        next({.kind = Kind::Input, .text = prompt, .title = title, .defaultAnswer = defaultAnswer});
    // Two levels of optional meet here: the outer is empty when the script had no fitting answer,
    // the inner when the script cancels. The caller sees nullopt for both; only the first fails
    // the test.
    return answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
}

std::optional<QString> ScriptedDialogs::inputName(const QString& prompt, const QString& title,
                                                  const QString& defaultAnswer, int maxLength) {
    // The limit is only recorded; a scripted name longer than maxLength is returned uncut.
    const auto answer = next({.kind = Kind::Input,
                              .text = prompt,
                              .title = title,
                              .defaultAnswer = defaultAnswer,
                              .maxLength = maxLength});
    return answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
}

std::optional<QString> ScriptedDialogs::openFile(const QString& filter, bool mustExist,
                                                 const QString& folder) {
    // The request's title stays empty here, so a failure prints the folder as the text and no
    // title.
    const auto answer = next(
        {.kind = Kind::OpenFile, .text = folder, .defaultAnswer = filter, .mustExist = mustExist});
    return answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
}

std::optional<ChosenFile> ScriptedDialogs::saveFile(const QString& filter, const QString& start) {
    const auto answer = next({.kind = Kind::SaveFile, .text = start, .defaultAnswer = filter});
    if (!answer)
        return std::nullopt;
    std::optional<ChosenFile> chosen = std::get<std::optional<ChosenFile>>(*answer);
    // An empty filter stands for the first of the entries separated by ";;": "A (*.a);;B (*.b)"
    // gives "A (*.a)".
    if (chosen && chosen->filter.isEmpty())
        chosen->filter = filter.section(QStringLiteral(";;"), 0, 0);
    return chosen;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor& initial, const QString& title) {
    const auto answer = next({.kind = Kind::Color, .title = title, .initialColor = initial});
    return answer ? std::get<std::optional<QColor>>(*answer) : std::nullopt;
}

std::optional<int> ScriptedDialogs::chooseItem(const QString& prompt, const QString& title,
                                               const QStringList& items, int current) {
    // The scripted index is returned as it is, without a check against the number of items.
    const auto answer = next(
        {.kind = Kind::Choice, .text = prompt, .title = title, .items = items, .current = current});
    return answer ? std::get<std::optional<int>>(*answer) : std::nullopt;
}

std::optional<PictureChoices> ScriptedDialogs::choosePicture(const QString& title,
                                                             const PictureChoices& proposed) {
    const auto answer = next({.kind = Kind::Picture, .title = title, .proposed = proposed});
    return answer ? std::get<std::optional<PictureChoices>>(*answer) : std::nullopt;
}
