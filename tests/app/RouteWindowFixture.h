#pragma once

#include "MainWindowFixture.h"

#include <functional>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

// The main window with its route list at hand, active so that it takes the keyboard focus,
// and helpers to drive the modal windows that the route commands open.
class RouteWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        List1 = child<QListWidget>("List1");
        ASSERT_NE(List1, nullptr);
    }

    // Gives the documents a route as Open does, under the route's present name (an empty one as
    // New does); a line is selected only when asked.
    void loadRoute(const QStringList& lines, int selected = -1) {
        crosmel::Documents& documents = window->documents();
        if (lines.isEmpty())
            documents.renewRoute();
        else
            documents.openRoute(documents.SimFileName(), lines);
        if (selected >= 0)
            clickLine(selected);
    }

    void clickLine(int row) {
        QTest::mouseClick(List1->viewport(), Qt::LeftButton, {},
                          List1->visualItemRect(List1->item(row)).center());
    }

    QStringList routeLines() const {
        QStringList lines;
        for (int i = 0; i < List1->count(); ++i)
            lines.append(List1->item(i)->text());
        return lines;
    }

    int selectedLine() const {
        const auto selected = List1->selectedItems();
        return selected.isEmpty() ? -1 : List1->row(selected.front());
    }

    // Runs an action that opens a modal window of ours; `inside` works on it while it is
    // open. A window still open afterwards is cancelled.
    void onModal(const std::function<void(QDialog&)>& inside, const std::function<void()>& action) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                ADD_FAILURE() << "no dialog is open";
                return;
            }
            inside(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        action();
        if (!ran) {
            ADD_FAILURE() << "the action opened no dialog";
            QCoreApplication::processEvents();
        }
    }

    // Expects one message box and answers it with OK.
    void expectMessage() { dialogs.answerMessage(crosmel::MessageResult::Ok); }

    const ScriptedDialogs::Request& lastMessage() const { return dialogs.asked.back(); }

    void trigger(const char* entry) {
        auto* action = child<QAction>(entry);
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    QListWidget* List1 = nullptr;
};

// A control of a window of ours, by its name.
template <typename T> T* childOf(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
}

inline void typeInto(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

// Types text that need not have keys of its own (such as letters of other alphabets), one
// character at a time, as a keyboard layout gives it.
inline void typeCharacters(QWidget* box, const QString& text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), {});
}
