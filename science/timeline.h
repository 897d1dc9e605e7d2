// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "icesheet.h"
#include "paleodata.h"

#include <optional>
#include <vector>

namespace variorbe::science {

// The four days the pupil can choose, by the Sun's true longitude: a calendar date
// drifts along the orbit over the ages, a solstice does not.
enum class SeasonDay { MarchEquinox, JuneSolstice, SeptemberEquinox, DecemberSolstice };
double solarLongitude(SeasonDay day);
QString seasonName(SeasonDay day); // "solstice de juin"
QString seasonSlug(SeasonDay day); // "solstice-juin", for file names

// The curves the panel can show, in their order from the top: the orbit, the insolation, the records,
// then the two models of the ice sheets driven by that insolation.
enum class Quantity {
    Eccentricity,
    Obliquity,
    Precession,
    Insolation,
    Temperature,
    Co2,
    SeaLevel,
    Benthic,
    ImbrieIce,
    GanopolskiIce
};
inline constexpr int kQuantityCount = 10;
// A model's ice, computed from the insolation of the chosen latitude and day.
inline bool isModel(Quantity q) {
    return q == Quantity::ImbrieIce || q == Quantity::GanopolskiIce;
}
// The value of `q` at `age` (years before J2000); nullopt where its record has none and for the
// models, whose value depends on their parameters (Timeline::valueAt).
std::optional<double> valueAt(const PaleoData& data, Quantity q, double age, int latitude, SeasonDay day);
// The record `q` is read from, null for the quantities of the orbit and the ice core and for a
// record that could not be read.
const DatedRecord* recordOf(const PaleoData& data, Quantity q);

// A quantity resampled every 1000 years over the part of a window where its record has
// values, linear between the record's own samples: the input of a periodogram.
struct Resampled {
    int newest = 0; // years before J2000
    int oldest = 0;
    std::vector<double> values; // from the newest date to the oldest
};
Resampled resample(const PaleoData& data, Quantity q, int newest, int oldest, int latitude, SeasonDay day);

// How far the perihelion falls from the nearest solstice or equinox, in days along the
// orbit by Kepler's equation (an anomalistic year of 365,2596 days): positive when the
// perihelion comes after it.
struct PerihelionOffset {
    SeasonDay season;
    double days;
};
PerihelionOffset perihelionOffset(const OrbitalElements& orbit);
// How far the perihelion turns from `fromAge` to `toAge`, in degrees, whole turns counted: followed
// row by row (1000 years, less than half a turn each).
double perihelionAdvance(const PaleoData& data, int fromAge, int toAge);
// "13 jours après le solstice de décembre"
QString perihelionOffsetText(const OrbitalElements& orbit);

// What the panel shows at one date.
struct Moment {
    int age; // years before today (J2000); negative in the future
    OrbitalElements orbit;
    double insolation; // W/m², at the chosen latitude and day
    std::optional<double> temperature;
    std::optional<double> co2;
    std::optional<double> seaLevel;
    std::optional<bool> interglacial;
    std::optional<double> benthic;
    std::optional<double> imbrieIce;
    std::optional<double> ganopolskiIce;

    // The value of `q` at this moment; nullopt where its record has none.
    std::optional<double> value(Quantity q) const;
};

// The state of the 700 000-year panel: the curves sampled every 1000 years, the
// chosen latitude and day, and the time cursor.
class Timeline {
  public:
    static constexpr int kOldest = 700000;  // left end of the time axis
    static constexpr int kNewest = -100000; // right end: 100 000 years ahead
    static constexpr int kStep = 1000;
    static constexpr int kPage = 10000;
    static constexpr int kGrid = 100000; // a faint line and an age on the axis

    explicit Timeline(const PaleoData& data);

    const PaleoData& data() const { return data_; }

    int cursor() const { return cursor_; }
    // Kept between the two ends of the axis.
    void setCursor(int age);
    void moveCursor(int years) { setCursor(cursor_ + years); }
    // A second cursor, to compare two dates; none at first.
    const std::optional<int>& cursorB() const { return cursorB_; }
    void setCursorB(int age);
    void clearCursorB() { cursorB_.reset(); }

    int latitude() const { return latitude_; }
    void setLatitude(int latitude); // -90..90
    SeasonDay day() const { return day_; }
    void setDay(SeasonDay day);

    // The two models of the ice sheets, run again when their parameters, the latitude or the day change.
    const ImbrieParameters& imbrie() const { return imbrie_; }
    void setImbrie(const ImbrieParameters& p);
    const GanopolskiParameters& ganopolski() const { return ganopolski_; }
    void setGanopolski(const GanopolskiParameters& p);
    const IceSheetRun& run(Quantity model) const;

    // The value of any quantity at `age`, the models' included; nullopt where there is none.
    std::optional<double> valueAt(Quantity q, double age) const;

    Moment moment(int age) const;
    Moment current() const { return moment(cursor_); }

    // One value per step from kOldest to kNewest.
    int sampleCount() const { return (kOldest - kNewest) / kStep + 1; }
    int ageOfSample(int i) const { return kOldest - i * kStep; }
    const std::vector<OrbitalElements>& orbits() const { return orbits_; }
    const std::vector<double>& insolation() const { return insolation_; }
    // The value of a quantity of the orbit or of the insolation at sample `i`; NaN for the records.
    double sampleOf(Quantity q, int i) const;

  private:
    void computeInsolation();
    void runModels();

    const PaleoData& data_;
    int cursor_ = 0;
    std::optional<int> cursorB_;
    int latitude_ = 65;
    SeasonDay day_ = SeasonDay::JuneSolstice;
    std::vector<OrbitalElements> orbits_;
    std::vector<double> insolation_;
    // The insolation every 1000 years from 800 000 years ago to today: the models' forcing.
    std::vector<double> forcing_;
    ImbrieParameters imbrie_;
    GanopolskiParameters ganopolski_;
    IceSheetRun imbrieRun_;
    IceSheetRun ganopolskiRun_;
};

// The same over the timeline, the models' values included.
Resampled resample(const Timeline& timeline, Quantity q, int newest, int oldest);

} // namespace variorbe::science
