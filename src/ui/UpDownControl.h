#pragma once

#include <QWidget>

class QToolButton;

namespace crosmel {

// A pair of arrow buttons holding a value from 0 to a maximum that may be -1 (nothing to
// select). A click moves the value within that range and then reports the click.
class UpDownControl : public QWidget {
    Q_OBJECT
public:
    explicit UpDownControl(QWidget* parent = nullptr);

    int value() const { return value_; }
    int maximum() const { return maximum_; }
    void setValue(int value);
    void setMaximum(int maximum);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void UpClick();
    void DownClick();
    // Every change of the value, by a click or by code.
    void Change(int value);

private:
    void step(int delta);

    QToolButton* up_;
    QToolButton* down_;
    int value_ = 0;
    int maximum_ = -1;
};

} // namespace crosmel
