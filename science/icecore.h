// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datatable.h"

#include <optional>
#include <vector>

namespace variorbe::science {

// A temperature record from an ice core: the anomaly (°C, relative to the last
// millennium) at each dated sample. Ages are counted in years before 1950, as
// the core's age scale is.
class IceCoreRecord {
  public:
    // Reads the table "age_ka,dD_permil,T_anom_C"; ages must increase from row to row.
    static std::optional<IceCoreRecord> fromTable(const DataTable& table, DataError& error);

    // Linear between samples; nullopt before the first sample and after the last.
    std::optional<double> temperatureAt(double yearsBefore1950) const;
    std::optional<double> deuteriumAt(double yearsBefore1950) const;
    // The mean δD of the samples within kSmoothingYears around the age (the interpolated value where
    // the window holds none): what tells glacial from interglacial, so that one noisy sample does
    // not make an interglacial.
    std::optional<double> smoothedDeuteriumAt(double yearsBefore1950) const;
    static constexpr double kSmoothingYears = 3000;

    struct Sample {
        double age;       // years before 1950
        double deuterium; // δD of the ice, ‰
        double temperature;
    };
    const std::vector<Sample>& samples() const { return samples_; }

  private:
    template <typename Value> std::optional<double> interpolate(double yearsBefore1950, Value value) const;

    std::vector<Sample> samples_;
    std::vector<double> deuteriumSums_; // of the first n samples' δD, n = 0 … size
};

// Interglacial where the ice's δD, smoothed over 3 000 years, lies above −403 ‰, the threshold of
// the EPICA studies of interglacials (about −1.8 °C on the temperature scale): the record's own
// measure, not the warmth of the last millennium.
inline constexpr double kInterglacialDeuterium = -403;
// About the same threshold on the core's temperature scale, where the panel draws it.
inline constexpr double kInterglacialTemperature = -1.8;
inline bool isInterglacial(double deuterium) {
    return deuterium > kInterglacialDeuterium;
}

} // namespace variorbe::science
