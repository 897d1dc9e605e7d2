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

    struct Sample {
        double age; // years before 1950
        double temperature;
    };
    const std::vector<Sample>& samples() const { return samples_; }

  private:
    std::vector<Sample> samples_;
};

} // namespace variorbe::science
