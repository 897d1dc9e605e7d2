// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleodata.h"

namespace variorbe::science {

namespace {

// A record the panel can do without: its error is kept and the load goes on.
std::optional<DatedRecord> readRecord(PaleoLoad& load, const QString& folder, const char* file,
                                      const QString& header, int requiredColumns,
                                      const DatedRecord::Layout& layout) {
    // A local error, so that an optional record's failure goes to the `missing` list and leaves
    // load.error alone.
    DataError error;
    auto record = DatedRecord::fromTable(
        readTable(folder + QLatin1Char('/') + QLatin1String(file), header, requiredColumns), layout, error);
    if (!record) {
        load.missing.push_back(error);
    }
    return record;
}

} // namespace

PaleoLoad loadPaleoData(const QString& folder) {
    PaleoLoad load;
    const QString orbitPath = folder + QLatin1Char('/') + QLatin1String(kOrbitFile);
    auto orbit = OrbitalSolution::fromTable(
        readTable(orbitPath, QStringLiteral("t_kyr,ecc,obliquity_deg,varpi_deg,e_sin_varpi")), load.error);
    // The orbit and the ice core are indispensable: without either, the load returns with its
    // error set and load.data never assigned. The orbit comes first, so if both files are bad only
    // its error is reported.
    if (!orbit) {
        return load;
    }
    const QString icePath = folder + QLatin1Char('/') + QLatin1String(kIceCoreFile);
    auto ice =
        IceCoreRecord::fromTable(readTable(icePath, QStringLiteral("age_ka,dD_permil,T_anom_C")), load.error);
    if (!ice) {
        return load;
    }
    auto co2 = readRecord(load, folder, kCo2File, QStringLiteral("age_yr,co2_ppmv"), -1,
                          {0, 1, 1, 100, 1000, "CO₂ (ppmv)"});
    // The short stack covers only 0-430 ka: its cells are empty beyond.
    auto sea = readRecord(load, folder, kSeaLevelFile,
                          QStringLiteral("age_ka,long_m,long_lo_m,long_up_m,short_m,short_lo_m,short_up_m"),
                          4, {0, 1000, 1, -300, 100, "niveau de la mer (m)"});
    // Ages in ka, 1 kyr apart to 600 ka and 2 kyr beyond.
    auto benthic = readRecord(load, folder, kBenthicFile, QStringLiteral("age_ka,d18O_permil,stderr_permil"),
                              -1, {0, 1000, 1, 2, 6, "δ¹⁸O benthique (‰)"});
    // Reached only when both required records exist, so the dereferences hold. The other three are
    // passed on even when absent, and the lookups below test for that.
    load.data =
        PaleoData{std::move(*orbit), std::move(*ice), std::move(co2), std::move(sea), std::move(benthic)};
    return load;
}

const PaleoLoad& bundledPaleoData() {
    // Loaded at the first call and kept until the program ends, so the reference stays valid. A
    // failed load is kept as well, not tried again.
    static const PaleoLoad load = loadPaleoData(QStringLiteral(":/data"));
    return load;
}

std::optional<OrbitalElements> orbitAtAge(const PaleoData& data, double age) {
    // Ages count backwards from today while the orbital table is negative in the past, hence the
    // sign.
    return data.orbit.at(-age);
}

std::optional<double> temperatureAtAge(const PaleoData& data, double age) {
    // The core counts from 1950, so the same moment has a smaller age there. An age near 0 can
    // fall before the first sample and then has no value.
    return data.iceCore.temperatureAt(age - kYearsFrom1950ToJ2000);
}

std::optional<bool> interglacialAtAge(const PaleoData& data, double age) {
    const std::optional<double> d = data.iceCore.smoothedDeuteriumAt(age - kYearsFrom1950ToJ2000);
    // No value means the record does not reach this age, which is different from false, a glacial
    // age.
    if (!d) {
        return std::nullopt;
    }
    return isInterglacial(*d);
}

std::optional<double> co2AtAge(const PaleoData& data, double age) {
    // A record that failed to load and an age outside a loaded one look the same to the caller:
    // nullopt.
    if (!data.co2) {
        return std::nullopt;
    }
    return data.co2->at(age - kYearsFrom1950ToJ2000);
}

std::optional<double> seaLevelAtAge(const PaleoData& data, double age) {
    // The lower limit applies to the age before today, ahead of the shift to the 1950 scale.
    if (!data.seaLevel || age < kSeaLevelFrom) {
        return std::nullopt;
    }
    return data.seaLevel->at(age - kYearsFrom1950ToJ2000);
}

std::optional<double> benthicAtAge(const PaleoData& data, double age) {
    if (!data.benthic) {
        return std::nullopt;
    }
    return data.benthic->at(age - kYearsFrom1950ToJ2000);
}

} // namespace variorbe::science
