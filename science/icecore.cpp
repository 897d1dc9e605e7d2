// SPDX-License-Identifier: GPL-3.0-or-later
#include "icecore.h"

#include <algorithm>

namespace variorbe::science {

// Turns a parsed table into dated samples in years before 1950, and answers lookups by age through
// binary search. Loading refuses ages that do not strictly increase, which both the searches and
// the division between neighbours rely on. It also prepares running sums of the deuterium values,
// so a smoothed value costs two searches and one subtraction instead of a walk through the window.
std::optional<IceCoreRecord> IceCoreRecord::fromTable(const DataTable& table, DataError& error) {
    if (!table.ok()) {
        error = table.error;
        return std::nullopt;
    }
    IceCoreRecord record;
    record.samples_.reserve(table.rows.size());
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const double age = table.rows[i][0] * 1000;
        if (!record.samples_.empty() && age <= record.samples_.back().age) {
            error = {table.file, table.lines[i],
                     QStringLiteral("âge %1 ka non croissant").arg(table.rows[i][0])};
            return std::nullopt;
        }
        record.samples_.push_back({age, table.rows[i][1], table.rows[i][2]});
    }
    record.deuteriumSums_.reserve(record.samples_.size() + 1);
    record.deuteriumSums_.push_back(0);
    for (const Sample& s : record.samples_) {
        record.deuteriumSums_.push_back(record.deuteriumSums_.back() + s.deuterium);
    }
    return record;
}

template <typename Value>
std::optional<double> IceCoreRecord::interpolate(double yearsBefore1950, Value value) const {
    // Written as a negated "inside" test so that a NaN age is refused too. An accepted age has a
    // sample at or after it, so `after` is never the end.
    if (!(yearsBefore1950 >= samples_.front().age && yearsBefore1950 <= samples_.back().age)) {
        return std::nullopt;
    }
    const auto after = std::lower_bound(samples_.begin(), samples_.end(), yearsBefore1950,
                                        [](const Sample& s, double age) { return s.age < age; });
    // An exact hit returns here. This covers the first sample, which has no neighbour before it
    // for the step below.
    if (after->age == yearsBefore1950) {
        return value(*after);
    }
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    const double f = (yearsBefore1950 - a.age) / (b.age - a.age);
    return value(a) + f * (value(b) - value(a));
}

std::optional<double> IceCoreRecord::temperatureAt(double yearsBefore1950) const {
    return interpolate(yearsBefore1950, [](const Sample& s) { return s.temperature; });
}

std::optional<double> IceCoreRecord::deuteriumAt(double yearsBefore1950) const {
    return interpolate(yearsBefore1950, [](const Sample& s) { return s.deuterium; });
}

std::optional<double> IceCoreRecord::smoothedDeuteriumAt(double yearsBefore1950) const {
    if (!(yearsBefore1950 >= samples_.front().age && yearsBefore1950 <= samples_.back().age)) {
        return std::nullopt;
    }
    const auto byAge = [](const Sample& s, double age) { return s.age < age; };
    // The window reaches 1500 years either side, both ends included; near the ends of the record
    // it simply holds fewer samples.
    const auto first =
        std::lower_bound(samples_.begin(), samples_.end(), yearsBefore1950 - kSmoothingYears / 2, byAge);
    const auto last = std::upper_bound(first, samples_.end(), yearsBefore1950 + kSmoothingYears / 2,
                                       [](double age, const Sample& s) { return age < s.age; });
    const auto count = last - first;
    // Two samples more than 3000 years apart can leave the window empty between them; the mean
    // would then divide by zero.
    if (count == 0) {
        return deuteriumAt(yearsBefore1950);
    }
    const auto from = std::size_t(first - samples_.begin());
    // Difference of two running sums. With samples at 0, 1000 and 4000 years, age 1000 takes the
    // first two: (sums[2] - sums[0]) / 2.
    return (deuteriumSums_[from + std::size_t(count)] - deuteriumSums_[from]) / double(count);
}

} // namespace variorbe::science
