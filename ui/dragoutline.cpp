// SPDX-License-Identifier: GPL-3.0-or-later
#include "dragoutline.h"

#include <QPainter>

namespace variorbe::ui {

// Draws two nested dotted rectangles, each one pixel wide, on a see-through widget that lets mouse
// events pass; the -1 keeps the right and bottom strokes inside the widget.
DragOutline::DragOutline(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

void DragOutline::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

} // namespace variorbe::ui
