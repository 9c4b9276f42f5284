/*
 * Tests how the program starts and how it gives up: the order in which splash and main window come
 * and go, the fatal message when the program folder cannot be used, and a command that runs out of
 * memory. Scripted dialogs, settings held in memory and temporary folders stand in for the user's
 * own. The order of the windows cannot be read once startWindows has returned, so an event filter
 * on the application notes the state at each show and hide.
 */
#include "app/StartUp.h"

#include "app/frmMain.h"
#include "app/Session.h"
#include "program/ProgramFolder.h"
#include "program/ProgramNames.h"
#include "program/StringTable.h"
#include "support/MemorySettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QWidget>

using namespace crosmel;

namespace {

// Records, for every window shown or hidden, which of the two start-up windows exist then.
class WindowEvents : public QObject {
public:
    struct Seen {
        QString what;
        bool splash; // the splash window exists
        bool main;   // the main window exists, with its texts bound by its load handler
        bool mainShown;
    };

    // Installed on the application, it sees the events of all its objects, so everything but the
    // showing and hiding of top-level windows is passed over.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->isWindow() &&
            (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
            const QWidget* main = window("frmMain");
            const auto* entry =
                main ? main->findChild<QAction*>(QStringLiteral("mnuFileNew")) : nullptr;
            // A main window that exists but whose menu entry does not yet read "&New" is recorded
            // as not loaded.
            seen.push_back({(event->type() == QEvent::Show ? QStringLiteral("show ")
                                                           : QStringLiteral("hide ")) +
                                widget->objectName(),
                            window("frmSplash") != nullptr,
                            entry != nullptr && entry->text() == u"&New",
                            main != nullptr && main->isVisible()});
        }
        // False lets the event go on to its receiver; the filter only watches.
        return false;
    }

    // Gives null when no top-level window has the name, which is how the tests tell that a window
    // does not exist. A hidden window is still found.
    static QWidget* window(const char* name) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1StringView(name))
                return widget;
        }
        return nullptr;
    }

    std::vector<Seen> seen;
};

} // namespace

TEST(StartUp, ShowsTheSplashWhileTheMainWindowIsMadeAndLoaded) {
    TempFolder folder;
    ScriptedDialogs dialogs;
    MemorySettings settings;
    Session session;
    WindowEvents events;
    qApp->installEventFilter(&events);
    StartedWindows started = startWindows(session, dialogs, settings, {folder.path()});
    qApp->removeEventFilter(&events);

    ASSERT_NE(started.mainWindow, nullptr);
    EXPECT_TRUE(started.mainWindow->isVisible());
    EXPECT_EQ(session.AppFolder, folder.path());
    EXPECT_EQ(WindowEvents::window("frmSplash"), nullptr);
    std::vector<QString> order;
    // Other windows may be recorded as well; only the two of the start-up count for the order.
    for (const WindowEvents::Seen& s : events.seen) {
        if (s.what.endsWith(u"frmSplash") || s.what.endsWith(u"frmMain"))
            order.push_back(s.what);
    }
    ASSERT_EQ(order, (std::vector<QString>{"show frmSplash", "hide frmSplash", "show frmMain"}));
    // The main window must be loaded but not yet visible when the splash hides, and the splash
    // must be gone altogether, not merely hidden, when the main window shows.
    for (const WindowEvents::Seen& s : events.seen) {
        SCOPED_TRACE(s.what.toStdString());
        if (s.what == u"show frmSplash") {
            EXPECT_FALSE(s.main);
        } else if (s.what == u"hide frmSplash") {
            EXPECT_TRUE(s.main);
            EXPECT_FALSE(s.mainShown);
        } else if (s.what == u"show frmMain") {
            EXPECT_FALSE(s.splash);
        }
    }
}

TEST(StartUp, WithoutAProgramFolderEndsAfterAFatalMessage) {
    TempFolder blocked;
    // A plain file takes the path that is handed over as the program folder, so nothing can be
    // read from or created below it.
    blocked.write(QStringLiteral("program"), "not a folder");
    ScriptedDialogs dialogs;
    MemorySettings settings;
    Session session;
    dialogs.answerMessage(MessageResult::Ok);
    const StartedWindows started =
        startWindows(session, dialogs, settings, {blocked.path(QStringLiteral("program"))});

    EXPECT_EQ(started.mainWindow, nullptr);
    // The failure is reported to the caller through a non-zero exit status and a null main window.
    EXPECT_NE(started.exitStatus, 0);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].text.contains(u"crosmel.typ"))
        << dialogs.asked[0].text.toStdString();
    EXPECT_EQ(dialogs.asked[0].title, ProgramTitle);
    EXPECT_EQ(dialogs.asked[0].icon, MessageIcon::Stop);
    EXPECT_EQ(WindowEvents::window("frmSplash"), nullptr);
    EXPECT_EQ(WindowEvents::window("frmMain"), nullptr);
}

TEST(StartUp, ACommandThatRunsOutOfMemoryIsGivenUpWithAMessage) {
    ScriptedDialogs dialogs;
    // A delivery that succeeds passes its result on and asks nothing.
    EXPECT_TRUE(deliverWithinMemory([] { return true; }, dialogs));
    EXPECT_TRUE(dialogs.asked.empty());

    dialogs.answerMessage(MessageResult::Ok);
    // The exception is caught and turned into false and a message. The lambda needs its return
    // type spelled out, since a body that only throws would be deduced as void.
    EXPECT_FALSE(deliverWithinMemory([]() -> bool { throw std::bad_alloc(); }, dialogs));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, OutOfMemoryText);
    EXPECT_EQ(dialogs.asked[0].title, ProgramTitle);
}
