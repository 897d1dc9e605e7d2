// SPDX-License-Identifier: GPL-3.0-or-later
#include "stacking.h"

#include "containerwidget.h"

#include <QWidget>

namespace variorbe::ui {

namespace {

// The child of `surface` that holds `w`, or null when `w` is not on it.
const QWidget* topFrameOf(const QWidget* w, const QWidget* surface) {
    while (w != nullptr && w->parentWidget() != surface) {
        w = w->parentWidget();
    }
    return w;
}

} // namespace

QRegion framesInFront(const QWidget* w, const QWidget* surface) {
    const QWidget* own = topFrameOf(w, surface);
    if (own == nullptr) {
        return {};
    }
    // Qt lists a widget's children from the back to the front.
    QRegion front;
    bool above = false;
    for (const QObject* child : surface->children()) {
        if (child == own) {
            above = true;
            continue;
        }
        const auto* frame = qobject_cast<const ContainerWidget*>(child);
        if (above && frame != nullptr && !frame->isHidden()) {
            front += frame->geometry();
        }
    }
    return front;
}

bool isCovered(const QWidget* w, const QWidget* surface) {
    const QRegion front = framesInFront(w, surface);
    return !front.isEmpty() && front.intersects(QRect(w->mapTo(surface, QPoint(0, 0)), w->size()));
}

} // namespace variorbe::ui
