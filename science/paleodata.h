// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "icecore.h"
#include "orbit.h"

#include <optional>

namespace variorbe::science {

// The published data behind the 700 000-year panel.
struct PaleoData {
    OrbitalSolution orbit;
    IceCoreRecord iceCore;
};

struct PaleoLoad {
    std::optional<PaleoData> data;
    DataError error; // reason empty on success
};

inline constexpr const char* kOrbitFile = "la2004_orbit_m1000_p100kyr.csv";
inline constexpr const char* kIceCoreFile = "edc_deuterium_temperature_0-800ka.csv";

// Reads both files from `folder` (a resource folder or a path).
PaleoLoad loadPaleoData(const QString& folder);
// The data shipped inside the program, read and checked the first time it is asked for.
const PaleoLoad& bundledPaleoData();

// Panel ages are years before J2000 (the orbital solution's origin); the ice core's
// age scale counts from 1950.
inline constexpr double kYearsFrom1950ToJ2000 = 50;
std::optional<OrbitalElements> orbitAtAge(const PaleoData& data, double age);
std::optional<double> temperatureAtAge(const PaleoData& data, double age);

} // namespace variorbe::science
