// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline.h"

#include "insolation.h"

#include <algorithm>

namespace variorbe::science {

double solarLongitude(SeasonDay day) {
    return 90.0 * static_cast<int>(day);
}

QString seasonName(SeasonDay day) {
    switch (day) {
    case SeasonDay::MarchEquinox:
        return QStringLiteral("équinoxe de mars");
    case SeasonDay::JuneSolstice:
        return QStringLiteral("solstice de juin");
    case SeasonDay::SeptemberEquinox:
        return QStringLiteral("équinoxe de septembre");
    case SeasonDay::DecemberSolstice:
        return QStringLiteral("solstice de décembre");
    }
    return {};
}

QString seasonSlug(SeasonDay day) {
    switch (day) {
    case SeasonDay::MarchEquinox:
        return QStringLiteral("equinoxe-mars");
    case SeasonDay::JuneSolstice:
        return QStringLiteral("solstice-juin");
    case SeasonDay::SeptemberEquinox:
        return QStringLiteral("equinoxe-septembre");
    case SeasonDay::DecemberSolstice:
        return QStringLiteral("solstice-decembre");
    }
    return {};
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
