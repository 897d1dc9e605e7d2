// SPDX-License-Identifier: GPL-3.0-or-later
#include "orbit.h"

#include <cmath>
#include <numbers>

namespace variorbe::science {

namespace {
// Holds the orbital table as evenly spaced rows, so a date leads to its row by arithmetic instead
// of a search. Loading checks the spacing and the range of each element and stops at the first bad
// row with its line number. A lookup then blends the two rows around the date, with the perihelion
// going through the angle function because it wraps at 360°. Dates run forward from the first row,
// in years from J2000.
constexpr double kStepYears = 1000;
constexpr double kDegree = std::numbers::pi / 180;
} // namespace

double OrbitalElements::sunAtPerihelion() const {
    return std::fmod(perihelion + 180, 360.0);
}

double OrbitalElements::climaticPrecession() const {
    return eccentricity * std::sin(perihelion * kDegree);
}

double interpolateAngle(double a, double b, double f) {
    double delta = std::fmod(b - a, 360.0);
    // Brings the difference into -180..180, the shorter way round. From 350 to 10 it is -340,
    // which becomes 20, so halfway gives 0 and not 180.
    if (delta > 180) {
        delta -= 360;
    } else if (delta < -180) {
        delta += 360;
    }
    double v = std::fmod(a + f * delta, 360.0);
    // fmod keeps the sign of its argument: from 10 to 350 at f = 0.75 the sum is -5, returned as
    // 355.
    return v < 0 ? v + 360 : v;
}

std::optional<OrbitalSolution> OrbitalSolution::fromTable(const DataTable& table, DataError& error) {
    if (!table.ok()) {
        error = table.error;
        return std::nullopt;
    }
    OrbitalSolution s;
    // A successful table has at least one row, so front() is valid once ok() has been tested.
    s.first_ = table.rows.front()[0] * 1000;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const auto& r = table.rows[i];
        auto fail = [&](const QString& reason) {
            error = {table.file, table.lines[i], reason};
            return std::nullopt;
        };
        // Compared with the first row rather than the previous one, so small gaps cannot add up.
        // The test is exact, and whole thousands of years are exact in a double.
        if (i > 0 && r[0] * 1000 != s.first_ + double(i) * kStepYears) {
            return fail(QStringLiteral("date %1 ka hors du pas de 1 ka").arg(r[0]));
        }
        if (!(r[1] >= 0 && r[1] < 1)) {
            return fail(QStringLiteral("excentricité %1 hors de 0 à 1").arg(r[1]));
        }
        if (!(r[2] > 0 && r[2] < 90)) {
            return fail(QStringLiteral("obliquité %1° hors de 0° à 90°").arg(r[2]));
        }
        if (!(r[3] >= 0 && r[3] <= 360)) {
            return fail(QStringLiteral("longitude du périhélie %1° hors de 0° à 360°").arg(r[3]));
        }
        // The fifth column is not stored; climaticPrecession() computes that product from the
        // elements.
        s.rows_.push_back({r[1], r[2], r[3]});
    }
    return s;
}

std::optional<OrbitalElements> OrbitalSolution::at(double yearsFromJ2000) const {
    const double pos = (yearsFromJ2000 - first_) / kStepYears;
    // Negated so that a NaN date also gives nullopt.
    if (!(pos >= 0 && pos <= double(rows_.size() - 1))) {
        return std::nullopt;
    }
    const auto i = std::size_t(pos);
    // The last row has no successor to blend with. Before it, a table starting at -800000 puts
    // year -799250 at position 0.75: row 0 and f = 0.75.
    if (i + 1 >= rows_.size()) {
        return rows_.back();
    }
    const double f = pos - double(i);
    const OrbitalElements& a = rows_[i];
    const OrbitalElements& b = rows_[i + 1];
    return OrbitalElements{a.eccentricity + f * (b.eccentricity - a.eccentricity),
                           a.obliquity + f * (b.obliquity - a.obliquity),
                           interpolateAngle(a.perihelion, b.perihelion, f)};
}

double OrbitalSolution::firstYear() const {
    return first_;
}

double OrbitalSolution::lastYear() const {
    return first_ + double(rows_.size() - 1) * kStepYears;
}

} // namespace variorbe::science
