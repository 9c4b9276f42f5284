/*
 * Tests the texts of the splash and about windows, the keys that close the about box, and its
 * answer when no system information tool can be started. Texts are read by finding labels by
 * object name. The about box is opened once through the main window's menu, where a callback
 * queued beforehand acts on it while it is modal; the other tests make the windows directly and
 * pass them scripted dialogs.
 */
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "MainWindowFixture.h"
#include "program/BuildSettings.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace crosmel;

namespace {

// Runs act on the modal window that the caller is about to open, once it is open.
void onModal(std::function<void(QWidget*)> act) {
    // The timer must be queued before the window opens: a modal window runs its own event loop,
    // which fires the timer while the caller is still blocked. The function is moved into the
    // lambda because onModal returns before it runs.
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal window opened";
        act(modal);
    });
}

QString labelText(const QWidget& window, const char* name) {
    const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives a text that names it, so the comparison fails with a clear message
    // instead of reading through a null pointer.
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

} // namespace

TEST(AboutSplash, ShowTheProgramsVersionInformation) {
    ScriptedDialogs dialogs;
    const frmSplash splash;
    const frmAbout about(dialogs);
    struct Case {
        // A reference, because widgets cannot be copied; the windows are declared before the table
        // and outlive it.
        const QWidget& window;
        const char* label;
        QString text;
    };
    const Case cases[] = {
        {splash, "lblVersion", QStringLiteral("Version 1.0.0")},
        {splash, "lblProductName", QStringLiteral("Crosmel 97")},
        {splash, "lblPlatform", QStringLiteral("for Windows 95")},
        {splash, "lblCompany", QStringLiteral(CROSMEL_COMPANY_NAME)},
        {splash, "lblCopyright", QStringLiteral(CROSMEL_COPYRIGHT)},
        {splash, "lblLicenseTo", QStringLiteral(CROSMEL_LICENSEE)},
        {about, "lblVersion", QStringLiteral("Version 1.0.0")},
        {about, "lblTitle", QStringLiteral("Crosmel 97")},
        {about, "lblDisclaimer", QStringLiteral("Warning: For educational purpose only")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.window.objectName() + u' ' + QLatin1String(c.label)).toStdString());
        EXPECT_EQ(labelText(c.window, c.label), c.text);
    }
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Crosmel"));
}

using AboutFromMainWindow = MainWindowFixture;

TEST_F(AboutFromMainWindow, HelpAboutShowsTheBoxUntilEscOrEnter) {
    struct Case {
        Qt::Key key;
        const char* name;
    };
    // Each key gets a newly opened box, since the key before it has closed the last one.
    for (const Case& c : {Case{Qt::Key_Escape, "Esc"}, Case{Qt::Key_Return, "Enter"}}) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        // The locals can be captured by reference because the callback runs inside the trigger
        // call below, before they go out of scope.
        onModal([&](QWidget* modal) {
            seen = true;
            EXPECT_EQ(modal->objectName(), QStringLiteral("frmAbout"));
            EXPECT_EQ(labelText(*modal, "lblVersion"), QStringLiteral("Version 1.0.0"));
            auto* description = modal->findChild<QLabel*>(QStringLiteral("lblDescription"));
            ASSERT_NE(description, nullptr);
            EXPECT_TRUE(modal->isVisible());
            // A child of a hidden window is never visible, so the check above that the box is
            // shown gives this one its meaning: the label itself is hidden.
            EXPECT_FALSE(description->isVisible());
            QTest::keyClick(modal, c.key);
        });
        child<QAction>("mnuHelpAbout")->trigger();
        // Without this check the test would pass when the callback had never run.
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(AboutSplash, SystemInfoWithoutAStartableToolSaysSo) {
    struct Case {
        const char* name;
        std::vector<SysInfoProgram> programs;
    };
    // An empty list and a path that does not exist must both end in the same message.
    const Case cases[] = {
        {"no tool found", {}},
        {"tool cannot be started", {{QStringLiteral("/nonexistent/msinfo32"), {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        // The answer is queued first because the message asks for it during the click.
        dialogs.answerMessage(MessageResult::Ok);
        frmAbout about(dialogs);
        // Replaces the search for tools, so the result does not depend on the machine running the
        // test.
        about.findSysInfoPrograms = [&c] { return c.programs; };
        about.show();
        QTest::mouseClick(about.findChild<QPushButton*>(QStringLiteral("cmdSysInfo")),
                          Qt::LeftButton);
        ASSERT_EQ(dialogs.asked.size(), 1u);
        EXPECT_EQ(dialogs.asked[0].text,
                  QStringLiteral("System Information Is Unavailable At This Time"));
        EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Crosmel 97"));
        EXPECT_EQ(dialogs.asked[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(dialogs.asked[0].icon, MessageIcon::None);
        EXPECT_TRUE(about.isVisible());
    }
}
