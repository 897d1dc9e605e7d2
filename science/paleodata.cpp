// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleodata.h"

namespace variorbe::science {

PaleoLoad loadPaleoData(const QString& folder) {
    PaleoLoad load;
    const QString orbitPath = folder + QLatin1Char('/') + QLatin1String(kOrbitFile);
    auto orbit = OrbitalSolution::fromTable(
        readTable(orbitPath, QStringLiteral("t_kyr,ecc,obliquity_deg,varpi_deg,e_sin_varpi")), load.error);
    if (!orbit) {
        return load;
    }
    const QString icePath = folder + QLatin1Char('/') + QLatin1String(kIceCoreFile);
    auto ice =
        IceCoreRecord::fromTable(readTable(icePath, QStringLiteral("age_ka,dD_permil,T_anom_C")), load.error);
    if (!ice) {
        return load;
    }
    load.data = PaleoData{std::move(*orbit), std::move(*ice)};
    return load;
}

const PaleoLoad& bundledPaleoData() {
    static const PaleoLoad load = loadPaleoData(QStringLiteral(":/data"));
    return load;
}

std::optional<OrbitalElements> orbitAtAge(const PaleoData& data, double age) {
    return data.orbit.at(-age);
}

std::optional<double> temperatureAtAge(const PaleoData& data, double age) {
    return data.iceCore.temperatureAt(age - kYearsFrom1950ToJ2000);
}

} // namespace variorbe::science
