// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"

#include <QColor>
#include <QImage>

#include <optional>

namespace variorbe::pictures {

// How a globe is shaded: the half that faces the Sun in `day`, the other in
// `night`; without a Sun, lit evenly from the upper left to look round.
struct GlobeLook {
    QColor day;
    QColor night;
    std::optional<Vec3> towardsSun;
};

// A globe of `radius` pixels seen through `camera`, shaded pixel by pixel (with
// a few samples per pixel for smooth edges) on a transparent square of side
// 2 * radius + 2, the globe's centre in the middle of it.
QImage renderGlobe(const Camera& camera, double radius, const GlobeLook& look);

} // namespace variorbe::pictures
