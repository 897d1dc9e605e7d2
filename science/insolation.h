// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "orbit.h"

namespace variorbe::science {

// IAU nominal total solar irradiance, W/m².
inline constexpr double kSolarConstant = 1361;

// Daily-mean insolation at the top of the atmosphere, W/m², at `latitude` (degrees, north
// positive) on the day the Sun reaches the true longitude `solarLongitude` (degrees,
// 0 at the March equinox, 90 at the June solstice). Zero in polar night; polar day
// counts the whole 24 hours.
double dailyInsolation(const OrbitalElements& orbit, double latitude, double solarLongitude,
                       double solarConstant = kSolarConstant);

} // namespace variorbe::science
