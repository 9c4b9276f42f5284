#pragma once

#include <optional>
#include <QColor>
#include <QString>
#include <QStringList>

namespace crosmel {

enum class MessageIcon { None, Stop, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageResult { Ok, Cancel, Yes, No, Retry };

// The answer of a save dialog: the path as the user gave it, and the entry of the filter list
// that was chosen ("SVG pictures (*.svg)").
struct ChosenFile {
    QString path;
    QString filter;
};

// What a saved picture shows besides the structure, as the user chooses it.
struct PictureChoices {
    bool legend = false;
    bool axes = false; // axes with their labels and a scale bar
    bool title = false;
    QString titleText;
    int width = 0;  // of the whole picture in pixels; 0 for the structure's own 600
    int height = 0; // 0 for the structure's own height

    bool operator==(const PictureChoices&) const = default;
};

// Every message, input and file dialog of the program goes through this interface, so that
// tests can answer them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MessageResult message(const QString& text, const QString& title, MessageIcon icon,
                                  MessageButtons buttons) = 0;
    // The answer typed, or nothing when the box was cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultAnswer) = 0;
    // An input box for a name, which takes at most maxLength characters, each one that
    // Latin-1 can store.
    virtual std::optional<QString> inputName(const QString& prompt, const QString& title,
                                             const QString& defaultAnswer, int maxLength) = 0;
    // A full path, or nothing when the dialog was cancelled. The filter is in Qt's form,
    // for example "All Files (*.sim *.top)".
    // The dialogs start in `folder`; an empty one leaves the start to the dialog.
    virtual std::optional<QString> openFile(const QString& filter, bool mustExist,
                                            const QString& folder = {}) = 0;
    // The save dialog starts in `start`, a folder or a file name to propose in its folder.
    // A name of a file that exists comes back only once the user agreed to replace that file.
    virtual std::optional<ChosenFile> saveFile(const QString& filter,
                                               const QString& start = {}) = 0;
    // The colour chosen, or nothing when the dialog was cancelled.
    virtual std::optional<QColor> chooseColor(const QColor& initial, const QString& title) = 0;
    // The index of the item chosen from the list (current at first), or nothing when the box
    // was cancelled.
    virtual std::optional<int> chooseItem(const QString& prompt, const QString& title,
                                          const QStringList& items, int current) = 0;
    // The choices of what a picture shows, starting from those proposed, or nothing when the
    // box was cancelled.
    virtual std::optional<PictureChoices> choosePicture(const QString& title,
                                                        const PictureChoices& proposed) = 0;
};

} // namespace crosmel
