/*
 * Sends mouse, key and resize events to a shown CanvasWidget and checks the signals it emits, the
 * picture it paints and its cursor. Signal spies record the arguments, which are compared as whole
 * lists, so their order and values both count. A QApplication must exist before a test starts,
 * because the fixture builds a widget.
 */
#include "ui/CanvasWidget.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace crosmel;

namespace {

class CanvasWidgetTest : public ::testing::Test {
protected:
    CanvasWidgetTest() {
        canvas.resize(120, 90);
        canvas.show();
        // A fatal ASSERT cannot be used in a constructor, so a window that never appears is
        // recorded as a failure while the test carries on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    }

    CanvasWidget canvas;
};

} // namespace

TEST_F(CanvasWidgetTest, ReportsButtonsModifiersAndPixelPositions) {
    QSignalSpy downs(&canvas, &CanvasWidget::MouseDown);
    QSignalSpy moves(&canvas, &CanvasWidget::MouseMove);
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mousePress(&canvas, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier,
                      QPoint(30, 40));
    QTest::mouseRelease(&canvas, Qt::RightButton, Qt::NoModifier, QPoint(30, 40));
    ASSERT_EQ(downs.size(), 2);
    EXPECT_EQ(downs[0], (QList<QVariant>{1, 0, 10.0f, 20.0f}));
    EXPECT_EQ(downs[1], (QList<QVariant>{2, ShiftMask | CtrlMask, 30.0f, 40.0f}));

    // Drops any moves recorded during the clicks, so that the count below concerns only the event
    // sent by hand.
    moves.clear();
    // A move event has no button of its own; the left button appears only in the set of held
    // buttons, and the expected 1 must come from there. The fractions 0.5 and 0.25 are exact in a
    // float, so comparing for equality works.
    QMouseEvent held(QEvent::MouseMove, QPointF(55.5, 66.25),
                     canvas.mapToGlobal(QPointF(55.5, 66.25)), Qt::NoButton, Qt::LeftButton,
                     Qt::AltModifier);
    QApplication::sendEvent(&canvas, &held);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0], (QList<QVariant>{1, AltMask, 55.5f, 66.25f}));
}

TEST_F(CanvasWidgetTest, ReportsVirtualKeyCodes) {
    QSignalSpy keys(&canvas, &CanvasWidget::KeyDown);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
        int shift;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, KeyLeft, 0},
        {Qt::Key_Up, Qt::ControlModifier, KeyUp, CtrlMask},
        {Qt::Key_Right, Qt::NoModifier, KeyRight, 0},
        {Qt::Key_Down, Qt::ControlModifier, KeyDown, CtrlMask},
        {Qt::Key_C, Qt::ShiftModifier | Qt::AltModifier, KeyC, ShiftMask | AltMask},
        {Qt::Key_F9, Qt::NoModifier, 120, 0},
    };
    for (const Case& c : cases)
        QTest::keyClick(&canvas, c.key, c.modifiers);
    // The modifier keys report their own presses (16 Shift, 17 Ctrl, 18 Alt).
    QList<QList<QVariant>> reported;
    for (const QList<QVariant>& key : keys) {
        if (key[0].toInt() < 16 || key[0].toInt() > 18)
            reported.append(key);
    }
    // Stops the test on a mismatch, because the loop below indexes both lists by the same position
    // and would otherwise run past the shorter one.
    ASSERT_EQ(reported.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reported[i], (QList<QVariant>{cases[i].code, cases[i].shift}));
    }
}

TEST_F(CanvasWidgetTest, ShowsTheSurfaceAndFollowsItsSize) {
    EXPECT_EQ(canvas.surface().width(), 120);
    EXPECT_EQ(canvas.surface().height(), 90);
    canvas.surface().drawLine(5.0f, 7.0f, 100.0f, 7.0f, qRgb(255, 0, 0));
    // This only schedules a repaint; grab() below renders the widget straight away, without
    // waiting for the event loop.
    canvas.update();
    // A repaint of the whole widget, as after being covered, still shows what was drawn.
    QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixel(50, 7), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(50, 8), canvas.surface().background());

    // Created after the fixture's own resize, so exactly one signal is expected.
    QSignalSpy resized(&canvas, &CanvasWidget::Resized);
    canvas.resize(200, 150);
    ASSERT_EQ(resized.size(), 1);
    EXPECT_EQ(resized[0], (QList<QVariant>{200, 150}));
    EXPECT_EQ(canvas.surface().width(), 200);
    shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixel(50, 7), qRgb(255, 0, 0));
    // This point lies outside the former 120 by 90 area, so it shows how newly gained space is
    // filled, while the line above it checks that the old drawing survived.
    EXPECT_EQ(shown.pixel(150, 120), canvas.surface().background());
}

TEST_F(CanvasWidgetTest, MousePointerShapes) {
    struct Case {
        MousePointer pointer;
        Qt::CursorShape shape;
    };
    // Default comes last, which also shows that the arrow returns after another shape was set.
    for (const Case& c : {Case{MousePointer::CrossHair, Qt::CrossCursor},
                          Case{MousePointer::Hourglass, Qt::WaitCursor},
                          Case{MousePointer::Default, Qt::ArrowCursor}}) {
        canvas.setMousePointer(c.pointer);
        EXPECT_EQ(canvas.mousePointer(), c.pointer);
        EXPECT_EQ(canvas.cursor().shape(), c.shape);
    }
}
