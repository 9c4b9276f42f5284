#include "app/frmAssignAreas.h"
#include "app/frmCopyAreas.h"
#include "app/StringTable.h"
#include "layout/PolygonEditor.h"
#include "LayoutWindowFixture.h"

#include <QComboBox>
#include <QListWidget>

using namespace crosmel;

namespace {

class Shortcuts : public LayoutWindowFixture {
protected:
    // Mask m and n, an area on each, one route line.
    void smallDocument() {
        draw().mask("m", 255).mask("n", 0).square("s", 0, 100, 100).square("t", 1, 300, 100);
        showLayout();
        child<QListWidget>("List1")->addItem(QStringLiteral("1 SUBS Base p 0 0"));
        window->DataPresent = true;
    }

    void press(QWidget* focus, const QKeySequence& keys) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        QTest::keySequence(focus, keys);
    }
};

} // namespace

TEST_F(Shortcuts, ReachTheWindowsCommandsWhereverTheFocusIs) {
    struct Case {
        const char* name;
        const char* focus;
        QKeySequence keys;
    };
    const Case cases[] = {
        {"undo from the Area box", "Area", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"assign from the Area box", "Area", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"mask colour from the Area box", "Area", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"assign from the route list", "List1", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"mask colour from the route list", "List1", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"undo from the zoom list", "ScaleV", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshWindow();
        smallDocument();
        // A polygon is being drawn, and its name typed.
        left(500, 500);
        left(600, 500);
        left(600, 600);
        auto* area = child<QLineEdit>("Area");
        ASSERT_TRUE(area->isEnabled());
        area->setFocus();
        QTest::keyClicks(area, QStringLiteral("gate"));

        const QKeySequence keys = c.keys;
        bool assignOpened = false;
        if (keys == QKeySequence(Qt::CTRL | Qt::Key_A)) {
            whenShown<frmAssignAreas>([&](frmAssignAreas* dialog) {
                assignOpened = true;
                dialog->close();
            });
        } else if (keys == QKeySequence(Qt::CTRL | Qt::Key_C)) {
            dialogs.answerColor(std::nullopt);
        }
        press(child<QWidget>(c.focus), keys);

        if (keys == QKeySequence(Qt::CTRL | Qt::Key_Z)) {
            EXPECT_EQ(points(2), (std::vector<float>{500, 500, 600, 500}));
        } else if (keys == QKeySequence(Qt::CTRL | Qt::Key_A)) {
            EXPECT_TRUE(assignOpened);
        } else {
            ASSERT_FALSE(dialogs.asked.empty());
            EXPECT_EQ(lastAsked().kind, ScriptedDialogs::Kind::Color);
        }
        // The name typed for the polygon is kept.
        EXPECT_EQ(area->text(), QStringLiteral("gate"));
    }
}
