// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvexport.h"

#include "frenchtext.h"
#include "insolation.h"

#include <cmath>

namespace variorbe::science {

namespace {

// Builds the whole CSV export in memory as UTF-8 bytes: a header line naming the chosen latitude
// and day, then a row for each Timeline step from age 0 back to the last age. Each row asks the
// lookups in PaleoData for its age and passes the numbers through one formatter, so rounding and
// the decimal comma stay uniform. Semicolons separate the columns because the comma is taken by
// the decimals. A companion function builds the matching file name from the same latitude and day.
constexpr int kLastAge = 800000;

QByteArray cell(double value, int decimals) {
    QByteArray text = QByteArray::number(value, 'f', decimals);
    // From here the text no longer parses as a number, so the zero test below formats the absolute
    // value afresh. With 6 decimals, -0.0000004 gives "-0,000000" and leaves as "0,000000".
    text.replace('.', ',');
    // -0,000000 would read as a value below zero.
    if (text.startsWith('-') && QByteArray::number(std::abs(value), 'f', decimals).toDouble() == 0) {
        text.remove(0, 1);
    }
    return text;
}

} // namespace

QByteArray exportCsv(const PaleoData& data, int latitude, SeasonDay day) {
    // The byte-order mark tells a spreadsheet the file is UTF-8: without it the accents come out wrong.
    QByteArray out = "\xEF\xBB\xBF" + QStringLiteral("âge (années);excentricité;obliquité (°);précession "
                                                     "climatique;insolation à %1, %2 (W/m²);température "
                                                     "EPICA (°C);CO₂ (ppmv);niveau de la mer (m)\n")
                                          .arg(latitudeText(latitude), seasonName(day))
                                          .toUtf8();
    const double lambda = solarLongitude(day);
    for (int age = 0; age <= kLastAge; age += Timeline::kStep) {
        const OrbitalElements o = orbitAtAge(data, age).value_or(OrbitalElements{});
        const std::optional<double> t = temperatureAtAge(data, age);
        const std::optional<double> co2 = co2AtAge(data, age);
        const std::optional<double> sea = seaLevelAtAge(data, age);
        // The values must keep the order of the eight header names. A record with no value at this
        // age gives an empty cell, not a zero, and its semicolon stays so that later columns do
        // not shift.
        out += QByteArray::number(age) + ';' + cell(o.eccentricity, 6) + ';' + cell(o.obliquity, 4) + ';' +
               cell(o.climaticPrecession(), 6) + ';' + cell(dailyInsolation(o, latitude, lambda), 2) + ';' +
               (t ? cell(*t, 2) : QByteArray()) + ';' + (co2 ? cell(*co2, 1) : QByteArray()) + ';' +
               (sea ? cell(*sea, 2) : QByteArray()) + '\n';
    }
    return out;
}

QString exportFileName(int latitude, SeasonDay day) {
    // The hemisphere letter replaces the sign: 65 gives "65N", -30 gives "30S" and the equator
    // plain "0".
    QString place = QString::number(std::abs(latitude));
    if (latitude > 0) {
        place += QLatin1Char('N');
    } else if (latitude < 0) {
        place += QLatin1Char('S');
    }
    return QStringLiteral("variorbe-700000-ans-%1-%2.csv").arg(place, seasonSlug(day));
}

} // namespace variorbe::science
