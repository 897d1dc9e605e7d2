// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleo/readout.h"

#include <QTest>

using namespace variorbe;
using science::Moment;
using science::SeasonDay;

namespace {

// French typography: a true minus sign, a narrow no-break space between thousands.
const QString kMinus = QStringLiteral("\u2212");
// An ordinary space looks much the same on screen but would fail the exact text comparisons below,
// so expected strings splice in this constant.
const QString kThin = QStringLiteral("\u202F");

// The last interglacial's end without an air sample, and the last glacial maximum: values chosen
// for the test, their texts worked out by hand.
Moment interglacialEnd() {
    // The empty braces give each member its default. The expectations of "pas de mesure" and "–"
    // rest on co2 and ganopolskiIce not being assigned further down.
    Moment m{};
    m.age = 115000;
    // With ϖ = 290°, the Sun's longitude at perihelion passes a full turn and has to be wrapped,
    // and the sine is negative, so the precession text needs a minus sign.
    m.orbit = {.eccentricity = 0.04142, .obliquity = 22.404, .perihelion = 290.0};
    m.insolation = 440.06;
    m.temperature = -1.2;
    m.seaLevel = -10.4;
    m.interglacial = false;
    m.benthic = 3.95;
    m.imbrieIce = 0.512;
    return m; // no CO₂ and no Ganopolski ice: nothing there
}

// Sets every value that interglacialEnd() sets, and also co2 and ganopolskiIce. Used as cursor B
// beside it, it yields rows where only B has a value.
Moment glacialMaximum() {
    Moment m{};
    m.age = 20000;
    m.orbit = {.eccentricity = 0.019, .obliquity = 22.95, .perihelion = 10.0};
    m.insolation = 460.0;
    m.temperature = -8.0;
    m.co2 = 190;
    m.seaLevel = -120.0;
    m.interglacial = false;
    m.benthic = 4.98;
    // Below zero on purpose for the table: both the value and the difference in that row must then
    // carry the true minus sign.
    m.imbrieIce = -0.3;
    m.ganopolskiIce = 1.87;
    return m;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row, so the two names
// must change together.
class ReadoutTest : public QObject {
    Q_OBJECT

  private slots:
    void oneCursorReadsEveryValue();
    void twoCursorsCompareRowByRow_data();
    void twoCursorsCompareRowByRow();
    void perihelionDifferenceCountsTheTurns_data();
    void perihelionDifferenceCountsTheTurns();
    void screenReadersHearBothCursors();
};

void ReadoutTest::oneCursorReadsEveryValue() {
    // std::nullopt stands for an absent cursor B. In that case the values come as lines of text
    // and the comparison table stays empty.
    const paleo::Readout r = paleo::readout(interglacialEnd(), std::nullopt, 65, SeasonDay::JuneSolstice);
    QCOMPARE(r.heading, QStringLiteral("Il y a 115") + kThin + QStringLiteral("000 ans"));
    const QStringList lines = r.lines.split(QLatin1Char('\n'));
    // QCOMPARE leaves the function when it fails, so the fixed indices below are reached only with
    // all eleven lines present.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines[0], QStringLiteral("Excentricité : 0,0414"));
    QCOMPARE(lines[1], QStringLiteral("Obliquité : 22,40°"));
    // λ = ϖ + 180° = 470° − 360° = 110°, counted from the March equinox like the days.
    QVERIFY2(lines[2].startsWith(QStringLiteral("Périhélie : Soleil à λ = 110,0°, ")), qPrintable(lines[2]));
    // 0,04142 × sin 290° = −0,03892
    QCOMPARE(lines[3], QStringLiteral("Précession e·sin ϖ : ") + kMinus + QStringLiteral("0,0389"));
    // 440.06 is shown with one decimal, hence 440,1.
    QCOMPARE(lines[4], QStringLiteral("Insolation : 440,1 W/m²"));
    QCOMPARE(lines[5], QStringLiteral("Température : ") + kMinus + QStringLiteral("1,2 °C (glaciaire)"));
    QCOMPARE(lines[6], QStringLiteral("CO₂ : pas de mesure"));
    // Sea level is shown in whole metres: −10.4 becomes −10.
    QCOMPARE(lines[7], QStringLiteral("Niveau de la mer : ") + kMinus + QStringLiteral("10 m"));
    QCOMPARE(lines[8], QStringLiteral("δ¹⁸O benthique : 3,95 ‰"));
    QCOMPARE(lines[9], QStringLiteral("Glace simulée (Imbrie) : 0,51"));
    QCOMPARE(lines[10], QStringLiteral("Glace simulée (Ganopolski) : pas de mesure"));
    QVERIFY(r.table.empty());
}

// The first column is an index into the table, so these rows fix the order of the quantities as
// well as their texts. Values must be streamed in the order in which the columns are added.
void ReadoutTest::twoCursorsCompareRowByRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("difference");
    // Differences are B minus A: 0.019 − 0.04142 = −0.02242, shown with four decimals.
    QTest::newRow("eccentricity") << 0 << "e"
                                  << "0,0414"
                                  << "0,0190" << kMinus + "0,0224";
    QTest::newRow("obliquity") << 1 << "ε (°)"
                               << "22,40"
                               << "22,95"
                               << "0,55";
    // Without the turns between A and B, no difference.
    QTest::newRow("perihelion") << 2 << "λ périhélie (°)"
                                << "110,0"
                                << "190,0"
                                << "–";
    // 0,019 × sin 10° = 0,00330; 0,00330 + 0,03892 = 0,04222
    QTest::newRow("climatic precession") << 3 << "e·sin ϖ" << kMinus + "0,0389"
                                         << "0,0033"
                                         << "0,0422";
    // 460.0 − 440.06 = 19.94, shown as 19,9.
    QTest::newRow("insolation") << 4 << "Insol. (W/m²)"
                                << "440,1"
                                << "460,0"
                                << "19,9";
    QTest::newRow("temperature") << 5 << "Temp. (°C)" << kMinus + "1,2" << kMinus + "8,0" << kMinus + "6,8";
    // A value missing on one side leaves a dash in its own cell and in the difference, while the
    // other side still shows its number. The table uses the dash where the lines for one cursor
    // say "pas de mesure".
    QTest::newRow("CO₂ without a sample at A") << 6 << "CO₂ (ppmv)"
                                               << "–"
                                               << "190"
                                               << "–";
    // −120 − (−10.4) = −109.6, which rounds to −110.
    QTest::newRow("sea level") << 7 << "Mer (m)" << kMinus + "10" << kMinus + "120" << kMinus + "110";
    QTest::newRow("benthic δ¹⁸O") << 8 << "δ¹⁸O (‰)"
                                  << "3,95"
                                  << "4,98"
                                  << "1,03";
    // −0,3 − 0,512 = −0,812
    QTest::newRow("Imbrie's ice") << 9 << "Glace (Imbrie)"
                                  << "0,51" << kMinus + "0,30" << kMinus + "0,81";
    QTest::newRow("Ganopolski's ice without a value at A") << 10 << "Glace (Ganop.)"
                                                           << "–"
                                                           << "1,87"
                                                           << "–";
}

void ReadoutTest::twoCursorsCompareRowByRow() {
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, difference);
    // The optional last argument, the perihelion's advance, is left out here. That is why the
    // perihelion row expects a dash although both longitudes are known.
    const paleo::Readout r = paleo::readout(interglacialEnd(), glacialMaximum(), 65, SeasonDay::JuneSolstice);
    // Must come before the indexing below, which has no bounds check of its own.
    QCOMPARE(r.table.size(), std::size_t(11));
    const paleo::ComparisonRow& got = r.table[std::size_t(row)];
    QCOMPARE(got.name, name);
    QCOMPARE(got.a, a);
    QCOMPARE(got.b, b);
    QCOMPARE(got.difference, difference);
    QCOMPARE(r.heading, QStringLiteral("A : il y a 115") + kThin + QStringLiteral("000 ans\nB : il y a 20") +
                            kThin + QStringLiteral("000 ans"));
    // With two cursors the lines no longer list the values, which are in the table, but open with
    // an explanation of λ. Only that opening is compared.
    QVERIFY2(r.lines.startsWith(
                 QStringLiteral("λ périhélie : longitude du Soleil au périhélie, depuis l'équinoxe de mars. "
                                "Périhélie : A ")),
             qPrintable(r.lines));
}

void ReadoutTest::perihelionDifferenceCountsTheTurns_data() {
    QTest::addColumn<double>("advance");
    QTest::addColumn<QString>("difference");
    // From 115 000 to 20 000 years ago the perihelion turns four times and 22,6° more (La2004, followed
    // row by row: 1 462,57°).
    QTest::newRow("four turns and more") << 1462.57 << "1" + kThin + "462,6";
    // The sign and the size are both kept: −331.23° must not be folded into the equivalent 28.77°.
    // Both rows use the same two moments, so the sign comes from the advance alone.
    QTest::newRow("backwards in time") << -331.23 << kMinus + "331,2";
}

void ReadoutTest::perihelionDifferenceCountsTheTurns() {
    QFETCH(double, advance);
    QFETCH(QString, difference);
    const paleo::Readout r =
        paleo::readout(interglacialEnd(), glacialMaximum(), 65, SeasonDay::JuneSolstice, advance);
    // Finds the row by its label, so this test does not depend on the row's position, but it must
    // follow any change to the label.
    const auto row = std::find_if(r.table.begin(), r.table.end(), [](const paleo::ComparisonRow& c) {
        return c.name == QStringLiteral("λ périhélie (°)");
    });
    // Stops the test before the iterator is dereferenced when no row has that label.
    QVERIFY(row != r.table.end());
    QCOMPARE(row->difference, difference);
}

void ReadoutTest::screenReadersHearBothCursors() {
    // Begins in lower case and without a cursor's name, so that the same text can serve alone and
    // after "Curseur A, ".
    const QString atA =
        QStringLiteral("il y a 115") + kThin +
        QStringLiteral("000 ans : excentricité 0,0414 ; obliquité 22,40° ; précession e·sin ϖ ") + kMinus +
        QStringLiteral("0,0389 ; insolation 440,1 W/m² à 30° S, équinoxe de mars ; "
                       "température ") +
        kMinus + QStringLiteral("1,2 °C, glaciaire ; CO₂ pas de mesure ; niveau de la mer ") + kMinus +
        QStringLiteral("10 m ; δ¹⁸O benthique 3,95 ‰ ; glace simulée d'Imbrie 0,51 ; glace simulée de "
                       "Ganopolski pas de mesure.");
    // Latitude −30 has to be spoken as "30° S". The insolation stays at 440,1 as at latitude 65,
    // because it is read from the moment and not worked out from the latitude.
    const paleo::Readout one = paleo::readout(interglacialEnd(), std::nullopt, -30, SeasonDay::MarchEquinox);
    QCOMPARE(one.spokenA, atA);
    QCOMPARE(one.spokenB, QStringLiteral("Curseur B retiré."));

    const paleo::Readout two =
        paleo::readout(interglacialEnd(), glacialMaximum(), -30, SeasonDay::MarchEquinox);
    // An exact comparison, so A's text must not mention the interval between the cursors; that
    // closes B's text only.
    QCOMPARE(two.spokenA, QStringLiteral("Curseur A, ") + atA);
    QVERIFY2(two.spokenB.startsWith(QStringLiteral("Curseur B, il y a 20") + kThin +
                                    QStringLiteral("000 ans : excentricité 0,0190 ; ")),
             qPrintable(two.spokenB));
    // The interval is the difference of the ages: 115 000 − 20 000 = 95 000 years.
    QVERIFY2(two.spokenB.endsWith(QStringLiteral("CO₂ 190 ppmv ; niveau de la mer ") + kMinus +
                                  QStringLiteral("120 m ; δ¹⁸O benthique 4,98 ‰ ; glace simulée d'Imbrie ") +
                                  kMinus +
                                  QStringLiteral("0,30 ; glace simulée de Ganopolski 1,87. De A à B : 95") +
                                  kThin + QStringLiteral("000 ans.")),
             qPrintable(two.spokenB));
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included after it because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ReadoutTest)
#include "tst_readout.moc"
