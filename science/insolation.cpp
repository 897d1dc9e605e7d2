// SPDX-License-Identifier: GPL-3.0-or-later
#include "insolation.h"

#include <cmath>
#include <numbers>

namespace variorbe::science {

double dailyInsolation(const OrbitalElements& orbit, double latitude, double solarLongitude,
                       double solarConstant) {
    constexpr double deg = std::numbers::pi / 180;
    const double phi = latitude * deg;
    const double lambda = solarLongitude * deg;
    const double e = orbit.eccentricity;
    const double sinDelta = std::sin(orbit.obliquity * deg) * std::sin(lambda);
    const double delta = std::asin(sinDelta);
    // True anomaly of the Earth: the Sun's longitude at perihelion is ϖ + 180°.
    const double v = lambda - orbit.perihelion * deg - std::numbers::pi;
    const double distanceFactor = (1 + e * std::cos(v)) / (1 - e * e);
    // Sunset hour angle; the tangent product decides polar night and polar day. At the
    // poles cos φ is not quite zero in floating point, so the product stays finite.
    const double x = -std::tan(phi) * std::tan(delta);
    double h0 = 0;
    if (x <= -1) {
        h0 = std::numbers::pi;
    } else if (x < 1) {
        h0 = std::acos(x);
    }
    const double q = h0 * std::sin(phi) * sinDelta + std::cos(phi) * std::cos(delta) * std::sin(h0);
    return std::max(0.0, solarConstant / std::numbers::pi * distanceFactor * distanceFactor * q);
}

} // namespace variorbe::science
