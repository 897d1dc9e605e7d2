// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datatable.h"

#include <optional>
#include <vector>

namespace variorbe::science {

// The Earth's orbit and axis at one date.
struct OrbitalElements {
    double eccentricity = 0;
    double obliquity = 0;  // degrees
    double perihelion = 0; // longitude of perihelion ϖ, degrees from the moving vernal equinox, heliocentric
    // e·sin ϖ: positive when the northern summer falls near aphelion.
    double climaticPrecession() const;
    // The Sun's true longitude at perihelion, 0..360°, counted like the days of the year from the
    // March equinox: ϖ + 180° (282,9° today, early January).
    double sunAtPerihelion() const;
};

// An orbital solution tabulated at a regular step (La2004: one row per 1000 years).
// Time is counted in years from J2000, negative in the past.
class OrbitalSolution {
  public:
    // Reads the table "t_kyr,ecc,obliquity_deg,varpi_deg,e_sin_varpi"; rows must follow each
    // other at 1000 years, with 0 <= e < 1, 0 < ε < 90 and 0 <= ϖ <= 360.
    static std::optional<OrbitalSolution> fromTable(const DataTable& table, DataError& error);

    // Between rows e and ε are linear, ϖ turns along the shorter arc; nullopt outside the table.
    std::optional<OrbitalElements> at(double yearsFromJ2000) const;
    double firstYear() const;
    double lastYear() const;

  private:
    double first_ = 0; // years from J2000 of the first row
    std::vector<OrbitalElements> rows_;
};

// The longitude of perihelion a fraction `f` (0..1) of the way from `a` to `b`, in 0..360,
// turning the shorter way round.
double interpolateAngle(double a, double b, double f);

} // namespace variorbe::science
