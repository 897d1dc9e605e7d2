// SPDX-License-Identifier: GPL-3.0-or-later
#include "record.h"

#include <algorithm>

namespace variorbe::science {

// Turns a parsed table into a series ordered by age, then reads it at any age by linear
// interpolation. One pass through the rows converts ages to years, refuses the whole table at the
// first implausible value or decreasing age, and merges rows of equal age. The stored ages are
// therefore strictly increasing, which the binary search of the lookup and its division by an age
// difference both rely on.
std::optional<DatedRecord> DatedRecord::fromTable(const DataTable& table, const Layout& layout,
                                                  DataError& error) {
    if (!table.ok()) {
        error = table.error;
        return std::nullopt;
    }
    DatedRecord record;
    record.samples_.reserve(table.rows.size());
    int sameAge = 1; // measurements averaged into the last sample
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const double age = table.rows[i][std::size_t(layout.ageColumn)] * layout.yearsPerAgeUnit;
        const double value = table.rows[i][std::size_t(layout.valueColumn)];
        // Written as a negated range test so that a NaN, which fails every comparison, is refused
        // too.
        if (!(value >= layout.low && value <= layout.high)) {
            error = {table.file, table.lines[i],
                     QStringLiteral("%1 %2 hors de %3 à %4")
                         .arg(QString::fromUtf8(layout.quantity))
                         .arg(value)
                         .arg(layout.low)
                         .arg(layout.high)};
            return std::nullopt;
        }
        if (!record.samples_.empty() && age == record.samples_.back().age) {
            Sample& last = record.samples_.back();
            // Running mean, with no sum kept: 280 then 284 give 280 + 4/2 = 282, and a third value
            // of 288 gives 282 + 6/3 = 284.
            last.value += (value - last.value) / ++sameAge;
            continue;
        }
        if (!record.samples_.empty() && age < record.samples_.back().age) {
            error = {
                table.file, table.lines[i],
                QStringLiteral("âge %1 non croissant").arg(table.rows[i][std::size_t(layout.ageColumn)])};
            return std::nullopt;
        }
        sameAge = 1;
        record.samples_.push_back({age, value});
    }
    return record;
}

std::optional<double> DatedRecord::at(double yearsBefore1950) const {
    // Past this test some sample is at least as old as the age asked for, so the search below
    // cannot return the end.
    if (!(yearsBefore1950 >= samples_.front().age && yearsBefore1950 <= samples_.back().age)) {
        return std::nullopt;
    }
    const auto after = std::lower_bound(samples_.begin(), samples_.end(), yearsBefore1950,
                                        [](const Sample& s, double age) { return s.age < age; });
    // Also covers the first sample, which has none before it to interpolate from.
    if (after->age == yearsBefore1950) {
        return after->value;
    }
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    const double f = (yearsBefore1950 - a.age) / (b.age - a.age);
    return a.value + f * (b.value - a.value);
}

} // namespace variorbe::science
