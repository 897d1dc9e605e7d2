// SPDX-License-Identifier: GPL-3.0-or-later
#include "scrollbar.h"

#include "accessibility.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <cstdlib>

namespace variorbe::ui {

ScrollBar::ScrollBar(Qt::Orientation orientation, const Scale& scale, QWidget* parent)
    : QScrollBar(orientation, parent), scale_(scale) {
    setFocusPolicy(Qt::StrongFocus);
    // One change at the release of a dragged thumb, none while it moves.
    setTracking(false);
    // Qt raises the value change for assistive technologies inside setValue, before valueChanged:
    // a handler answering valueChanged would update the texts after a screen reader asked for them.
    // Every move of the user goes through triggerAction, which tells actionTriggered the new place
    // before it sets the value: the change is told there, and valueChanged then only confirms it.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] {
        if (!syncing_ && sliderPosition() != value()) {
            told_ = sliderPosition();
            emit changedByUser(modelValueAt(sliderPosition()));
        }
    });
    connect(this, &QAbstractSlider::valueChanged, this, [this](int v) {
        const bool told = told_ == v;
        told_.reset();
        if (!syncing_ && !told) {
            emit changedByUser(modelValue());
        }
    });
}

void ScrollBar::moveTo(int value) {
    setSliderPosition(std::abs(value - min_));
    triggerAction(SliderMove);
}

void ScrollBar::setBounds(int min, int max, int smallChange, int largeChange) {
    const QSignalBlocker block(this);
    min_ = min;
    max_ = max;
    setRange(0, std::abs(max - min));
    setSingleStep(std::abs(smallChange));
    setPageStep(std::abs(largeChange));
}

void ScrollBar::setModelValue(int value) {
    syncing_ = true;
    setValue(std::abs(value - min_));
    setSliderPosition(std::abs(value - min_));
    syncing_ = false;
}

int ScrollBar::modelValue() const {
    return modelValueAt(value());
}

int ScrollBar::focusFrameWidth() const {
    return scale_.scaled(2);
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter p(this);
    const int w = focusFrameWidth();
    QPen pen(palette().color(QPalette::Highlight), w);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
}

void ScrollBar::sliderChange(SliderChange change) {
    if (change == SliderValueChange) {
        QAccessibleValueChangeEvent moved(this, spokenValue());
        echo(moved);
    }
    QScrollBar::sliderChange(change);
}

void ScrollBar::keyPressEvent(QKeyEvent* event) {
    // Left and Up act like the arrow at the Min end, Right and Down like the other one.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        return;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        return;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        return;
    default:
        QScrollBar::keyPressEvent(event);
    }
}

} // namespace variorbe::ui
