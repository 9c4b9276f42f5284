/*
 * Shows a drawing surface in a widget and turns Qt's input events into signals with plain numbers.
 * Painting copies the exposed part of the surface's image and then lets the overlay draw on top,
 * so the overlay never enters the stored picture. Mouse presses, cursor keys and focus changes all
 * steer one flag, keyboardUse_, which together with the focus decides whether the keyboard cursor
 * shows.
 */
#include "ui/CanvasWidget.h"

#include "ui/VirtualKeys.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace crosmel {

namespace {

// The bits add up, so a move with left and right held gives 3.
int buttonBits(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? LeftButton : 0) |
           (buttons & Qt::RightButton ? RightButton : 0) |
           (buttons & Qt::MiddleButton ? MiddleButton : 0);
}

} // namespace

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt would report moves only while a button is held.
    setMouseTracking(true);
    // Qt no longer erases the widget before painting, so paintEvent has to cover the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The colour comes before the resize, which fills the new picture with it.
    surface_.setBackground(palette().color(QPalette::Button).rgb());
    surface_.resize(width(), height());
    surface_.clear();
}

void CanvasWidget::setMousePointer(MousePointer pointer) {
    pointer_ = pointer;
    switch (pointer) {
    case MousePointer::Default:
        unsetCursor();
        break;
    case MousePointer::CrossHair:
        setCursor(Qt::CrossCursor);
        break;
    case MousePointer::Hourglass:
        setCursor(Qt::WaitCursor);
        break;
    }
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    // The same rectangle serves as target and source, which relies on the surface having the
    // widget's size.
    painter.drawImage(area.topLeft(), surface_.image(), area);
    if (overlay_)
        overlay_(painter);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    // Done before the signal, so that a receiver of MouseDown already finds the keyboard cursor
    // hidden.
    setKeyboardUse(false);
    const QPointF at = event->position();
    emit MouseDown(buttonBits(event->button()), shiftBits(event->modifiers()),
                   static_cast<float>(at.x()), static_cast<float>(at.y()));
}

// The second press of a double click reports no button press of its own, so that a double
// click places one vertex, not two on the same spot.
void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseMove(buttonBits(event->buttons()), shiftBits(event->modifiers()),
                   static_cast<float>(at.x()), static_cast<float>(at.y()));
}

void CanvasWidget::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit MouseLeave();
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
    // The keys of the keyboard cursor; a shortcut or a letter is no use of the cursor.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        setKeyboardUse(true);
        break;
    default:
        break;
    }
    emit KeyDown(virtualKeyCode(event->key()), shiftBits(event->modifiers()));
}

void CanvasWidget::wheelEvent(QWheelEvent* event) {
    constexpr int notch = 120;
    QPoint turned = event->angleDelta();
    // A turn that already has a horizontal part is left as it is.
    if (event->modifiers() & Qt::ShiftModifier && turned.x() == 0)
        turned = QPoint(turned.y(), 0);
    pendingWheel_ += turned;
    // The division truncates toward zero and the rest is carried over with its sign: two turns of
    // 80 give no notch at first, then 160 gives one and leaves 40.
    const QPoint notches(pendingWheel_.x() / notch, pendingWheel_.y() / notch);
    pendingWheel_ -= notches * notch;
    event->accept();
    if (notches.isNull())
        return;
    const QPointF at = event->position();
    emit Wheel(notches.x(), notches.y(), shiftBits(event->modifiers()), static_cast<float>(at.x()),
               static_cast<float>(at.y()));
}

void CanvasWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The surface is resized before the signal, so that the owner can draw on it at its new size.
    surface_.resize(width(), height());
    emit Resized(width(), height());
}

void CanvasWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason)
        setKeyboardUse(true);
    // Sent even if the flag did not change, so receivers may get the same value twice in a row.
    emit KeyCursorShown(keyCursorShown());
    update();
}

void CanvasWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Cleared directly, not through setKeyboardUse, so that the signal below goes out once.
    keyboardUse_ = false;
    emit KeyCursorShown(false);
    update();
}

void CanvasWidget::setKeyboardUse(bool used) {
    if (keyboardUse_ == used)
        return;
    keyboardUse_ = used;
    emit KeyCursorShown(keyCursorShown());
    update();
}

} // namespace crosmel
