// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../form/control.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>

namespace variorbe::ui {

using variorbe::kTwipsPerPixel;

namespace detail {
inline double zoomFactor = 1.0;
}

// The one mapping from twips to pixels of the window: 15 twips a pixel at 100 %,
// times the zoom the window is shown at. Handlers keep working in twips.
inline double zoom() {
    return detail::zoomFactor;
}
// Only the window sets it, then lays itself out again (see Zoomer).
void setZoom(double factor);
// A length of the layout drawn in pixels (a border, a margin), at least 1.
int scaled(int pixelsAt100);

// Edges are rounded, not sizes, so that neighbouring boxes meet exactly.
inline int px(double twips) {
    return qRound(twips * zoom() / kTwipsPerPixel);
}
QRect boxRect(double left, double top, double width, double height);
// The box of a control that has Left, Top, Width, Height.
QRect boxRect(const Control& c);
// Where a Shape draws its figure: squares and circles take the smaller side, centred.
QRect figureRect(const Control& shape);
// Pixels a graphical control may touch (for repainting what changed).
QRect paintedRect(const Control& c);

QColor toQColor(Color c);
// At the point size of the zoom.
QFont toQFont(const FontSpec& f);

} // namespace variorbe::ui
