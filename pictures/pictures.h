// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"

#include <QImage>

namespace variorbe::pictures {

// "oriaxe.jpg": the axis turning on its cone of precession.
QImage drawOrientationChanges();
// "prec1.jpg" to "prec8.jpg": one event of the seasons on the orbit, today or
// in about 5000 years, with a side view of the lit Earth.
QImage drawSeasonSlide(bool inFuture, Season season);
// "oblic20.jpg", "oblic25.jpg": the Earth at the June solstice for an obliquity.
QImage drawObliquity(double obliquityDeg);

} // namespace variorbe::pictures
