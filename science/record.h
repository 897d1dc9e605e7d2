// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datatable.h"

#include <optional>
#include <vector>

namespace variorbe::science {

// One quantity of a dated record (CO₂ of the ice-core air, sea level), linear between
// samples. Ages are counted in years before 1950, as the records' age scales are.
class DatedRecord {
  public:
    struct Sample {
        double age; // years before 1950
        double value;
    };
    // What a table holds: which columns, in what unit of age, which values are plausible.
    struct Layout {
        int ageColumn = 0;
        double yearsPerAgeUnit = 1; // 1000 when the ages are in ka
        int valueColumn = 1;
        double low = 0; // plausible values, bounds included
        double high = 0;
        const char* quantity = ""; // named in errors: "CO₂ (ppmv)"
    };
    // Ages must not decrease from row to row; two measurements at the same age (a
    // composite joins several cores) are averaged.
    static std::optional<DatedRecord> fromTable(const DataTable& table, const Layout& layout,
                                                DataError& error);

    // Linear between samples; nullopt before the first sample and after the last.
    std::optional<double> at(double yearsBefore1950) const;
    const std::vector<Sample>& samples() const { return samples_; }

  private:
    std::vector<Sample> samples_;
};

} // namespace variorbe::science
