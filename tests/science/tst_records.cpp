// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wholefile.h"
#include "science/paleodata.h"
#include "science/periodogram.h"
#include "science/timeline.h"
#include "support/paleofiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace variorbe::science;
using variorbe::testing::bundled;
using variorbe::testing::resource;
using variorbe::testing::writeFile;

namespace {

// The main peaks of a quantity over 0-800 ka, as the panel analyses it.
Spectrum spectrumOf(Quantity q) {
    const Resampled r = resample(bundled(), q, 0, 800000, 65, SeasonDay::JuneSolstice);
    return periodogram(r.values, 10, 500);
}

bool hasPeakNear(const Spectrum& s, double low, double high) {
    return std::any_of(s.peaks.begin(), s.peaks.end(),
                       [&](const SpectralPeak& p) { return p.period >= low && p.period <= high; });
}

QString peaksText(const Spectrum& s) {
    QStringList parts;
    for (const SpectralPeak& p : s.peaks) {
        parts << QStringLiteral("%1 kyr (%2)").arg(p.period, 0, 'f', 1).arg(p.power, 0, 'f', 2);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT

  private slots:
    void co2OfTheIceCores();
    void seaLevelFromFiveThousandYears();
    void interglacialsByTheCoresMeasure_data();
    void interglacialsByTheCoresMeasure();
    void orbitalPeriodsOfLa2004_data();
    void orbitalPeriodsOfLa2004();
    void onlyTrueCyclesArePeaks_data();
    void onlyTrueCyclesArePeaks();
    void periodogramOfASine();
    void periodWrittenToTheWindowsResolution_data();
    void periodWrittenToTheWindowsResolution();
    void resampleKeepsToTheRecord();
    void perihelionTurnsCounted();
    void perihelionAfterTheNearestSolstice_data();
    void perihelionAfterTheNearestSolstice();
    void brokenRecordLeavesTheRest_data();
    void brokenRecordLeavesTheRest();
};

void RecordsTest::co2OfTheIceCores() {
    QVERIFY(resource(kCo2File).startsWith("# Antarctic ice-core CO2 composite, 0-800 ka: Luthi"));
    const PaleoData& d = bundled();
    QVERIFY(d.co2.has_value());
    // Last glacial maximum (Monnin et al. 2001: about 189 ppmv).
    const std::optional<double> lgm = co2AtAge(d, 20000);
    QVERIFY(lgm && *lgm > 185 && *lgm < 195);
    const auto& s = d.co2->samples();
    const auto [low, high] = std::minmax_element(
        s.begin(), s.end(),
        [](const DatedRecord::Sample& a, const DatedRecord::Sample& b) { return a.value < b.value; });
    QCOMPARE(high->value, 298.6);
    QVERIFY(std::abs(high->age - 333000) < 1000);
    QCOMPARE(low->value, 171.6);
    QVERIFY(std::abs(low->age - 668000) < 1000);
    // Ice-core ages count from 1950, panel ages from J2000: the youngest gas (137 years before
    // 1950) is 187 years before J2000.
    QVERIFY(!co2AtAge(d, 186).has_value());
    QCOMPARE(*co2AtAge(d, 187), 280.4);
    // The composite holds two measurements at 409 383 years: averaged into one sample.
    QCOMPARE(*d.co2->at(409383), (275.2 + 274.2) / 2);
}

void RecordsTest::seaLevelFromFiveThousandYears() {
    QVERIFY(resource(kSeaLevelFile).startsWith("# Late Pleistocene sea level stack: Spratt"));
    const PaleoData& d = bundled();
    QVERIFY(d.seaLevel.has_value());
    // The stack is 0 m at 5 ka and rises above it after, an artefact: nothing is shown younger.
    QVERIFY(!seaLevelAtAge(d, 2000).has_value());
    QVERIFY(std::abs(*seaLevelAtAge(d, 5050)) < 1e-9);
    // Last glacial maximum: about 120 m below today.
    const double lgm = *seaLevelAtAge(d, 21050);
    QVERIFY(lgm < -110 && lgm > -135);
    QVERIFY(seaLevelAtAge(d, 798050).has_value());
    QVERIFY(!seaLevelAtAge(d, 799000).has_value());
}

void RecordsTest::interglacialsByTheCoresMeasure_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("interglacial");
    // Ages before J2000. A single date: its class; a window: whether any of it is interglacial.
    // Expected from the core's δD averaged over 3 000 years, computed apart from the program.
    QTest::newRow("Holocene, 5 ka") << 5000 << 5000 << true;
    QTest::newRow("Holocene, 11 ka") << 11000 << 11000 << true;
    QTest::newRow("before the Holocene, 13 ka") << 13000 << 13000 << false;
    // Single warm samples in a glacial: not an interglacial.
    QTest::newRow("noisy sample, 14.9 ka") << 14900 << 14900 << false;
    QTest::newRow("noisy sample, 82.6 ka") << 82600 << 82600 << false;
    QTest::newRow("MIS 5e, 125 ka") << 125000 << 125000 << true;
    QTest::newRow("last glacial maximum, 20 ka") << 20000 << 20000 << false;
    QTest::newRow("penultimate glacial, 140 ka") << 140000 << 140000 << false;
    QTest::newRow("MIS 7") << 235000 << 250000 << true;
    QTest::newRow("MIS 9") << 320000 << 340000 << true;
    QTest::newRow("MIS 11") << 395000 << 425000 << true;
    // Cool interglacials whose δD passes the threshold only in a sample or two.
    QTest::newRow("MIS 13") << 475000 << 535000 << false;
    QTest::newRow("MIS 15") << 560000 << 625000 << true;
    QTest::newRow("MIS 17") << 680000 << 715000 << false;
    QTest::newRow("MIS 19") << 775000 << 795000 << true;
    QTest::newRow("MIS 12 glacial") << 430000 << 470000 << false;
    QTest::newRow("MIS 16 glacial") << 630000 << 680000 << false;
}

void RecordsTest::interglacialsByTheCoresMeasure() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, interglacial);
    const PaleoData& d = bundled();
    bool any = false;
    for (int age = from; age <= to; age += 100) {
        const std::optional<bool> here = interglacialAtAge(d, age);
        QVERIFY(here.has_value());
        any = any || *here;
    }
    QCOMPARE(any, interglacial);
}

void RecordsTest::orbitalPeriodsOfLa2004_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QList<double>>("periods"); // lower, upper bound pairs
    // Published periods of La2004 over 0-800 ka: ε 41 kyr; e·sin ϖ 23.7, 22.4 and 19.0 kyr;
    // e 405 kyr and the pair near 95 and 124 kyr.
    QTest::newRow("obliquity") << int(Quantity::Obliquity) << QList<double>{40, 42};
    QTest::newRow("precession") << int(Quantity::Precession)
                                << QList<double>{23.3, 24.1, 22.0, 22.8, 18.7, 19.3};
    QTest::newRow("eccentricity") << int(Quantity::Eccentricity)
                                  << QList<double>{370, 440, 90, 100, 118, 130};
}

void RecordsTest::orbitalPeriodsOfLa2004() {
    QFETCH(int, quantity);
    QFETCH(QList<double>, periods);
    const Spectrum s = spectrumOf(Quantity(quantity));
    for (qsizetype i = 0; i < periods.size(); i += 2) {
        QVERIFY2(hasPeakNear(s, periods[i], periods[i + 1]), qPrintable(QStringLiteral("%1-%2 kyr absent: %3")
                                                                            .arg(periods[i])
                                                                            .arg(periods[i + 1])
                                                                            .arg(peaksText(s))));
    }
    // The strongest peak is one of the published periods.
    bool strongestPublished = false;
    for (qsizetype i = 0; i < periods.size(); i += 2) {
        const double p = s.peaks.front().period;
        strongestPublished = strongestPublished || (p >= periods[i] && p <= periods[i + 1]);
    }
    QVERIFY2(strongestPublished, qPrintable(peaksText(s)));
}

void RecordsTest::onlyTrueCyclesArePeaks_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("newest");
    QTest::addColumn<int>("oldest");
    QTest::addColumn<QList<double>>("peaks"); // period (kyr), relative power; strongest first
    // From an independent computation (numpy): the values resampled every 1000 years by linear
    // interpolation on the files' own ages (ice-core and stack ages + 50 years to J2000; the
    // insolation by the daily-mean formula from La2004's e, ε, ϖ), mean and least-squares line
    // removed, times np.hanning, |FFT|² zero-padded to 2²³ points between 10 and 500 kyr,
    // relative to the highest; a peak is a local maximum reaching 0.1 and the highest within 1/N
    // in frequency on each side. Nothing else is a peak: the side lobes that the untapered
    // spectrum labelled (temperature 216, 150, 119, 72 kyr; eccentricity 183 kyr; insolation
    // over 300-700 ka 25.9 kyr) are not.
    QTest::newRow("EPICA temperature, 0-800 ka")
        << int(Quantity::Temperature) << 0 << 800000 << QList<double>{94.53, 1, 40.71, 0.359, 169.69, 0.102};
    QTest::newRow("sea level, 5-798 ka")
        << int(Quantity::SeaLevel) << 0 << 800000 << QList<double>{95.49, 1, 40.87, 0.194, 169.95, 0.110};
    QTest::newRow("65° N June insolation, 300-700 ka") << int(Quantity::Insolation) << 300000 << 700000
                                                       << QList<double>{23.23, 1, 18.98, 0.682, 40.86, 0.512};
    QTest::newRow("65° N June insolation, 0-800 ka")
        << int(Quantity::Insolation) << 0 << 800000
        << QList<double>{23.75, 1, 22.33, 0.889, 40.66, 0.558, 18.98, 0.534};
    QTest::newRow("eccentricity, 0-800 ka") << int(Quantity::Eccentricity) << 0 << 800000
                                            << QList<double>{420.95, 1, 93.76, 0.489, 128.35, 0.347};
    QTest::newRow("climatic precession, 0-800 ka")
        << int(Quantity::Precession) << 0 << 800000 << QList<double>{23.75, 1, 22.33, 0.889, 18.98, 0.534};
    QTest::newRow("obliquity, 100-400 ka")
        << int(Quantity::Obliquity) << 100000 << 400000 << QList<double>{40.63, 1};
}

void RecordsTest::onlyTrueCyclesArePeaks() {
    QFETCH(int, quantity);
    QFETCH(int, newest);
    QFETCH(int, oldest);
    QFETCH(QList<double>, peaks);
    const Resampled r = resample(bundled(), Quantity(quantity), newest, oldest, 65, SeasonDay::JuneSolstice);
    const Spectrum s = periodogram(r.values, 10, std::min(500.0, double(r.values.size())));
    QCOMPARE(s.length, double(r.values.size()));
    QVERIFY2(s.peaks.size() * 2 == std::size_t(peaks.size()), qPrintable(peaksText(s)));
    for (std::size_t i = 0; i < s.peaks.size(); ++i) {
        const double period = peaks[qsizetype(2 * i)];
        const double power = peaks[qsizetype(2 * i + 1)];
        QVERIFY2(std::abs(s.peaks[i].period - period) < 0.002 * period, qPrintable(peaksText(s)));
        QVERIFY2(std::abs(s.peaks[i].power - power) < 0.005, qPrintable(peaksText(s)));
    }
}

void RecordsTest::periodogramOfASine() {
    // 60 kyr and 25 kyr sines on a trend: the trend is taken away, both periods found,
    // the stronger first, nothing else called a main peak.
    std::vector<double> v;
    for (int i = 0; i < 600; ++i) {
        v.push_back(0.01 * i + 2 * std::sin(2 * M_PI * i / 60.0) + std::sin(2 * M_PI * i / 25.0 + 1));
    }
    const Spectrum s = periodogram(v, 10, 500);
    QCOMPARE(s.peaks.size(), std::size_t(2));
    QVERIFY(std::abs(s.peaks[0].period - 60) < 0.3);
    QVERIFY(std::abs(s.peaks[1].period - 25) < 0.1);
    QVERIFY(std::abs(s.peaks[1].power - 0.25) < 0.03);
    QVERIFY(s.periods.front() > s.periods.back());
    QCOMPARE(s.periods.front(), 500.0);
    QVERIFY(std::abs(s.periods.back() - 10) < 1e-9);
    // Nothing to analyse: too short, a straight line, or a constant whose mean is not quite
    // itself in floating point (forty times 0.1, summed, over forty exceeds 0.1 by 4e-17).
    QVERIFY(periodogram({1, 2}, 10, 500).periods.empty());
    std::vector<double> line;
    for (int i = 0; i < 41; ++i) {
        line.push_back(3 + 0.7 * i);
    }
    QVERIFY(periodogram(line, 10, 41).periods.empty());
    QVERIFY(periodogram(std::vector<double>(40, 0.1), 10, 40).periods.empty());
}

void RecordsTest::periodWrittenToTheWindowsResolution_data() {
    QTest::addColumn<double>("period");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("step");
    // Half the resolution width, P²/2W: 94.5²/1600 = 5.6, 169.7²/1600 = 18.0, 420.9²/1602 = 110.6,
    // 23.2²/802 = 0.67, 40²/1600 = 1 exactly, 12²/20 = 7.2.
    QTest::newRow("94.5 kyr over 800 kyr: to the unit") << 94.5 << 800.0 << 1.0;
    QTest::newRow("169.7 kyr over 800 kyr: to ten") << 169.7 << 800.0 << 10.0;
    QTest::newRow("420.9 kyr over 801 kyr: to a hundred") << 420.9 << 801.0 << 100.0;
    QTest::newRow("23.2 kyr over 401 kyr: to a tenth") << 23.2 << 401.0 << 0.1;
    QTest::newRow("40 kyr over 800 kyr, half-width 1: to the unit") << 40.0 << 800.0 << 1.0;
    QTest::newRow("12 kyr over 10 kyr: to the unit") << 12.0 << 10.0 << 1.0;
}

void RecordsTest::periodWrittenToTheWindowsResolution() {
    QFETCH(double, period);
    QFETCH(double, length);
    QFETCH(double, step);
    QCOMPARE(periodStep(period, length), step);
}

void RecordsTest::resampleKeepsToTheRecord() {
    const PaleoData& d = bundled();
    // Sea level: the window is cut to where the record has values, 1 kyr apart.
    Resampled r = resample(d, Quantity::SeaLevel, 0, 800000, 65, SeasonDay::JuneSolstice);
    QCOMPARE(r.newest, 5000);
    QCOMPARE(r.oldest, 798000);
    QCOMPARE(r.values.size(), std::size_t(794));
    QCOMPARE(r.values[15], *seaLevelAtAge(d, 20000));
    // Cursors given in either order.
    r = resample(d, Quantity::Co2, 115000, 20000, 65, SeasonDay::JuneSolstice);
    QCOMPARE(r.newest, 20000);
    QCOMPARE(r.oldest, 115000);
    QCOMPARE(r.values.front(), *co2AtAge(d, 20000));
    // Insolation follows the latitude and day asked for.
    r = resample(d, Quantity::Insolation, 115000, 115000, 65, SeasonDay::JuneSolstice);
    QVERIFY(std::abs(r.values.at(0) - 440.06) < 0.5);
}

// La2004's ϖ followed row by row (an independent sum over its file): from 115 ka to 20 ka, four turns and
// 22,57°, where the two values alone differ by 22,57°; from today to 20 ka, −331,23°.
void RecordsTest::perihelionTurnsCounted() {
    QVERIFY(std::abs(perihelionAdvance(bundled(), 115000, 20000) - 1462.57) < 0.01);
    QVERIFY(std::abs(perihelionAdvance(bundled(), 20000, 115000) + 1462.57) < 0.01);
    QVERIFY(std::abs(perihelionAdvance(bundled(), 0, 20000) + 331.23) < 0.01);
    QCOMPARE(perihelionAdvance(bundled(), 40000, 40000), 0.0);
    // Today the Sun stands at λ = 282,9° at perihelion, early January (ϖ = 102,918° in La2004).
    QVERIFY(std::abs(orbitAtAge(bundled(), 0)->sunAtPerihelion() - 282.918) < 0.001);
}

void RecordsTest::perihelionAfterTheNearestSolstice_data() {
    QTest::addColumn<double>("varpi");
    QTest::addColumn<int>("season");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // Today (La2004, J2000): perihelion about 3 January, 13 days after the December solstice.
    QTest::newRow("today") << 102.918 << int(SeasonDay::DecemberSolstice) << 12.0 << 14.0;
    // Perihelion at the June solstice (Sun at 90°, ϖ = 270°).
    QTest::newRow("at June solstice") << 270.0 << int(SeasonDay::JuneSolstice) << -0.01 << 0.01;
    // Sun's longitude at perihelion 80°: 10° before the June solstice, near perihelion where
    // the Earth runs fastest, so under 10 days.
    QTest::newRow("before June solstice") << 260.0 << int(SeasonDay::JuneSolstice) << -10.0 << -9.0;
}

void RecordsTest::perihelionAfterTheNearestSolstice() {
    QFETCH(double, varpi);
    QFETCH(int, season);
    QFETCH(double, low);
    QFETCH(double, high);
    const OrbitalElements today = *orbitAtAge(bundled(), 0);
    const PerihelionOffset o = perihelionOffset({today.eccentricity, today.obliquity, varpi});
    QCOMPARE(int(o.season), season);
    QVERIFY2(o.days >= low && o.days <= high, qPrintable(QString::number(o.days)));
    if (varpi == 102.918) {
        QCOMPARE(perihelionOffsetText(today), QStringLiteral("13 jours après le solstice de décembre"));
    }
}

void RecordsTest::brokenRecordLeavesTheRest_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("CO₂ ages going back")
        << kCo2File << QByteArray("# c\nage_yr,co2_ppmv\n137,280.4\n100,281\n")
        << "Données illisibles dans le fichier « edc_co2_composite_0-800ka.csv », ligne 4 : âge 100 non "
           "croissant.";
    QTest::newRow("CO₂ decimal comma")
        << kCo2File << QByteArray("# c\nage_yr,co2_ppmv\n137,280,4\n")
        << "Données illisibles dans le fichier « edc_co2_composite_0-800ka.csv », ligne 3 : 2 valeurs "
           "attendues, 3 trouvées.";
    QTest::newRow("CO₂ in percent") << kCo2File << QByteArray("# c\nage_yr,co2_ppmv\n137,0.028\n")
                                    << "ligne 3 : CO₂ (ppmv) 0.028 hors de 100 à 1000.";
    QTest::newRow("sea level absent") << kSeaLevelFile << QByteArray()
                                      << "Données illisibles dans le fichier « sea_level_stack_0-800ka.csv » "
                                         ": fichier absent.";
    QTest::newRow("sea level empty where required")
        << kSeaLevelFile
        << QByteArray("# c\nage_ka,long_m,long_lo_m,long_up_m,short_m,short_lo_m,short_up_m\n0,,1,2,,,\n")
        << "sea_level_stack_0-800ka.csv », ligne 3 : nombre illisible «  »";
}

void RecordsTest::brokenRecordLeavesTheRest() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    for (const char* name : {kOrbitFile, kIceCoreFile, kCo2File, kSeaLevelFile, kBenthicFile}) {
        if (file != QLatin1String(name)) {
            writeFile(dir.filePath(QLatin1String(name)), resource(name));
        } else if (!content.isEmpty()) {
            writeFile(dir.filePath(file), content);
        }
    }
    const PaleoLoad load = loadPaleoData(dir.path());
    QVERIFY(load.data.has_value());
    QCOMPARE(load.missing.size(), std::size_t(1));
    QCOMPARE(load.missing[0].file, file);
    QVERIFY2(load.missing[0].message().contains(message), qPrintable(load.missing[0].message()));
    const bool co2Broken = file == QLatin1String(kCo2File);
    QCOMPARE(load.data->co2.has_value(), !co2Broken);
    QCOMPARE(load.data->seaLevel.has_value(), co2Broken);
}

QTEST_GUILESS_MAIN(RecordsTest)
#include "tst_records.moc"
