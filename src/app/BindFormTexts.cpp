#include "app/BindFormTexts.h"

#include "program/StringTable.h"

#include <optional>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVariant>

namespace crosmel {

namespace {

// The text named by a number written as text; nothing when it is no number or names no text.
std::optional<QString> textOfNumber(const QString& numberText) {
    bool ok = false;
    const int number = numberText.trimmed().toInt(&ok);
    return ok ? resourceText(number) : std::nullopt;
}

// The whole number written by the digits a text starts with (leading spaces skipped, at most
// nine digits, so it cannot overflow); 0 when it starts with no digit.
int leadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && digits < 9 && trimmed[digits].isDigit())
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toInt();
}

QString tagOf(const QObject* object) {
    return object->property("tag").toString();
}

void bindMenu(QMenu* menu) {
    if (const auto title = textOfNumber(menu->title()))
        menu->setTitle(*title);
    for (QAction* entry : menu->actions()) {
        if (entry->menu() == nullptr && !entry->isSeparator()) {
            if (const auto caption = textOfNumber(entry->text()))
                entry->setText(*caption);
        }
    }
}

void bindToolBar(QToolBar* toolBar) {
    for (QAction* button : toolBar->actions()) {
        if (const auto tip = textOfNumber(button->toolTip()))
            button->setToolTip(*tip);
    }
}

void bindOtherControl(QWidget* control) {
    if (const int number = leadingNumber(tagOf(control)); number > 0) {
        if (const auto caption = resourceText(number);
            caption && control->metaObject()->indexOfProperty("text") >= 0)
            control->setProperty("text", *caption);
    }
    if (const int number = leadingNumber(control->toolTip()); number > 0) {
        if (const auto tip = resourceText(number))
            control->setToolTip(*tip);
    }
}

} // namespace

void BindFormTexts(QWidget* window) {
    if (const auto caption = textOfNumber(tagOf(window)))
        window->setWindowTitle(*caption);

    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (const auto caption = textOfNumber(tagOf(label)))
                label->setText(*caption);
        } else if (auto* menu = qobject_cast<QMenu*>(control)) {
            bindMenu(menu);
        } else if (auto* toolBar = qobject_cast<QToolBar*>(control)) {
            bindToolBar(toolBar);
        } else {
            bindOtherControl(control);
        }
    }
}

} // namespace crosmel
