#pragma once

#include "../form/control.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>

namespace variorbe::ui {

inline constexpr double kTwipsPerPixel = 15.0;

// Edges are rounded, not sizes, so that neighbouring boxes meet exactly.
inline int px(double twips) {
    return qRound(twips / kTwipsPerPixel);
}
QRect boxRect(double left, double top, double width, double height);
// The box of a control that has Left, Top, Width, Height.
QRect boxRect(const Control& c);
// Where a Shape draws its figure: squares and circles take the smaller side, centred.
QRect figureRect(const Control& shape);
// Pixels a graphical control may touch (for repainting what changed).
QRect paintedRect(const Control& c);

QColor toQColor(Color c);
QFont toQFont(const FontSpec& f);

} // namespace variorbe::ui
