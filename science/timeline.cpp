// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline.h"

#include "insolation.h"

#include <algorithm>
#include <iterator>

namespace variorbe::science {

double solarLongitude(SeasonDay day) {
    return 90.0 * static_cast<int>(day);
}

namespace {

struct SeasonWords {
    const char* name;
    const char* slug;
};

// In the order of SeasonDay.
constexpr SeasonWords kSeasons[] = {
    {"équinoxe de mars", "equinoxe-mars"},
    {"solstice de juin", "solstice-juin"},
    {"équinoxe de septembre", "equinoxe-septembre"},
    {"solstice de décembre", "solstice-decembre"},
};
static_assert(std::size(kSeasons) == static_cast<std::size_t>(SeasonDay::DecemberSolstice) + 1);

} // namespace

QString seasonName(SeasonDay day) {
    return QString::fromUtf8(kSeasons[static_cast<int>(day)].name);
}

QString seasonSlug(SeasonDay day) {
    return QString::fromLatin1(kSeasons[static_cast<int>(day)].slug);
}

Timeline::Timeline(const PaleoData& data) : data_(data) {
    orbits_.reserve(std::size_t(sampleCount()));
    for (int i = 0; i < sampleCount(); ++i) {
        orbits_.push_back(orbitAtAge(data_, ageOfSample(i)).value_or(OrbitalElements{}));
    }
    computeInsolation();
}

void Timeline::setCursor(int age) {
    cursor_ = std::clamp(age, kNewest, kOldest);
}

void Timeline::setLatitude(int latitude) {
    const int clamped = std::clamp(latitude, -90, 90);
    if (clamped != latitude_) {
        latitude_ = clamped;
        computeInsolation();
    }
}

void Timeline::setDay(SeasonDay day) {
    if (day != day_) {
        day_ = day;
        computeInsolation();
    }
}

void Timeline::computeInsolation() {
    const double lambda = solarLongitude(day_);
    insolation_.resize(orbits_.size());
    for (std::size_t i = 0; i < orbits_.size(); ++i) {
        insolation_[i] = dailyInsolation(orbits_[i], latitude_, lambda);
    }
}

Moment Timeline::moment(int age) const {
    const OrbitalElements orbit = orbitAtAge(data_, age).value_or(OrbitalElements{});
    return {age, orbit, dailyInsolation(orbit, latitude_, solarLongitude(day_)),
            temperatureAtAge(data_, age)};
}

} // namespace variorbe::science
