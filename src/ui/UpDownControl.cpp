/*
 * Builds the two stacked arrow buttons and turns their clicks into steps of the value. A click
 * runs step, which goes through setValue, so Change comes before UpClick or DownClick and their
 * handlers already see the new value.
 */
#include "ui/UpDownControl.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace crosmel {

UpDownControl::UpDownControl(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setObjectName(QStringLiteral("up"));
    down_->setObjectName(QStringLiteral("down"));
    for (QToolButton* button : {up_, down_}) {
        button->setFixedSize(18, 11);
        // A button held down keeps sending clicks, so the value keeps stepping.
        button->setAutoRepeat(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] {
        step(+1);
        emit UpClick();
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        step(-1);
        emit DownClick();
    });
}

void UpDownControl::setValue(int value) {
    // Setting the same value again emits nothing.
    if (value == value_)
        return;
    value_ = value;
    emit Change(value_);
}

void UpDownControl::setMaximum(int maximum) {
    maximum_ = maximum;
}

void UpDownControl::step(int delta) {
    const int next = value_ + delta;
    // At the initial maximum of -1 no step passes: from 0, up gives 1 > -1 and down gives -1 < 0.
    // The click is still reported.
    if (next >= 0 && next <= maximum_)
        setValue(next);
}

} // namespace crosmel
