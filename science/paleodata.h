// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "icecore.h"
#include "orbit.h"
#include "record.h"

#include <optional>
#include <vector>

namespace variorbe::science {

// The published data behind the 700 000-year panel. The CO₂, sea-level and benthic δ¹⁸O records
// are absent when their file cannot be read: the panel goes on without them.
struct PaleoData {
    OrbitalSolution orbit;
    IceCoreRecord iceCore;
    std::optional<DatedRecord> co2;
    std::optional<DatedRecord> seaLevel;
    std::optional<DatedRecord> benthic;
};

struct PaleoLoad {
    std::optional<PaleoData> data;
    DataError error;                // reason empty on success
    std::vector<DataError> missing; // the records left out, with why
};

inline constexpr const char* kOrbitFile = "la2004_orbit_m1000_p100kyr.csv";
inline constexpr const char* kIceCoreFile = "edc_deuterium_temperature_0-800ka.csv";
inline constexpr const char* kCo2File = "edc_co2_composite_0-800ka.csv";
inline constexpr const char* kSeaLevelFile = "sea_level_stack_0-800ka.csv";
inline constexpr const char* kBenthicFile = "lr04_stack_0-800ka.csv";

// Reads the files from `folder` (a resource folder or a path). Without the orbit or the
// ice core there is no data; without CO₂ or sea level there is, and `missing` says why.
PaleoLoad loadPaleoData(const QString& folder);
// The data shipped inside the program, read and checked the first time it is asked for.
const PaleoLoad& bundledPaleoData();

// The ice-core records reach 800 000 years before today: the export and the analysis of a whole
// record cover them from today to there.
inline constexpr int kRecordsReach = 800000;

// Panel ages are years before J2000 (the orbital solution's origin); the records' age
// scales count from 1950.
inline constexpr double kYearsFrom1950ToJ2000 = 50;
std::optional<OrbitalElements> orbitAtAge(const PaleoData& data, double age);
std::optional<double> temperatureAtAge(const PaleoData& data, double age);
// Interglacial or glacial by the ice's δD smoothed over 3 000 years; nullopt where the core has no
// measurement.
std::optional<bool> interglacialAtAge(const PaleoData& data, double age);
std::optional<double> co2AtAge(const PaleoData& data, double age);
// The sea-level stack is set to 0 m at 5 ka; its younger values are an artefact of the
// stack, not a rise of the sea, and are left out.
inline constexpr double kSeaLevelFrom = 5000;
std::optional<double> seaLevelAtAge(const PaleoData& data, double age);
// The ocean's record of ice volume (LR04 stack, ‰): higher, more ice. Its ages come from a model
// tuned to insolation.
std::optional<double> benthicAtAge(const PaleoData& data, double age);

} // namespace variorbe::science
