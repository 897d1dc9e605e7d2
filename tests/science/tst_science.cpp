// SPDX-License-Identifier: GPL-3.0-or-later
#include "science/insolation.h"
#include "science/paleodata.h"

#include <QFile>
#include <QTest>

#include <cmath>

using namespace variorbe::science;

namespace {

// One row of the reference table, by id.
struct Reference {
    // Thousands of years, negative in the past: extremesOfTheLast700000Years() flips the sign to
    // get an age in years.
    double tKyr = 0;
    double latitude = 0;
    double s0 = 0;
    // The value cell cut at its semicolons. The parts stay text because printedHalfUnit() needs to
    // count the digits as printed.
    QStringList values;
};

// Splits at commas outside quotes. A quote only toggles the state and is dropped, so a,"b,c" gives
// the two cells a and b,c. A doubled quote toggles twice and leaves nothing in the cell.
QStringList splitCsvLine(const QString& line) {
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell has no comma after it, so it is added here. An empty line therefore gives one
    // empty cell, which reference() passes over by its size check.
    cells << cell;
    return cells;
}

// Reads the table again on every call and returns the first row with this id. A missing file or
// row ends the whole test program through qFatal(), which does not return, so callers need no
// check.
Reference reference(const QString& id) {
    QFile file(QStringLiteral(REFERENCE_VALUES));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("reference table missing");
    }
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QStringList cells = splitCsvLine(QString::fromUtf8(raw));
        if (cells.size() >= 9 && cells[0] == id) {
            // id,kind,solution_or_params,t_kyr,latitude_deg,day_spec,S0_Wm2,quantity,value,...
            return {cells[3].toDouble(), cells[4].toDouble(), cells[6].toDouble(),
                    cells[8].split(QLatin1Char(';'))};
        }
    }
    qFatal("reference row missing");
}

// Loads through bundledPaleoData() and stops the program when there is no data, so the tests can
// use the reference without checking it.
const PaleoData& la2004() {
    const PaleoLoad& load = bundledPaleoData();
    if (!load.data) {
        qFatal("bundled data does not load");
    }
    return *load.data;
}

// The printed number, e.g. "0.0167024" or " 23.439291".
double printed(const QString& text) {
    // Takes what stands before the first space after trimming, so "0.04995 @216 ka " gives
    // 0.04995. Text that does not start with a number gives 0.
    return text.trimmed().section(QLatin1Char(' '), 0, 0).toDouble();
}

// Half a unit of the last printed digit.
double printedHalfUnit(const QString& text) {
    const QString t = text.trimmed().section(QLatin1Char(' '), 0, 0);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // Counts the characters after the point: "0.0167024" has 9 characters with the point at index
    // 1, hence 7 decimals and a half unit of 0.00000005. Trailing zeros count as printed digits.
    // Without a point the last digit is the unit, hence 0.5.
    return point < 0 ? 0.5 : 0.5 * std::pow(10.0, -double(t.size() - point - 1));
}

} // namespace

// Qt Test runs the private slots in order. A slot with a twin ending in _data runs once for each
// row that the twin adds, and QFETCH finds the columns by name and exact type.
class ScienceTest : public QObject {
    Q_OBJECT

  private slots:
    void insolationMatchesReferences_data();
    void insolationMatchesReferences();
    void presentOrbitIsTheTableFirstRow();
    void extremesOfTheLast700000Years();
    void perihelionTurnsTheShorterWay_data();
    void perihelionTurnsTheShorterWay();
    void interpolationAcrossAFullTurnInTheSolution();
    void polarNightAndPolarDay_data();
    void polarNightAndPolarDay();
    void iceCoreTemperature();
};

void ScienceTest::insolationMatchesReferences_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<double>("solarLongitude");
    // The published table's own orbit (e, ϖ, ε) when it gives it; otherwise La2004 at the row's date.
    QTest::addColumn<bool>("ownOrbit");
    // Negative in the past, and not used when ownOrbit is true.
    QTest::addColumn<double>("yearsFromJ2000");
    // Relative, or absolute in W/m² when negative.
    QTest::addColumn<double>("tolerance");

    // Berger & Loutre (1991) count from 1950: a row at t is 50 years further from J2000.
    // The published orbit is itself rounded: its source reproduces the whole table to 0.013 W/m².
    QTest::newRow("R4 65N mid-July, published orbit") << "R4" << 120.0 << true << 0.0 << -0.013;
    QTest::newRow("R10 65S mid-January, published orbit") << "R10" << 300.0 << true << 0.0 << -0.013;
    // 230 ka before 1950 is -230000 - 50 = -230050 years from J2000.
    QTest::newRow("R8 230 ka 65N mid-July") << "R8" << 120.0 << false << -230050.0 << 0.001;
    QTest::newRow("R5 11 ka 65N mid-July") << "R5" << 120.0 << false << -11050.0 << 0.001;
    QTest::newRow("R6 115 ka 65N mid-July") << "R6" << 120.0 << false << -115050.0 << 0.001;
    QTest::newRow("R7 127 ka 65N mid-July") << "R7" << 120.0 << false << -127050.0 << 0.001;
    QTest::newRow("R9 218 ka 65N mid-July") << "R9" << 120.0 << false << -218050.0 << 0.001;
    // From here on the dates carry no 50-year shift: they are counted straight from J2000, so 11
    // ka is -11000.
    QTest::newRow("R13 today 65N June solstice") << "R13" << 90.0 << false << 0.0 << 0.001;
    QTest::newRow("R14 11 ka 65N June solstice") << "R14" << 90.0 << false << -11000.0 << 0.001;
    QTest::newRow("R15 115 ka 65N June solstice") << "R15" << 90.0 << false << -115000.0 << 0.001;
    QTest::newRow("R16 127 ka 65N June solstice") << "R16" << 90.0 << false << -127000.0 << 0.001;
}

void ScienceTest::insolationMatchesReferences() {
    QFETCH(QString, id);
    QFETCH(double, solarLongitude);
    QFETCH(bool, ownOrbit);
    QFETCH(double, yearsFromJ2000);
    QFETCH(double, tolerance);

    // Latitude, S0 and the expected value come from the table, but the date comes from the data
    // row; ref.tKyr is not used here.
    const Reference ref = reference(id);
    // The parameters Berger & Loutre print for today.
    const OrbitalElements orbit =
        ownOrbit ? OrbitalElements{0.017236, 23.446, 101.37} : la2004().orbit.at(yearsFromJ2000).value();
    // The row's own S0 is passed instead of the default, because insolation is compared in
    // absolute W/m² and scales with that constant.
    const double q = dailyInsolation(orbit, ref.latitude, solarLongitude, ref.s0);
    const double expected = printed(ref.values.front());
    // -0.013 allows 0.013 W/m² whatever the value, while 0.001 allows 0.5 W/m² on an expected 500.
    const double allowed = tolerance < 0 ? -tolerance : tolerance * expected;
    QVERIFY2(std::abs(q - expected) <= allowed, qPrintable(QStringLiteral("%1: got %2, expected %3 ± %4")
                                                               .arg(id)
                                                               .arg(q, 0, 'f', 3)
                                                               .arg(expected)
                                                               .arg(allowed)));
}

void ScienceTest::presentOrbitIsTheTableFirstRow() {
    const Reference ref = reference(QStringLiteral("R12"));
    const OrbitalElements now = la2004().orbit.at(0).value();
    // The row holds e, ε and ϖ in this order. The tolerance follows from the digits printed for
    // each, so a value passes when it would round to the printed one, give or take the exact half.
    QVERIFY(std::abs(now.eccentricity - printed(ref.values[0])) <= printedHalfUnit(ref.values[0]));
    QVERIFY(std::abs(now.obliquity - printed(ref.values[1])) <= printedHalfUnit(ref.values[1]));
    QVERIFY(std::abs(now.perihelion - printed(ref.values[2])) <= printedHalfUnit(ref.values[2]));
    // 65°N at the June solstice today, the figure of the data's notes.
    QCOMPARE(std::round(dailyInsolation(now, 65, 90) * 10) / 10, 477.9);
}

void ScienceTest::extremesOfTheLast700000Years() {
    // Maximum and minimum of 65°N June-solstice insolation, e and ε on the 1000-year grid.
    struct Extreme {
        double value = 0;
        int age = 0;
    };
    // The starting values lie beyond anything the loop can produce, so age 0 replaces all six.
    Extreme qMax{-1e9}, qMin{1e9}, eMax{-1e9}, eMin{1e9}, oMax{-1e9}, oMin{1e9};
    auto keep = [](Extreme& x, double v, int age, bool larger) {
        // The comparison is strict: on a tie the first age met stays, which is the most recent one
        // because the loop goes back in time.
        if (larger ? v > x.value : v < x.value) {
            x = {v, age};
        }
    };
    // Both ends are included, which makes 701 ages.
    for (int age = 0; age <= 700000; age += 1000) {
        const OrbitalElements o = orbitAtAge(la2004(), age).value();
        const double q = dailyInsolation(o, 65, 90);
        keep(qMax, q, age, true);
        keep(qMin, q, age, false);
        keep(eMax, o.eccentricity, age, true);
        keep(eMin, o.eccentricity, age, false);
        keep(oMax, o.obliquity, age, true);
        keep(oMin, o.obliquity, age, false);
    }
    auto near = [](const Extreme& x, double value, int age, double tolerance) {
        // The age may be off by one grid step, since the published extreme need not fall on the
        // same 1000-year point.
        return std::abs(x.value - value) <= tolerance && std::abs(x.age - age) <= 1000;
    };
    const Reference r17 = reference(QStringLiteral("R17"));
    const Reference r18 = reference(QStringLiteral("R18"));
    QVERIFY(near(qMax, printed(r17.values[0]), int(-r17.tKyr * 1000), 0.001 * printed(r17.values[0])));
    QVERIFY(near(qMin, printed(r18.values[0]), int(-r18.tKyr * 1000), 0.001 * printed(r18.values[0])));
    // "0.04995 @216 ka / 0.00416 @373 ka; 24.455 @212 ka / 22.076 @232 ka"
    const Reference r19 = reference(QStringLiteral("R19"));
    // The first half holds the maximum and the second the minimum. The space left around the slash
    // does no harm, as printed() and ageOf() both trim.
    const QStringList e = r19.values[0].split(QLatin1Char('/'));
    const QStringList eps = r19.values[1].split(QLatin1Char('/'));
    auto ageOf = [](const QString& s) {
        // Takes what follows the @: "0.04995 @216 ka " gives "216 ka ", then 216, then 216000
        // years.
        return int(s.section(QLatin1Char('@'), 1).remove(QStringLiteral("ka")).trimmed().toDouble() * 1000);
    };
    // Five decimals in 0.04995 allow 0.000005, and three in 24.455 allow 0.0005.
    QVERIFY(near(eMax, printed(e[0]), ageOf(e[0]), printedHalfUnit(e[0])));
    QVERIFY(near(eMin, printed(e[1]), ageOf(e[1]), printedHalfUnit(e[1])));
    QVERIFY(near(oMax, printed(eps[0]), ageOf(eps[0]), printedHalfUnit(eps[0])));
    QVERIFY(near(oMin, printed(eps[1]), ageOf(eps[1]), printedHalfUnit(eps[1])));
}

void ScienceTest::perihelionTurnsTheShorterWay_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("expected");

    // The plain case: 100 + 0.25 × 20 = 105.
    QTest::newRow("within a turn") << 100.0 << 120.0 << 0.25 << 105.0;
    QTest::newRow("forward through 360") << 350.0 << 10.0 << 0.25 << 355.0;
    // The short way from 350 to 10 is +20, so 350 + 15 = 365, which must come back as 5.
    QTest::newRow("forward through 360, past it") << 350.0 << 10.0 << 0.75 << 5.0;
    QTest::newRow("backward through 0") << 10.0 << 350.0 << 0.25 << 5.0;
    // The short way from 10 to 350 is -20, so 10 - 15 = -5, which must come back as 355.
    QTest::newRow("backward through 0, past it") << 10.0 << 350.0 << 0.75 << 355.0;
    QTest::newRow("ends") << 350.0 << 10.0 << 1.0 << 10.0;
}

void ScienceTest::perihelionTurnsTheShorterWay() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, fraction);
    QFETCH(double, expected);
    // The difference is not wrapped, so a right direction given as 365 instead of 5 fails too.
    QVERIFY(std::abs(interpolateAngle(from, to, fraction) - expected) < 1e-9);
}

void ScienceTest::interpolationAcrossAFullTurnInTheSolution() {
    // Find a step of the solution where ϖ passes 360° and check the point halfway.
    const OrbitalSolution& s = la2004().orbit;
    bool found = false;
    // Stops at the first crossing. The bound is strict because t + 1000 is read as well, and
    // value() throws on a date outside the solution.
    for (double t = s.firstYear(); t < s.lastYear() && !found; t += 1000) {
        const OrbitalElements a = s.at(t).value();
        const OrbitalElements b = s.at(t + 1000).value();
        // A fall from above 300° to below 60° in one step can only be a forward passage through
        // 360° if ϖ turns the shorter way.
        if (a.perihelion > 300 && b.perihelion < 60) {
            found = true;
            const OrbitalElements mid = s.at(t + 500).value();
            // For 355 and 15 this gives (355 + 15 + 360) / 2 = 365, then 5. The plain mean, 185,
            // would point the opposite way.
            const double expected = std::fmod((a.perihelion + b.perihelion + 360) / 2, 360.0);
            QVERIFY(std::abs(mid.perihelion - expected) < 1e-9);
            QVERIFY(std::abs(mid.eccentricity - (a.eccentricity + b.eccentricity) / 2) < 1e-12);
            QVERIFY(std::abs(mid.obliquity - (a.obliquity + b.obliquity) / 2) < 1e-12);
        }
    }
    // Without this the test would pass with nothing checked if no crossing turned up.
    QVERIFY(found);
    // One year beyond either end gives no value: the solution is not extrapolated. The last year
    // itself still belongs to it.
    QVERIFY(!s.at(s.firstYear() - 1).has_value());
    QVERIFY(!s.at(s.lastYear() + 1).has_value());
    QVERIFY(s.at(s.lastYear()).has_value());
}

void ScienceTest::polarNightAndPolarDay_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("solarLongitude");
    QTest::addColumn<QString>("expected"); // "zero", "allDay" or "positive"

    QTest::newRow("north pole, December solstice") << 90.0 << 270.0 << "zero";
    // With an obliquity of 23.44° the polar night at the solstice begins at 90 - 23.44 = 66.56° of
    // latitude: 70N lies inside it and 60N, in the next row, outside.
    QTest::newRow("70N, December solstice") << 70.0 << 270.0 << "zero";
    QTest::newRow("60N, December solstice") << 60.0 << 270.0 << "positive";
    QTest::newRow("south pole, June solstice") << -90.0 << 90.0 << "zero";
    QTest::newRow("north pole, June solstice") << 90.0 << 90.0 << "allDay";
    QTest::newRow("75N, June solstice") << 75.0 << 90.0 << "allDay";
    QTest::newRow("south pole, December solstice") << -90.0 << 270.0 << "allDay";
    QTest::newRow("80S, December solstice") << -80.0 << 270.0 << "allDay";
}

void ScienceTest::polarNightAndPolarDay() {
    QFETCH(double, latitude);
    QFETCH(double, solarLongitude);
    QFETCH(QString, expected);

    // A fixed orbit close to today's, so that this test does not depend on the bundled data.
    const OrbitalElements now{0.0167, 23.44, 102.9};
    // S0 is left to its default, which the full-day formula below expects to be kSolarConstant.
    const double q = dailyInsolation(now, latitude, solarLongitude);
    constexpr double deg = 3.14159265358979323846 / 180;
    if (expected == QLatin1String("zero")) {
        // QCOMPARE on doubles allows a relative error, which is nothing next to 0.0: the night
        // must give exactly zero, not a tiny remainder.
        QCOMPARE(q, 0.0);
    } else if (expected == QLatin1String("allDay")) {
        // Sun up for 24 hours: Q = S0 (a/r)² sin φ sin δ.
        const double sinDelta = std::sin(now.obliquity * deg) * std::sin(solarLongitude * deg);
        // The angle of the Earth from its perihelion. In December 270 - 102.9 - 180 = -12.9°,
        // close to perihelion; in June it is -192.9°, close to aphelion.
        const double v = (solarLongitude - now.perihelion - 180) * deg;
        // This is a/r, about 1.0166 in December. It enters squared below, which adds some 3.3 % to
        // the insolation.
        const double f = (1 + now.eccentricity * std::cos(v)) / (1 - now.eccentricity * now.eccentricity);
        // In the southern rows both sines are negative, so their product is positive as in the
        // north.
        QVERIFY(std::abs(q - kSolarConstant * f * f * std::sin(latitude * deg) * sinDelta) < 1e-6);
        QVERIFY(q > 400);
    } else {
        QVERIFY(q > 0 && q < 100);
    }
}

void ScienceTest::iceCoreTemperature() {
    const IceCoreRecord& core = la2004().iceCore;
    const auto& s = core.samples();
    QCOMPARE(s.front().age, 38.4);
    // At a sample, halfway between two, outside the record.
    QCOMPARE(core.temperatureAt(s[10].age).value(), s[10].temperature);
    // Halfway in age must be halfway in temperature, so the record is interpolated linearly
    // between neighbouring samples.
    QVERIFY(std::abs(core.temperatureAt((s[10].age + s[11].age) / 2).value() -
                     (s[10].temperature + s[11].temperature) / 2) < 1e-12);
    QVERIFY(!core.temperatureAt(s.front().age - 1).has_value());
    QVERIFY(!core.temperatureAt(s.back().age + 1).has_value());
    // The panel's today is J2000, 50 years after the core's origin: no sample yet.
    QVERIFY(!temperatureAtAge(la2004(), 0).has_value());
    // The far end of the panel's range must still fall within the record.
    QVERIFY(temperatureAtAge(la2004(), 800000).has_value());
    // The last glacial maximum is much colder than today, the last interglacial warmer.
    QVERIFY(temperatureAtAge(la2004(), 20000).value() < -8);
    // Both limits are loose bounds on the climate, not reference values: they would catch a wrong
    // sign or a shifted age scale.
    QVERIFY(temperatureAtAge(la2004(), 128000).value() > 2);
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ScienceTest)
#include "tst_science.moc"
