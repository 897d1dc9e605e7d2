// SPDX-License-Identifier: GPL-3.0-or-later
#include "timeline.h"

#include "insolation.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace variorbe::science {

// Holds the panel's computed state and answers what each quantity is worth at a given age. The
// orbits are sampled once at construction; a change of latitude or day recomputes the insolation
// curve and the models' forcing, then runs both ice models again, while a change of one model's
// parameters runs that model alone. Lookups by age go to the data or, for the models, to the
// latest run. The free functions need no such state: they resample curves for spectral analysis,
// follow the perihelion and put its date into words.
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
// The two name functions index this table by the enum's value with no check, so a day added to the
// end of the enum without its words stops the compilation here. The order of the rows is not
// checked.
static_assert(std::size(kSeasons) == static_cast<std::size_t>(SeasonDay::DecemberSolstice) + 1);

// The quantities read straight from the orbit; nullopt for the others.
std::optional<double> ofOrbit(const OrbitalElements& o, Quantity q) {
    switch (q) {
    case Quantity::Eccentricity:
        return o.eccentricity;
    case Quantity::Obliquity:
        return o.obliquity;
    case Quantity::Precession:
        return o.climaticPrecession();
    default:
        return std::nullopt;
    }
}

// Keeps the first unbroken stretch of values, whichever way round the bounds are given. If only
// the ages 3000 to 9000 have a value in a window from 0 to 20000, the result holds 7 values, with
// newest 3000 and oldest 9000. With no value at all, both ages stay 0 and the list is empty.
template <typename ValueAt> Resampled resampled(int newest, int oldest, const ValueAt& valueAtAge) {
    Resampled r;
    if (newest > oldest) {
        std::swap(newest, oldest);
    }
    for (int age = newest; age <= oldest; age += Timeline::kStep) {
        const std::optional<double> v = valueAtAge(age);
        if (v) {
            if (r.values.empty()) {
                r.newest = age;
            }
            r.values.push_back(*v);
            r.oldest = age;
        } else if (!r.values.empty()) {
            break; // the records have no gap: past their oldest value there is none
        }
    }
    return r;
}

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
        // An age without an orbit still gets an entry, of default elements: the index must keep
        // matching ageOfSample over the 801 samples, from 700 000 down to −100 000.
        orbits_.push_back(orbitAtAge(data_, ageOfSample(i)).value_or(OrbitalElements{}));
    }
    // Comes after the orbits are filled, since the insolation takes its size and its values from
    // them.
    computeInsolation();
}

void Timeline::setCursor(int age) {
    cursor_ = std::clamp(age, kNewest, kOldest);
}

void Timeline::setCursorB(int age) {
    cursorB_ = std::clamp(age, kNewest, kOldest);
}

void Timeline::setLatitude(int latitude) {
    const int clamped = std::clamp(latitude, -90, 90);
    // Compared after clamping: asking for 95 when the latitude is already 90 costs no new run of
    // the models.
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
    forcing_.clear();
    // Oldest first, so that index 0 is kModelOldest, as valueAt assumes. The orbits are looked up
    // again because this span starts before the panel's oldest sample and stops at today.
    for (int age = kModelOldest; age >= 0; age -= kStep) {
        forcing_.push_back(
            dailyInsolation(orbitAtAge(data_, age).value_or(OrbitalElements{}), latitude_, lambda));
    }
    // The models read forcing_, so they run only once it is complete.
    runModels();
}

void Timeline::runModels() {
    imbrieRun_ = runImbrie(forcing_, imbrie_);
    ganopolskiRun_ = runGanopolski(forcing_, ganopolski_);
}

void Timeline::setImbrie(const ImbrieParameters& p) {
    if (!(p == imbrie_)) {
        imbrie_ = p;
        // The forcing does not depend on the parameters, so it is kept and the other model's run
        // stays valid.
        imbrieRun_ = runImbrie(forcing_, imbrie_);
    }
}

void Timeline::setGanopolski(const GanopolskiParameters& p) {
    if (!(p == ganopolski_)) {
        ganopolski_ = p;
        ganopolskiRun_ = runGanopolski(forcing_, ganopolski_);
    }
}

const IceSheetRun& Timeline::run(Quantity model) const {
    // Every quantity but ImbrieIce gets the Ganopolski run, so callers test isModel first.
    return model == Quantity::ImbrieIce ? imbrieRun_ : ganopolskiRun_;
}

std::optional<double> Timeline::valueAt(Quantity q, double age) const {
    if (!isModel(q)) {
        return science::valueAt(data_, q, age, latitude_, day_);
    }
    // From 800 000 years ago to today, linear between the thousands of years.
    const std::vector<double>& ice = run(q).ice;
    // Position in the run, counted in steps from its oldest end. With kModelOldest at 800 000, age
    // 20 500 gives 779.5: index 779 (age 21 000) and weight 0.5 towards index 780 (age 20 000).
    const double kyr = (kModelOldest - age) / kStep;
    // The empty test comes first because size() - 1 would wrap around on an empty run.
    if (ice.empty() || kyr < 0 || kyr > double(ice.size() - 1)) {
        return std::nullopt;
    }
    const auto i = std::size_t(kyr);
    // On the last value exactly there is no next one to interpolate towards.
    if (i + 1 >= ice.size()) {
        return ice.back();
    }
    const double w = kyr - double(i);
    return ice[i] * (1 - w) + ice[i + 1] * w;
}

double Timeline::sampleOf(Quantity q, int i) const {
    if (q == Quantity::Insolation) {
        return insolation_[std::size_t(i)];
    }
    if (isModel(q)) {
        // Goes through the age, not the index: sample 0 of the panel is 700 000 years ago, whereas
        // a run starts at kModelOldest.
        return valueAt(q, ageOfSample(i)).value_or(std::numeric_limits<double>::quiet_NaN());
    }
    return ofOrbit(orbits_[std::size_t(i)], q).value_or(std::numeric_limits<double>::quiet_NaN());
}

Moment Timeline::moment(int age) const {
    const OrbitalElements orbit = orbitAtAge(data_, age).value_or(OrbitalElements{});
    // The values follow the order of Moment's fields. Several neighbours share the type optional
    // double, so a swapped pair would still compile.
    return {age,
            orbit,
            dailyInsolation(orbit, latitude_, solarLongitude(day_)),
            temperatureAtAge(data_, age),
            co2AtAge(data_, age),
            seaLevelAtAge(data_, age),
            interglacialAtAge(data_, age),
            benthicAtAge(data_, age),
            valueAt(Quantity::ImbrieIce, age),
            valueAt(Quantity::GanopolskiIce, age)};
}

std::optional<double> Moment::value(Quantity q) const {
    switch (q) {
    case Quantity::Insolation:
        return insolation;
    case Quantity::Temperature:
        return temperature;
    case Quantity::Co2:
        return co2;
    case Quantity::SeaLevel:
        return seaLevel;
    case Quantity::Benthic:
        return benthic;
    case Quantity::ImbrieIce:
        return imbrieIce;
    case Quantity::GanopolskiIce:
        return ganopolskiIce;
    default:
        return ofOrbit(orbit, q);
    }
}

std::optional<double> valueAt(const PaleoData& data, Quantity q, double age, int latitude, SeasonDay day) {
    switch (q) {
    case Quantity::Temperature:
        return temperatureAtAge(data, age);
    case Quantity::Co2:
        return co2AtAge(data, age);
    case Quantity::SeaLevel:
        return seaLevelAtAge(data, age);
    case Quantity::Benthic:
        return benthicAtAge(data, age);
    case Quantity::ImbrieIce:
    case Quantity::GanopolskiIce:
        return std::nullopt;
    default:
        break;
    }
    const std::optional<OrbitalElements> o = orbitAtAge(data, age);
    if (!o) {
        return std::nullopt;
    }
    return q == Quantity::Insolation ? dailyInsolation(*o, latitude, solarLongitude(day)) : ofOrbit(*o, q);
}

const DatedRecord* recordOf(const PaleoData& data, Quantity q) {
    switch (q) {
    case Quantity::Co2:
        // The pointer looks into `data`, so it must not outlive it.
        return data.co2 ? &*data.co2 : nullptr;
    case Quantity::SeaLevel:
        return data.seaLevel ? &*data.seaLevel : nullptr;
    case Quantity::Benthic:
        return data.benthic ? &*data.benthic : nullptr;
    default:
        return nullptr;
    }
}

Resampled resample(const PaleoData& data, Quantity q, int newest, int oldest, int latitude, SeasonDay day) {
    return resampled(newest, oldest, [&](int age) { return valueAt(data, q, age, latitude, day); });
}

Resampled resample(const Timeline& timeline, Quantity q, int newest, int oldest) {
    return resampled(newest, oldest, [&](int age) { return timeline.valueAt(q, age); });
}

double perihelionAdvance(const PaleoData& data, int fromAge, int toAge) {
    const int step = toAge < fromAge ? -Timeline::kStep : Timeline::kStep;
    double turned = 0;
    double previous = orbitAtAge(data, fromAge).value_or(OrbitalElements{}).perihelion;
    for (int age = fromAge; age != toAge;) {
        // The last step is cut short to land exactly on toAge, otherwise the loop's inequality
        // might never end: from 0 to 2500 the ages are 1000, 2000, 2500.
        age = std::abs(toAge - age) < Timeline::kStep ? toAge : age + step;
        const double now = orbitAtAge(data, age).value_or(OrbitalElements{}).perihelion;
        // Takes the shorter way round, so crossing 360° does not count as a turn back: from 350°
        // to 5° the difference of −345° becomes +15°. Each step must stay under half a turn for
        // this to hold.
        turned += std::remainder(now - previous, 360.0);
        previous = now;
    }
    return turned;
}

PerihelionOffset perihelionOffset(const OrbitalElements& orbit) {
    constexpr double deg = std::numbers::pi / 180;
    constexpr double anomalisticYear = 365.2596;
    const double e = orbit.eccentricity;
    // Starts farther off than any real offset, so the first day tried replaces it.
    PerihelionOffset best{SeasonDay::MarchEquinox, 1e9};
    for (SeasonDay d : {SeasonDay::MarchEquinox, SeasonDay::JuneSolstice, SeasonDay::SeptemberEquinox,
                        SeasonDay::DecemberSolstice}) {
        // True anomaly of the Earth when the Sun stands at this longitude, in −180°..180°.
        double v = std::remainder(solarLongitude(d) - orbit.perihelion - 180, 360.0) * deg;
        // From true to eccentric anomaly, then Kepler's equation for the mean one, which grows
        // evenly with time. With e = 0.0167 and the perihelion at 103°, the December solstice has
        // v = −13° and M near −12.6°, so the perihelion comes about 12.8 days later.
        const double eccentricAnomaly = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(v / 2));
        const double meanAnomaly = eccentricAnomaly - e * std::sin(eccentricAnomaly);
        // The perihelion (mean anomaly 0) comes −M/2π of a year after this day.
        const double days = -meanAnomaly / (2 * std::numbers::pi) * anomalisticYear;
        if (std::abs(days) < std::abs(best.days)) {
            best = {d, days};
        }
    }
    return best;
}

QString perihelionOffsetText(const OrbitalElements& orbit) {
    const PerihelionOffset o = perihelionOffset(orbit);
    // The size is rounded without its sign, which is read from o.days further down to choose
    // between "après" and "avant".
    const auto days = int(std::lround(std::abs(o.days)));
    const QString season = seasonName(o.season);
    const bool equinox = o.season == SeasonDay::MarchEquinox || o.season == SeasonDay::SeptemberEquinox;
    // Less than half a day either way rounds to 0, where neither "avant" nor "après" would make
    // sense.
    if (days == 0) {
        return (equinox ? QStringLiteral("le jour de l'") : QStringLiteral("le jour du ")) + season;
    }
    const QString article = equinox ? QStringLiteral("l'") : QStringLiteral("le ");
    return QStringLiteral("%1 jour%2 %3 %4%5")
        .arg(days)
        .arg(days > 1 ? QStringLiteral("s") : QString())
        .arg(o.days > 0 ? QStringLiteral("après") : QStringLiteral("avant"), article, season);
}

} // namespace variorbe::science
