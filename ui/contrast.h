// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace variorbe::ui {

// Contrast ratio of two colours as accessibility guidelines define it: 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// Text in `fore` on `back` for "Contraste renforcé": `fore` itself when it reaches 7:1,
// otherwise the nearest shade of the same hue (darker on a light ground, lighter on a
// dark one) that reaches 7:1 once rounded to the 8-bit colour that is painted.
QColor strongTextColor(const QColor& fore, const QColor& back);

} // namespace variorbe::ui
