// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace variorbe::ui {

// Contrast ratio of two colours as accessibility guidelines define it: 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The colour a label's text is drawn in on `back`: `fore` itself, or with
// "Contraste renforcé" and a contrast below 7:1, the nearest shade of the same
// hue (darker on a light ground, lighter on a dark one) that reaches 7:1 once
// rounded to the 8-bit colour that is painted.
QColor textColor(const QColor& fore, const QColor& back);

// "Contraste renforcé": off unless the window turns it on.
bool strongContrast();
void setStrongContrast(bool on);

} // namespace variorbe::ui
