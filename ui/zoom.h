// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QSizeF>

#include <array>

namespace variorbe::ui {

// The zoom steps of the "Affichage" menu, in percent.
inline constexpr std::array<int, 12> kZoomSteps = {50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300};

// The first step above `factor` (1 = 100 %), or the largest.
double nextZoomStep(double factor);
// The first step below `factor`, or the smallest.
double previousZoomStep(double factor);

// The largest factor at which `layout` (pixels at 100 %) and a menu bar of
// `menuBarAt100` pixels, which grows with the zoom, fit in `client` (the window
// below its title, menu bar included).
double fitZoom(QSize client, QSizeF layout, int menuBarAt100);

} // namespace variorbe::ui
