#include "app/WindowPlacement.h"
#include "canvas/CanvasColors.h"
#include "canvas/KeyCursor.h"
#include "canvas/MarkContrast.h"
#include "canvas/PolygonEditor.h"
#include "canvas/RubberBandMark.h"
#include "canvas/Scaling.h"
#include "canvas/ViewFit.h"
#include "MainWindowFixture.h"
#include "program/StringTable.h"
#include "ui/CanvasWidget.h"
#include "ui/UpDownControl.h"

#include <functional>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <set>

using namespace crosmel;

namespace {

using Points = std::vector<float>;

// The main window with a canvas large enough for the drawings below.
class Canvas : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        window->resize(1100, 800);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        canvas = child<CanvasWidget>("Picture1");
        ASSERT_GE(canvas->width(), 400);
        ASSERT_GE(canvas->height(), 300);
    }

    void left(int x, int y) { QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(x, y)); }
    void right() { QTest::mouseClick(canvas, Qt::RightButton, {}, QPoint(1, 1)); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(canvas, k, modifiers);
    }
    // Draws and closes a polygon, typing `name` into the area box after the first click.
    void polygon(std::initializer_list<QPoint> vertices, const char* name = "") {
        bool first = true;
        for (const QPoint& vertex : vertices) {
            left(vertex.x(), vertex.y());
            if (first && *name != '\0')
                QTest::keyClicks(child<QLineEdit>("Area"), QString::fromLatin1(name));
            first = false;
        }
        right();
    }
    void moveTo(QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    // The canvas given the focus as Tab gives it, in the active window.
    void focusByKey() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        child<QWidget>("List1")->setFocus(Qt::TabFocusReason);
        canvas->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(canvas->keyCursorShown());
    }
    QString panel(const char* key) const { return window->panelText(QString::fromLatin1(key)); }
    const Points& points(int area) const { return session->documents.layout().Areas[area].Points; }
    QRgb shown(int x, int y) const { return canvas->grab().toImage().pixel(x, y); }

    CanvasWidget* canvas = nullptr;
};

} // namespace

TEST_F(Canvas, DrawsAnAreaWithMouseClicks) {
    auto* area = child<QLineEdit>("Area");
    auto* upDownArea = child<UpDownControl>("UpDownArea");
    left(20, 20);
    EXPECT_TRUE(window->editor().drawingPolygon());
    EXPECT_TRUE(area->isEnabled());
    EXPECT_TRUE(area->text().isEmpty());
    EXPECT_FALSE(upDownArea->isEnabled());
    left(120, 20);
    left(120, 120);
    EXPECT_EQ(shown(70, 20), DrawingEdgeColor);
    right();

    EXPECT_FALSE(window->editor().drawingPolygon());
    EXPECT_EQ(points(0), (Points{20, 20, 120, 20, 120, 120, 20, 20}));
    EXPECT_EQ(session->documents.history().Item()->EventType(), UndoEventType::ClosePolygon);
    EXPECT_EQ(area->text(), QStringLiteral("1"));
    EXPECT_FALSE(area->isEnabled());
    EXPECT_TRUE(upDownArea->isEnabled());
    EXPECT_EQ(upDownArea->maximum(), 0);
    // The first area of a layout without masks gets the mask "1".
    EXPECT_EQ(session->documents.layout().MaskCount, 1);
    EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("1"));
    EXPECT_EQ(panel("Polygon status"), QStringLiteral("Mask:1 of 1 Area:1 of 1"));
    EXPECT_EQ(panel("Edit"), QStringLiteral("  _  :  *  "));
    EXPECT_EQ(shown(70, 20), CurrentAreaColor);
    EXPECT_EQ(shown(100, 50), canvas->surface().background());
}

TEST_F(Canvas, ADoubleClickPlacesOneVertex) {
    left(20, 20);
    left(120, 20);
    // A double click: the second press arrives as a double-click event.
    left(120, 120);
    QTest::mouseDClick(canvas, Qt::LeftButton, {}, QPoint(120, 120));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(120, 120));
    right();
    EXPECT_EQ(points(0), (Points{20, 20, 120, 20, 120, 120, 20, 20}));
}

TEST_F(Canvas, IgnoresAClickWhoseEdgeCrossesThePolygon) {
    for (const QPoint& vertex :
         {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200), QPoint(100, 200), QPoint(150, 50)})
        left(vertex.x(), vertex.y());
    EXPECT_EQ(window->editor().lastPointIndex(), 6);
    // Exactly on the first vertex crosses nothing.
    left(100, 100);
    right();
    EXPECT_EQ(points(0), (Points{100, 100, 200, 100, 200, 200, 100, 200, 100, 100, 100, 100}));
}

TEST_F(Canvas, StatusBarTellsWhatTheNextClickDoes) {
    auto hint = [this] { return child<QLabel>("CanvasHint")->text(); };
    const QString idle = QStringLiteral("Click to start a new area");
    const QString drawing =
        QStringLiteral("Click to add a vertex; right-click closes the area (3 vertices or more)");
    EXPECT_EQ(hint(), idle);
    for (const QPoint& vertex : {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)})
        left(vertex.x(), vertex.y());
    EXPECT_EQ(hint(), drawing);
    left(100, 200);
    // The edge to (150, 50) would cross the first edge: refused, and the bar says why.
    left(150, 50);
    EXPECT_TRUE(hint().startsWith(QStringLiteral("Vertex refused: its edge would cross an edge")))
        << hint().toStdString();
    left(50, 150);
    EXPECT_EQ(hint(), drawing);
    right();
    EXPECT_EQ(hint(), idle);
    key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(window->editor().resizingArea());
    EXPECT_TRUE(hint().startsWith(QStringLiteral("Click a vertex, then where it goes")))
        << hint().toStdString();
    right();
    EXPECT_EQ(hint(), idle);
}

TEST_F(Canvas, EveryHintFitsTheStatusBarAtTheFirstStartSize) {
    // The window as it first opens on a desktop of 1280 x 900.
    window->resize(firstStartGeometry(QRect(0, 0, 1280, 900)).size());
    QTest::qWait(0);
    auto* hint = child<QLabel>("CanvasHint");
    auto expectFits = [hint](const char* state) {
        SCOPED_TRACE(state);
        ASSERT_FALSE(hint->text().isEmpty());
        const QRect room = hint->contentsRect();
        const QRect needed =
            hint->fontMetrics().boundingRect(QRect(QPoint(0, 0), QSize(room.width(), 100000)),
                                             hint->wordWrap() ? Qt::TextWordWrap : 0, hint->text());
        EXPECT_LE(needed.width(), room.width()) << hint->text().toStdString();
        EXPECT_LE(needed.height(), room.height())
            << hint->text().toStdString() << " in " << room.width() << " pixels";
    };
    expectFits("idle");
    for (const QPoint& vertex : {QPoint(100, 100), QPoint(200, 100), QPoint(200, 200)})
        left(vertex.x(), vertex.y());
    expectFits("drawing");
    left(100, 200);
    left(150, 50);
    expectFits("a crossing edge refused");
    right();
    key(Qt::Key_R, Qt::ControlModifier);
    expectFits("resizing");
    right();
    for (const ClickRefusal refusal :
         {ClickRefusal::VertexOutsidePlane, ClickRefusal::MoveOutsidePlane,
          ClickRefusal::PasteOutsidePlane}) {
        window->editor().refuse(refusal);
        window->refreshIndicators();
        expectFits("a click off the plane refused");
    }
    key(Qt::Key_A); // a key ends the refusal's text
    child<QAction>("mnuLiveCrossSection")->trigger();
    window->refreshIndicators();
    EXPECT_TRUE(hint->text().contains(QStringLiteral("cut's marker")));
    expectFits("idle with the live cross-section");

    // The same states from the keyboard.
    focusByKey();
    expectFits("keys: idle with the live cross-section");
    child<QAction>("mnuLiveCrossSection")->trigger();
    expectFits("keys: idle");
    key(Qt::Key_Return);
    expectFits("keys: drawing");
    key(Qt::Key_Escape);
    key(Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(window->editor().resizingArea());
    expectFits("keys: resizing");
    window->editor().beginPickWait(PickWait::PastePoint);
    key(Qt::Key_Return, Qt::ShiftModifier);
    window->refreshIndicators();
    expectFits("keys: pasting");
    window->editor().endPickWait(PickWait::PastePoint);
    window->editor().beginPickWait(PickWait::SimStart);
    window->refreshIndicators();
    expectFits("keys: picking the cut");
    window->editor().endPickWait(PickWait::SimStart);
}

TEST_F(Canvas, NamesAreasFromTheAreaBox) {
    polygon({{10, 10}, {50, 10}, {50, 50}});
    polygon({{60, 10}, {90, 10}, {90, 50}}, "gate");
    polygon({{10, 60}, {50, 60}, {50, 90}}, "gate");
    polygon({{60, 60}, {90, 60}, {90, 90}});
    std::vector<QString> names;
    for (int i = 0; i < session->documents.layout().AreaCount; ++i)
        names.push_back(session->documents.layout().Areas[i].Name);
    EXPECT_EQ(names, (std::vector<QString>{"1", "gate", "gate1", "4"}));
    EXPECT_EQ(child<QLineEdit>("Area")->text(), QStringLiteral("4"));
    EXPECT_EQ(session->documents.layout().MaskCount, 1);
    EXPECT_EQ(panel("Polygon status"), QStringLiteral("Mask:1 of 1 Area:4 of 4"));
}

TEST_F(Canvas, TheAreaBoxTakesWhatTheLayoutFileCanHold) {
    left(10, 10);
    auto* box = child<QLineEdit>("Area");
    ASSERT_TRUE(box->isEnabled());
    // 35 characters, one of them a euro sign that Latin-1 cannot store.
    const QString typed = QStringLiteral(u"Gate\u20ac\u00e9") + QString(29, u'x');
    for (const QChar character : typed)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), {});
    const QString kept = (QStringLiteral(u"Gate\u00e9") + QString(29, u'x')).left(30);
    EXPECT_EQ(box->text(), kept);
    left(50, 10);
    left(50, 50);
    right();
    EXPECT_EQ(session->documents.layout().Areas[0].Name, kept);
}

TEST_F(Canvas, ReadoutShowsTheMouseInWholeLayoutUnitsAndFollowsTheView) {
    moveTo(QPointF(125, 40));
    EXPECT_EQ(panel("Status"), QStringLiteral("125 ; 40"));
    auto* scale = child<QComboBox>("ScaleV");
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_Home); // "10%"
    // The pointer has not moved: the readout shows the point now under it.
    EXPECT_EQ(panel("Status"), QStringLiteral("1250 ; 400"));
    moveTo(QPointF(64.14286, 40.71429));
    EXPECT_EQ(panel("Status"), QStringLiteral("641 ; 407"));
    QTest::keyClick(scale, Qt::Key_2); // "20%"
    EXPECT_EQ(panel("Status"), QStringLiteral("321 ; 204"));
    // Off the canvas there is no position to show, also after a view change.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(canvas, &leave);
    EXPECT_EQ(panel("Status"), QString());
    QTest::keyClick(scale, Qt::Key_End);
    EXPECT_EQ(panel("Status"), QString());
}

TEST_F(Canvas, ZoomListAndScrollBarsMoveTheView) {
    polygon({{100, 100}, {200, 100}, {200, 200}});
    auto* hscroll = child<QScrollBar>("HScroll");
    auto* vscroll = child<QScrollBar>("VScroll");
    auto* scale = child<QComboBox>("ScaleV");
    EXPECT_EQ(scale->currentText(), QStringLiteral("100%"));
    // The bars reach the plane's far edges, and their thumbs show the visible part.
    EXPECT_EQ(hscroll->maximum(), 10001 - canvas->width());
    EXPECT_EQ(hscroll->pageStep(), canvas->width());
    EXPECT_EQ(vscroll->maximum(), 10001 - canvas->height());
    EXPECT_EQ(vscroll->pageStep(), canvas->height());
    hscroll->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(session->view.OffsetX, static_cast<float>(canvas->width()));
    hscroll->setValue(300);
    vscroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(session->view.OffsetX, 300.0f);
    EXPECT_EQ(session->view.OffsetY, 1.0f);

    // Typing 5 chooses "50%".
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_5);
    EXPECT_EQ(scale->currentText(), QStringLiteral("50%"));
    EXPECT_EQ(session->view.ViewScale, 0.5f);
    EXPECT_EQ(hscroll->maximum(), 5001 - canvas->width());
    EXPECT_EQ(hscroll->value(), 150);
    EXPECT_EQ(vscroll->value(), 0); // 0.5 goes to the even 0
    EXPECT_EQ(session->view.OffsetX, 300.0f);
    EXPECT_EQ(session->view.OffsetY, 0.0f);

    // The whole plane can be reached: the bar's end shows the plane's right edge on the
    // canvas's last pixel.
    hscroll->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_FLOAT_EQ(ToLayoutX(static_cast<float>(canvas->width() - 1), session->view), 10000.0f);
    hscroll->triggerAction(QAbstractSlider::SliderToMinimum);
    // The area (100..200 at 50%) is painted at pixels 50..100.
    EXPECT_EQ(shown(75, 50), CurrentAreaColor);
    EXPECT_EQ(shown(150, 100), canvas->surface().background());
    // A click goes through the view: pixel (10, 20) is layout (20, 40).
    left(10, 20);
    EXPECT_EQ(points(1), (Points{20, 40}));
}

TEST_F(Canvas, ScrollingStopsAtThePlaneEdgeAndNewStartsFromItsCorner) {
    auto* scale = child<QComboBox>("ScaleV");
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_Home); // "10%"
    // Shift with the wheel scrolls to the right, many notches on.
    for (int i = 0; i < 40; ++i) {
        QWheelEvent event(QPointF(10, 10), canvas->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(canvas, &event);
    }
    const CanvasView& view = session->view;
    EXPECT_GT(view.OffsetX, 0.0f);
    EXPECT_LE(ToLayoutX(static_cast<float>(canvas->width()), view), 10000.0f + 10.0f);
    moveTo(QPointF(canvas->width() - 1, 1));
    EXPECT_LE(panel("Status").section(u';', 0, 0).trimmed().toInt(), 10000);

    child<QAction>("mnuFileNew")->trigger();
    EXPECT_EQ(scale->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(view.ViewScale, 1.0f);
    EXPECT_EQ(view.OffsetX, 0.0f);
    EXPECT_EQ(view.OffsetY, 0.0f);
    EXPECT_EQ(child<QScrollBar>("HScroll")->value(), 0);
    EXPECT_EQ(child<QScrollBar>("HScroll")->maximum(), 10001 - canvas->width());
}

TEST_F(Canvas, RefusesAVertexOffTheLayoutPlane) {
    // A canvas wider than the whole plane at 10%.
    window->resize(1600, 800);
    QTest::qWait(0);
    ASSERT_GT(canvas->width(), 1100);
    auto* scale = child<QComboBox>("ScaleV");
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_Home); // "10%"
    EXPECT_EQ(child<QScrollBar>("HScroll")->maximum(), 0);
    left(1056, 50); // layout x 10560
    EXPECT_EQ(session->documents.layout().AreaCount, 0);
    EXPECT_EQ(child<QLabel>("CanvasHint")->text(),
              QStringLiteral("Vertex refused: it lies outside the layout plane (0 to 10000)"));
    EXPECT_TRUE(dialogs.done());
    left(990, 50);
    left(1010, 60); // x 10100
    EXPECT_EQ(points(0), (Points{9900, 500}));
    EXPECT_TRUE(child<QLabel>("CanvasHint")->text().startsWith(QStringLiteral("Vertex refused")));
}

TEST_F(Canvas, ResizeModeMovesVerticesWithClicksAndKeys) {
    polygon({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
    PolygonEditor& editor = window->editor();
    // As the resize command leaves it.
    editor.beginResize();
    const auto events = session->documents.history().TopNumber();

    left(201, 101); // selects the second vertex
    EXPECT_EQ(editor.selectedPoint(), 2);
    EXPECT_EQ(shown(201, 101), qRgb(0, 0, 0)); // its marker is filled
    left(260, 80);
    key(Qt::Key_Down);
    EXPECT_EQ(points(0), (Points{100, 100, 260, 81, 200, 200, 100, 200, 100, 100}));
    left(100, 100); // the first vertex carries the area
    left(150, 120);
    EXPECT_EQ(points(0), (Points{150, 120, 310, 101, 250, 220, 150, 220, 150, 120}));
    EXPECT_EQ(session->documents.history().TopNumber(), events);

    key(Qt::Key_Left, Qt::ControlModifier); // from the first to the last vertex
    EXPECT_EQ(editor.selectedPoint(), 6);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(editor.selectedPoint(), 0);
    key(Qt::Key_Up, Qt::ControlModifier);
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(editor.selectedPoint(), 4);

    right();
    EXPECT_FALSE(editor.resizingArea());
    EXPECT_EQ(editor.selectedPoint(), -1);
    // Outside a resize mode the arrow keys move nothing.
    key(Qt::Key_Left);
    EXPECT_EQ(points(0)[0], 150.0f);
}

// The keyboard cursor from a focus given by key: Enter and Space press the left button at it,
// Shift+Enter the right one, Escape takes the last vertex back.
TEST_F(Canvas, KeyboardCursorDrawsAndClosesAnArea) {
    focusByKey();
    PolygonEditor& editor = window->editor();
    const QPoint start = viewCentre(session->view);
    EXPECT_EQ(editor.keyCursor(), start);
    EXPECT_EQ(panel("Status"), QStringLiteral("%1 ; %2").arg(start.x()).arg(start.y()));
    // The crosshair shows at the cursor.
    const QPoint at(qRound(ToCanvasX(start.x(), session->view)),
                    qRound(ToCanvasY(start.y(), session->view)));
    EXPECT_EQ(shown(at.x() + 8, at.y()),
              markColorOn(DrawingEdgeColor, canvas->surface().background()));

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int dx, dy; // in steps of the zoom's step
        bool oneUnit;
    };
    const int step = keyCursorStep(session->view, 0);
    ASSERT_GE(step, 1);
    const Case cases[] = {
        {Qt::Key_Right, {}, 1, 0, false},
        {Qt::Key_Down, Qt::ShiftModifier, 0, 10, false},
        {Qt::Key_Left, Qt::ControlModifier, -1, 0, true},
        {Qt::Key_Up, Qt::ControlModifier, 0, -1, true},
        {Qt::Key_Left, {}, -1, 0, false},
    };
    QPoint expected = start;
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        key(c.key, c.modifiers);
        expected += c.oneUnit ? QPoint(c.dx, c.dy) : QPoint(c.dx, c.dy) * step;
        EXPECT_EQ(editor.keyCursor(), expected);
        EXPECT_EQ(panel("Status"), QStringLiteral("%1 ; %2").arg(expected.x()).arg(expected.y()));
    }

    const QPoint first = editor.keyCursor();
    key(Qt::Key_Return);
    EXPECT_TRUE(editor.drawingPolygon());
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Space);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Return);
    EXPECT_EQ(editor.lastPointIndex(), 4);
    key(Qt::Key_Escape); // the last vertex goes again
    EXPECT_EQ(editor.lastPointIndex(), 2);
    key(Qt::Key_Return);
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(editor.drawingPolygon());
    const float x0 = first.x(), y0 = first.y(), x1 = x0 + 10 * step, y1 = y0 + 10 * step;
    EXPECT_EQ(points(0), (Points{x0, y0, x1, y0, x1, y1, x0, y0}));
    EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("1"));
}

TEST_F(Canvas, KeyboardCursorStaysOnTheLayoutPlane) {
    focusByKey();
    moveTo(QPointF(0, 0)); // the mouse takes the cursor along, to the plane's corner
    EXPECT_EQ(window->editor().keyCursor(), QPoint(0, 0));
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Up);
    EXPECT_EQ(window->editor().keyCursor(), QPoint(0, 0));
    EXPECT_EQ(panel("Status"), QStringLiteral("0 ; 0"));
}

TEST_F(Canvas, HintsNameTheKeysWhileTheCanvasIsUsedFromTheKeyboard) {
    auto hint = [this] { return child<QLabel>("CanvasHint")->text(); };
    focusByKey();
    EXPECT_TRUE(hint().startsWith(QStringLiteral("Enter starts an area at the crosshair")))
        << hint().toStdString();
    key(Qt::Key_Return);
    EXPECT_TRUE(hint().contains(QStringLiteral("Shift+Enter closes the area")))
        << hint().toStdString();
    // A mouse press hands the canvas back to the mouse: no crosshair, the click texts.
    left(100, 100);
    EXPECT_FALSE(canvas->keyCursorShown());
    EXPECT_TRUE(hint().startsWith(QStringLiteral("Click to add a vertex"))) << hint().toStdString();
    key(Qt::Key_Escape);
    EXPECT_TRUE(canvas->keyCursorShown());
    child<QWidget>("List1")->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(canvas->keyCursorShown());
    EXPECT_TRUE(hint().startsWith(QStringLiteral("Click"))) << hint().toStdString();
}

// In a resize mode the arrows keep moving the selected vertex, and the cursor goes with it;
// Enter picks the vertex under the cursor, Shift+Enter ends the mode.
TEST_F(Canvas, KeyboardCursorAndTheResizeModeShareTheArrows) {
    polygon({{100, 100}, {200, 100}, {200, 200}});
    PolygonEditor& editor = window->editor();
    editor.beginResize();
    focusByKey();
    const float x = ToLayoutX(200, session->view), y = ToLayoutY(100, session->view);
    moveTo(QPointF(200, 100));
    key(Qt::Key_Return); // selects the vertex under the cursor
    EXPECT_EQ(editor.selectedPoint(), 2);
    key(Qt::Key_Down);
    EXPECT_EQ(points(0)[3], y + 1);
    EXPECT_EQ(editor.keyCursor(), QPoint(qRound(x), qRound(y + 1)));
    key(Qt::Key_Right, Qt::ControlModifier); // the next vertex, with the cursor on it
    EXPECT_EQ(editor.selectedPoint(), 4);
    EXPECT_EQ(editor.keyCursor(), snappedToPlane(points(0)[4], points(0)[5]));
    key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_FALSE(editor.resizingArea());
    // Outside the mode the arrows move the cursor only.
    const Points before = points(0);
    key(Qt::Key_Left);
    EXPECT_EQ(points(0), before);
}

TEST_F(Canvas, RefusesANewAreaWhenTheTableIsFull) {
    session->documents.layout().AreaCount = MaxAreas;
    dialogs.answerMessage(MessageResult::Ok);
    left(10, 10);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Crosmel 97"));
    EXPECT_TRUE(dialogs.asked[0].text.contains(QStringLiteral("10001")));
    EXPECT_FALSE(window->editor().drawingPolygon());
    EXPECT_EQ(session->documents.layout().AreaCount, MaxAreas);
}

// Which answers give a coefficient is the editor's table; here the box and what the window
// does with an answer given and one refused.
TEST_F(Canvas, ShiftCAndTheMenuEntrySetTheCoefficient) {
    struct Case {
        const char* name;
        std::optional<QString> answer;
        float coefficient;   // afterwards
        const char* refusal; // the start of the message, or nothing
    };
    const std::function<void()> askers[] = {
        [this] { key(Qt::Key_C, Qt::ShiftModifier); },
        [this] { child<QAction>("mnuUndergoCoefficient")->trigger(); },
    };
    for (const auto& ask : askers) {
        session->UndergoCoefficient = 0.5f;
        for (const Case& c : {
                 Case{"a number", QStringLiteral("0.7"), 0.7f, nullptr},
                 Case{"zero", QStringLiteral("0"), 0.7f, "\"0\" is not a number above 0"},
                 Case{"not a number", QStringLiteral("abc"), 0.7f, "\"abc\" is not a number"},
                 Case{"cancelled", std::nullopt, 0.7f, nullptr},
                 Case{"another number", QStringLiteral("1.25"), 1.25f, nullptr},
             }) {
            SCOPED_TRACE(c.name);
            const QString proposed = QLocale().toString(session->UndergoCoefficient);
            dialogs.answerInput(c.answer);
            if (c.refusal)
                dialogs.answerMessage(MessageResult::Ok);
            const std::size_t before = dialogs.asked.size();
            ask();
            ASSERT_EQ(dialogs.asked.size(), before + (c.refusal ? 2 : 1));
            const ScriptedDialogs::Request& asked = dialogs.asked[before];
            EXPECT_EQ(asked.text, Text(3506));
            EXPECT_EQ(asked.title, QStringLiteral("Coefficient"));
            // The box proposes the value in force.
            EXPECT_EQ(asked.defaultAnswer, proposed);
            EXPECT_EQ(session->UndergoCoefficient, c.coefficient);
            if (c.refusal) {
                const QString told = dialogs.asked.back().text;
                EXPECT_TRUE(told.startsWith(QString::fromLatin1(c.refusal))) << told.toStdString();
                EXPECT_TRUE(told.endsWith(QStringLiteral("stays 0.7."))) << told.toStdString();
            }
        }
    }
}

TEST_F(Canvas, SelectorsChooseTheCurrentAreaAndMask) {
    polygon({{10, 10}, {50, 10}, {50, 50}}, "a");
    polygon({{60, 10}, {90, 10}, {90, 50}}, "b");
    auto* upDownArea = child<UpDownControl>("UpDownArea");
    auto* upDownMask = child<UpDownControl>("UpDownMask");
    auto* color = child<QToolButton>("cmdColor");
    const auto buttonColour = [color] {
        return color->grab().toImage().pixel(color->width() / 2, color->height() / 2);
    };
    QTest::mouseClick(upDownArea->downButton(), Qt::LeftButton);
    EXPECT_EQ(session->documents.layout().CurrentArea, 0);
    EXPECT_EQ(child<QLineEdit>("Area")->text(), QStringLiteral("a"));
    EXPECT_EQ(panel("Polygon status"), QStringLiteral("Mask:1 of 1 Area:1 of 2"));
    EXPECT_EQ(shown(30, 10), CurrentAreaColor);

    // A second mask, coloured; the selector shows each mask's colour.
    session->documents.layout().Masks[0].Color = 0x0000ff;
    session->documents.layout().Masks[1] = {QStringLiteral("poly"), 0x00ff00};
    session->documents.layout().MaskCount = 2;
    window->indicators().mask.maximum = 1;
    window->refreshIndicators();
    EXPECT_EQ(buttonColour(), qRgb(255, 0, 0));
    QTest::mouseClick(upDownMask->upButton(), Qt::LeftButton);
    EXPECT_EQ(session->documents.layout().CurrentMask, 1);
    EXPECT_EQ(child<QLineEdit>("Mask")->text(), QStringLiteral("poly"));
    EXPECT_EQ(buttonColour(), qRgb(0, 255, 0));
    EXPECT_EQ(session->documents.layout().Areas[0].MaskIndex, 0);

    // In a resize mode the area selector stays on the current area.
    window->editor().beginResize();
    QTest::mouseClick(upDownArea->upButton(), Qt::LeftButton);
    EXPECT_EQ(session->documents.layout().CurrentArea, 0);
    EXPECT_EQ(upDownArea->value(), 0);
}

TEST_F(Canvas, ClearGraphicalDataEmptiesTheCanvasAndIndicators) {
    polygon({{10, 10}, {50, 10}, {50, 50}});
    session->documents.areaBuffer() = {0};
    window->documents().renameRoute(QStringLiteral("chip.sim"));
    window->ClearGraphicalData();
    EXPECT_EQ(panel("Polygon status"), QStringLiteral("Mask:0 of 0 Area:1 of 0"));
    EXPECT_EQ(panel("Edit"), QStringLiteral("  _  :  _  "));
    EXPECT_TRUE(child<QLineEdit>("Area")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>("Mask")->text().isEmpty());
    EXPECT_FALSE(child<UpDownControl>("UpDownArea")->isEnabled());
    EXPECT_EQ(child<UpDownControl>("UpDownArea")->maximum(), -1);
    EXPECT_EQ(child<UpDownControl>("UpDownMask")->maximum(), -1);
    // The empty layout's file is the one beside the route.
    EXPECT_EQ(session->documents.TopFileName(), QStringLiteral("chip.top"));
    EXPECT_EQ(session->documents.areaBuffer(), std::vector<std::int16_t>{-1});
    EXPECT_TRUE(atBaseEvent(session->documents.history()));
    EXPECT_EQ(shown(30, 10), canvas->surface().background());
}

TEST_F(Canvas, ViewSizeFollowsTheCanvas) {
    polygon({{10, 10}, {50, 10}, {50, 50}});
    window->resize(900, 700);
    QTest::qWait(0);
    EXPECT_EQ(session->view.ViewWidth, static_cast<float>(canvas->width()));
    EXPECT_EQ(session->view.ViewHeight, static_cast<float>(canvas->height()));
    EXPECT_EQ(canvas->surface().width(), canvas->width());
    EXPECT_EQ(shown(30, 10), CurrentAreaColor);
}

namespace {

// The main window at its first-start size with an example opened, as a new user sees it.
class ExampleView : public MainWindowFixture {
protected:
    void open(const char* example) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->OpenDocument(QStringLiteral(CROSMEL_EXAMPLES "/%1").arg(QLatin1String(example)));
        ASSERT_GT(session->documents.layout().AreaCount, 0);
    }
    // The view as the zoom list and the scroll bars show it.
    void expectControlsMatchTheView() {
        const CanvasView& view = session->view;
        EXPECT_EQ(child<QComboBox>("ScaleV")->currentData().toInt() / 10.0f, view.ViewScale);
        EXPECT_EQ(child<QScrollBar>("HScroll")->value() / view.ViewScale, view.OffsetX);
        EXPECT_EQ(child<QScrollBar>("VScroll")->value() / view.ViewScale, view.OffsetY);
        EXPECT_EQ(child<QScrollBar>("HScroll")->maximum(),
                  std::max(qRound(10000 * view.ViewScale) + 1 - qRound(view.ViewWidth), 0));
        EXPECT_EQ(child<QScrollBar>("VScroll")->pageStep(), qRound(view.ViewHeight));
    }
    void wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
        auto* canvas = child<CanvasWidget>("Picture1");
        QWheelEvent event(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &event);
    }
};

} // namespace

TEST_F(ExampleView, ZoomToFitShowsTheAreasAtTheLargestFittingStep) {
    for (const char* example : {"nmos.sim", "cmos-inverter.sim"}) {
        SCOPED_TRACE(example);
        open(example);
        // Away from the areas first.
        child<QScrollBar>("HScroll")->setValue(child<QScrollBar>("HScroll")->maximum());
        child<QAction>("mnuZoomToFit")->trigger();

        const QRectF box = *areasBoundingBox(session->documents.layout());
        CanvasView& view = session->view;
        EXPECT_TRUE(viewShows(view, box));
        expectControlsMatchTheView();
        // One step larger, the box no longer fits the canvas.
        if (view.ViewScale < 1.0f) {
            const float larger = view.ViewScale + 0.1f;
            EXPECT_TRUE(box.width() * larger > view.ViewWidth ||
                        box.height() * larger > view.ViewHeight);
        }
        // The zoom list goes on from the fitted view.
        auto* zoom = child<QComboBox>("ScaleV");
        zoom->setCurrentIndex(9);
        emit zoom->activated(9);
        EXPECT_EQ(view.ViewScale, 1.0f);
        expectControlsMatchTheView();
    }
}

TEST_F(ExampleView, OpenFitsALayoutThatTheViewMisses) {
    // The first-start canvas at 100% shows less than the example's areas.
    open("nmos.sim");
    EXPECT_TRUE(viewShows(session->view, *areasBoundingBox(session->documents.layout())));
    EXPECT_LT(session->view.ViewScale, 1.0f);
    expectControlsMatchTheView();
}

TEST_F(ExampleView, CtrlWheelZoomsAroundThePointerAndTheWheelScrolls) {
    open("nmos.sim");
    CanvasView& view = session->view;
    const QPoint at(child<CanvasWidget>("Picture1")->rect().center());
    const float layoutX = ToLayoutX(at.x(), view);
    const float layoutY = ToLayoutY(at.y(), view);
    const float scale = view.ViewScale;
    for (const int notches : {1, -1}) {
        SCOPED_TRACE(notches);
        wheel(at, notches, Qt::ControlModifier);
        EXPECT_FLOAT_EQ(view.ViewScale, notches > 0 ? scale + 0.1f : scale);
        EXPECT_NEAR(ToCanvasX(layoutX, view), at.x(), 1.0);
        EXPECT_NEAR(ToCanvasY(layoutY, view), at.y(), 1.0);
        expectControlsMatchTheView();
    }

    // Without Ctrl the wheel scrolls down (towards the user) and, with Shift, to the right.
    const float top = view.OffsetY;
    wheel(at, -1, Qt::NoModifier);
    EXPECT_GT(view.OffsetY, top);
    const float left = view.OffsetX;
    wheel(at, -1, Qt::ShiftModifier);
    EXPECT_GT(view.OffsetX, left);
    EXPECT_FLOAT_EQ(view.ViewScale, scale);
    expectControlsMatchTheView();
}

// The rubber band is the canvas's own mark over the picture: black and white dashes from the
// last vertex to the mouse, gone from the picture beneath, also where it crossed an edge.
TEST_F(Canvas, RubberBandIsDrawnOverThePictureInTwoTones) {
    left(100, 100);
    left(300, 100);
    moveTo(QPointF(200, 250));
    moveTo(QPointF(300, 250));
    QImage image = canvas->grab().toImage();
    std::set<QRgb> tones;
    for (int y = 110; y < 240; ++y)
        tones.insert(image.pixel(300, y) | 0xff000000);
    EXPECT_EQ(tones, (std::set<QRgb>{RubberBandDark | 0xff000000, RubberBandLight | 0xff000000}));
    const QRgb background = canvas->surface().background() | 0xff000000;
    EXPECT_EQ(canvas->surface().image().pixel(300, 200) | 0xff000000, background)
        << "nothing of the band in the picture";
    moveTo(QPointF(200, 50)); // across the first edge
    moveTo(QPointF(100, 250));
    image = canvas->grab().toImage();
    EXPECT_EQ(image.pixel(300, 200) | 0xff000000, background);
    EXPECT_EQ(image.pixel(200, 100) | 0xff000000, DrawingEdgeColor | 0xff000000)
        << "the edge the band crossed is whole again";
}

// The focused crosshair never leaves the visible part: the view scrolls along with it.
TEST_F(Canvas, ViewScrollsToKeepTheKeyboardCursorInView) {
    focusByKey();
    auto* horizontal = child<QScrollBar>("HScroll");
    auto* vertical = child<QScrollBar>("VScroll");
    key(Qt::Key_Return); // an area begun: its rubber band follows the cursor across the scroll
    for (int i = 0; i < 40; ++i)
        key(Qt::Key_Right, Qt::ShiftModifier);
    for (int i = 0; i < 40; ++i)
        key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_GT(horizontal->value(), 0);
    EXPECT_GT(vertical->value(), 0);
    const auto shownInView = [this] {
        const QPoint at = window->editor().keyCursor();
        const QPointF pixel(ToCanvasX(static_cast<float>(at.x()), session->view),
                            ToCanvasY(static_cast<float>(at.y()), session->view));
        return QRectF(0, 0, canvas->width(), canvas->height()).contains(pixel);
    };
    EXPECT_TRUE(shownInView());
    EXPECT_EQ(session->view.OffsetX, scrollOffset(horizontal->value(), session->view));
    EXPECT_EQ(panel("Status"), window->editor().keyCursorText());
    const std::optional<RubberBand> band = window->editor().shownRubberBand();
    ASSERT_TRUE(band);
    EXPECT_EQ(QPointF(band->endX, band->endY), QPointF(window->editor().keyCursor()));
    // Back the other way the view follows again, and a move inside it scrolls nothing.
    for (int i = 0; i < 80; ++i)
        key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(shownInView());
    const int scrolled = horizontal->value();
    key(Qt::Key_Right);
    EXPECT_EQ(horizontal->value(), scrolled);
}
