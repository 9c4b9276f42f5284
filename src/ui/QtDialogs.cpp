/*
 * Answers the program's questions with Qt's modal dialogs. Each call opens a box over the active
 * window, waits until the user closes it, and turns the outcome into the program's own types, with
 * an empty optional for a cancelled box. No state is kept between calls, so whatever a box starts
 * with has to come in as an argument.
 */
#include "ui/QtDialogs.h"

#include "ui/TextBoxLimits.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

namespace crosmel {

namespace {

// There is no default case, so the compiler can warn when a new icon is not handled here.
QMessageBox::Icon toolkitIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toolkitButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// The default case covers the Cancel button and any value that matches none of the buttons above.
MessageResult resultOf(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    case QMessageBox::Retry:
        return MessageResult::Retry;
    default:
        return MessageResult::Cancel;
    }
}

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget* owner() {
    return QApplication::activeWindow();
}

} // namespace

MessageResult QtDialogs::message(const QString& text, const QString& title, MessageIcon icon,
                                 MessageButtons buttons) {
    QMessageBox box(toolkitIcon(icon), title, text, toolkitButtons(buttons), owner());
    const int button = box.exec();
    // A box closed with Esc or its close button answers with its escape button.
    if (buttons == MessageButtons::Ok)
        return MessageResult::Ok;
    // Closing a Yes/No box counts as No, and closing a box that has a Cancel button counts as
    // Cancel.
    return resultOf(button);
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& defaultAnswer) {
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, defaultAnswer, &accepted);
    // The flag is needed because a cancelled box and an accepted empty answer both give an empty
    // string.
    if (!accepted)
        return std::nullopt;
    return answer;
}

std::optional<QString> QtDialogs::inputName(const QString& prompt, const QString& title,
                                            const QString& defaultAnswer, int maxLength) {
    // Built by hand instead of with getText, because the text field has to be limited before the
    // box is shown.
    QInputDialog dialog(owner());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // The proposed name is cut to the limit first: with maxLength 8, "Substrate1" starts as
    // "Substrat".
    dialog.setTextValue(defaultAnswer.left(maxLength));
    if (auto* box = dialog.findChild<QLineEdit*>())
        limitTextBox(box, maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::openFile(const QString& filter, bool mustExist,
                                           const QString& folder) {
    QFileDialog dialog(owner(), QString(), folder);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist, so a caller that passes false for mustExist
    // must be ready for a missing file.
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<ChosenFile> QtDialogs::saveFile(const QString& filter, const QString& start) {
    QString chosenFilter;
    // Qt's dialog itself asks before an existing file is replaced, and gives an empty path when
    // cancelled.
    const QString path =
        QFileDialog::getSaveFileName(owner(), QString(), start, filter, &chosenFilter);
    if (path.isEmpty())
        return std::nullopt;
    // No suffix is added from the chosen filter; the caller gets both and decides.
    return ChosenFile{path, chosenFilter};
}

std::optional<QColor> QtDialogs::chooseColor(const QColor& initial, const QString& title) {
    const QColor colour = QColorDialog::getColor(initial, owner(), title);
    // A cancelled colour dialog returns an invalid colour.
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<int> QtDialogs::chooseItem(const QString& prompt, const QString& title,
                                         const QStringList& items, int current) {
    bool accepted = false;
    // The false makes the list not editable, so the text that comes back is one of the items.
    const QString chosen =
        QInputDialog::getItem(owner(), title, prompt, items, current, false, &accepted);
    if (!accepted)
        return std::nullopt;
    // The dialog returns the text, not its position, so the items need distinct texts for the
    // index to be exact.
    return static_cast<int>(items.indexOf(chosen));
}

std::optional<PictureChoices> QtDialogs::choosePicture(const QString& title,
                                                       const PictureChoices& proposed) {
    // The box lives on the stack and owns the widgets made below, so their values must be read
    // before this method returns.
    QDialog box(owner());
    box.setWindowTitle(title);
    auto* form = new QFormLayout(&box);
    auto* legend = new QCheckBox(QStringLiteral("&Legend: the materials present"), &box);
    legend->setChecked(proposed.legend);
    auto* axes = new QCheckBox(QStringLiteral("&Axes and scale bar"), &box);
    axes->setChecked(proposed.axes);
    auto* titled = new QCheckBox(QStringLiteral("&Title:"), &box);
    titled->setChecked(proposed.title);
    auto* titleText = new QLineEdit(proposed.titleText, &box);
    // The connection below reacts only to later toggles, so the starting state is set here. A
    // disabled field keeps its text, which is therefore returned even when no title is wanted.
    titleText->setEnabled(proposed.title);
    QObject::connect(titled, &QCheckBox::toggled, titleText, &QLineEdit::setEnabled);
    // 0 stands for the structure's own size.
    const auto pixels = [&box](int value, const QString& own) {
        auto* spin = new QSpinBox(&box);
        spin->setRange(0, 32767);
        spin->setSuffix(QStringLiteral(" pixels"));
        // Qt shows this text in place of the number at the minimum of the range, so the minimum
        // has to stay 0.
        spin->setSpecialValueText(own);
        // The value must follow the range: a new spin box ends at 99 and would cut 600 down to
        // that. Proposed sizes outside the range are clamped the same way, 40000 to 32767.
        spin->setValue(value);
        return spin;
    };
    QSpinBox* width = pixels(proposed.width, QStringLiteral("600 columns and what is beside them"));
    QSpinBox* height = pixels(proposed.height, QStringLiteral("as tall as the structure"));
    form->addRow(legend);
    form->addRow(axes);
    // The check box stands in the label column, so it sits beside the text it switches on.
    form->addRow(titled, titleText);
    // A row given a text gets a label with the spin box as its buddy, which makes Alt+W jump to
    // the field.
    form->addRow(QStringLiteral("&Width:"), width);
    form->addRow(QStringLiteral("&Height:"), height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    // The button box only emits signals; these two connections are what closes the dialog with a
    // result.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    form->addRow(buttons);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // The values follow the field order of PictureChoices; swapping two of the flags or the two
    // sizes would still compile.
    return PictureChoices{legend->isChecked(), axes->isChecked(), titled->isChecked(),
                          titleText->text(),   width->value(),    height->value()};
}

} // namespace crosmel
