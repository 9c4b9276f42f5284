#pragma once

#include "surface/CanvasInput.h"
#include "surface/DrawingSurface.h"

#include <functional>
#include <QPoint>
#include <QWidget>

namespace crosmel {

enum class MousePointer { Default, CrossHair, Hourglass };

// A widget that shows the picture of its drawing surface and reports mouse, keys and size.
// The surface always has the widget's size; whatever is drawn on it stays visible, also
// after the widget was covered, until the owner draws again and calls update().
class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    explicit CanvasWidget(QWidget* parent = nullptr);

    DrawingSurface& surface() { return surface_; }

    // Figures drawn over the picture on every paint, never into it.
    void setOverlay(std::function<void(QPainter&)> overlay) { overlay_ = std::move(overlay); }

    // The keyboard cursor shows while the canvas has the focus and is used from the keyboard:
    // from a focus that came by key, or a key of the cursor pressed on it, until a mouse press.
    bool keyCursorShown() const { return keyboardUse_ && hasFocus(); }

    MousePointer mousePointer() const { return pointer_; }
    void setMousePointer(MousePointer pointer);

signals:
    // Button: the button pressed (1 left, 2 right, 4 middle); for a move, the buttons held.
    // Shift: the modifier bits (1 Shift, 2 Ctrl, 4 Alt). X and Y in pixels.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    // The pointer left the widget.
    void MouseLeave();
    void KeyDown(int keyCode, int shift);
    // The wheel turned by whole notches (positive away from the user); a horizontal wheel, or
    // the vertical one with Shift held, turns `horizontal`. X and Y: the pointer, in pixels.
    void Wheel(int horizontal, int vertical, int shift, float x, float y);
    void Resized(int width, int height);
    // The focus came or went, or the keyboard cursor began or stopped showing.
    void KeyCursorShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setKeyboardUse(bool used);

    DrawingSurface surface_;
    bool keyboardUse_ = false;
    MousePointer pointer_ = MousePointer::Default;
    // Wheel turns short of a notch (fine-grained wheels and touch pads), in eighths of a degree.
    QPoint pendingWheel_;
    std::function<void(QPainter&)> overlay_;
};

} // namespace crosmel
