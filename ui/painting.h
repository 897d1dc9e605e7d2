#pragma once

#include "../form/control.h"

#include <QRect>

class QPainter;

namespace variorbe::ui {

// Paints a container the way the window shows it: background, then for a Frame
// its etched border and caption, then its graphical children from back to front.
// Windowed children are widgets of their own, always above this painting.
void paintContainer(QPainter& p, const Control& container, const QRect& exposed);

// One graphical control (Label, Shape, Line, Image) in its container's coordinates.
void paintGraphical(QPainter& p, const Control& c);

} // namespace variorbe::ui
