// SPDX-License-Identifier: GPL-3.0-or-later
#include "containerwidget.h"

#include "dragoutline.h"
#include "geometry.h"
#include "painting.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace variorbe::ui {

// Paints a container with its graphical children on one widget, and remembers in painted_ where
// each child was last drawn so that a change repaints only the old and new places. The container
// and the look are held by reference and must outlive the widget. Containers with automatic drag
// mode also follow the left button: an outline is moved about while the widget itself stays put.
ContainerWidget::ContainerWidget(const Control& container, const Look& look, QWidget* parent)
    : QWidget(parent), container_(container), look_(look) {
    setObjectName(container.name());
    // Qt does not clear the background first, so painting has to cover the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (const Control* c : container.children()) {
        if (isGraphical(c->kind())) {
            painted_[c] = shownRect(*c);
        }
    }
}

QRect ContainerWidget::shownRect(const Control& child) const {
    return child.visible() ? look_.scale.paintedRect(child) : QRect();
}

void ContainerWidget::childChanged(const Control& child) {
    // A hidden child has an empty rectangle, which adds nothing to the union: showing a child
    // repaints its new place, hiding it repaints its old one.
    QRect& before = painted_[&child];
    const QRect now = shownRect(child);
    update(before.united(now));
    before = now;
}

// To be called once the scale has changed, as the rectangles are computed from it; stale ones
// would make the next childChanged() repaint the wrong place.
void ContainerWidget::rescaled() {
    for (auto& [child, rect] : painted_) {
        rect = shownRect(*child);
    }
    update();
}

void ContainerWidget::setPaintedWidth(std::optional<int> width) {
    if (width != paintedWidth_) {
        paintedWidth_ = width;
        update();
    }
}

void ContainerWidget::prepareLabels() {
    cache_.prepareLabels(container_, devicePixelRatioF(), look_);
}

void ContainerWidget::containerChanged() {
    update();
}

void ContainerWidget::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    applyRatioBelowOne(p);
    paintContainer(p, container_, event->rect(), look_, &cache_, paintedWidth_);
}

void ContainerWidget::mousePressEvent(QMouseEvent* event) {
    if (container_.dragMode() != DragMode::Automatic || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    QWidget* surface = parentWidget();
    if (outline_ == nullptr) {
        outline_ = new DragOutline(surface);
    }
    dragStart_ = event->globalPosition().toPoint();
    // In the parent's coordinates, like the outline, which is the parent's child.
    dragOrigin_ = geometry();
    outline_->setGeometry(dragOrigin_);
    outline_->show();
    outline_->raise();
}

void ContainerWidget::mouseMoveEvent(QMouseEvent* event) {
    if (outline_ != nullptr && outline_->isVisible()) {
        // Adds the pointer's travel to the starting corner: from (40, 30), a move of (5, -10) puts
        // the outline at (45, 20).
        outline_->move(dragOrigin_.topLeft() + event->globalPosition().toPoint() - dragStart_);
    }
}

void ContainerWidget::mouseReleaseEvent(QMouseEvent* event) {
    // No drop is handled anywhere: the frame stays where it was.
    if (outline_ != nullptr && outline_->isVisible() && event->button() == Qt::LeftButton) {
        outline_->hide();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace variorbe::ui
