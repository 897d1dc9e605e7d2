// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wholefile.h"
#include "science/frenchtext.h"
#include "science/paleodata.h"
#include "science/timeline.h"
#include "support/paleofiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace variorbe::science;
using variorbe::writeWholeFile;
using variorbe::testing::bundled;
using variorbe::testing::resource;
using variorbe::testing::writeFile;

namespace {

// The header row as parseTable expects it. The broken tables below spell the same names out again,
// so a column renamed here must be renamed there too, or each row would fail on its header instead
// of on its own fault.
const QString kOrbitHeader = QStringLiteral("t_kyr,ecc,obliquity_deg,varpi_deg,e_sin_varpi");
const QString kIceHeader = QStringLiteral("age_ka,dD_permil,T_anom_C");

} // namespace

// Qt Test runs the slots in the order declared and calls each _data slot before the test of the
// same name, which then runs once per row. The tests share only the bundled data; each builds its
// own Timeline or temporary directory, so none depends on what another changed.
class PaleoDataTest : public QObject {
    Q_OBJECT

  private slots:
    void bundledFilesKeepTheirCitation();
    void brokenOrbitTable_data();
    void brokenOrbitTable();
    void brokenIceCoreTable_data();
    void brokenIceCoreTable();
    void missingFileIsNamed();
    void cursorStaysOnTheAxis();
    void latitudeAndDayChangeTheInsolation();
    void frenchNumbers_data();
    void frenchNumbers();
};

void PaleoDataTest::bundledFilesKeepTheirCitation() {
    QVERIFY(resource(kOrbitFile).startsWith("# Laskar et al. (2004), A&A 428, 261-285"));
    QVERIFY(resource(kIceCoreFile).startsWith("# EPICA Dome C"));
    const PaleoData& d = bundled();
    // The t_kyr column counts thousands of years, but the solution answers in years, negative in
    // the past. Timeline ages have the opposite sign.
    QCOMPARE(d.orbit.firstYear(), -1000000.0);
    QCOMPARE(d.orbit.lastYear(), 100000.0);
    QCOMPARE(d.iceCore.samples().size(), std::size_t(5785));
    // The same object every time: parsed once.
    QCOMPARE(&bundledPaleoData(), &bundledPaleoData());
}

void PaleoDataTest::brokenOrbitTable_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QByteArray head = "# citation\nt_kyr,ecc,obliquity_deg,varpi_deg,e_sin_varpi\n";
    // A correct row, so that the fault can only be in the one that follows.
    const QByteArray row0 = "-2,0.0170,23.40,100.0,0.0167\n";
    QTest::newRow("empty file") << QByteArray() << 0 << "en-tête";
    QTest::newRow("citation only") << QByteArray("# citation\n") << 0 << "en-tête";
    QTest::newRow("wrong header") << QByteArray("# c\nt,e,eps,varpi,esin\n") << 2 << "en-tête";
    QTest::newRow("header without rows") << head << 0 << "aucune ligne";
    QTest::newRow("letters in a cell") << head + row0 + "-1,0.0170,abc,100.0,0.0167\n" << 4 << "« abc »";
    QTest::newRow("empty cell") << head + row0 + "-1,0.0170,,100.0,0.0167\n" << 4 << "nombre illisible";
    QTest::newRow("missing column") << head + "-2,0.0170,23.40,100.0\n" << 3 << "5 valeurs attendues, 4";
    QTest::newRow("extra column") << head + "-2,0.0170,23.40,100.0,0.0167,9\n"
                                  << 3 << "5 valeurs attendues, 6";
    // After row0 at −2 only −1 is accepted: 0 skips a step and −3 goes backwards, and both give
    // the same reason.
    QTest::newRow("gap in time") << head + row0 + "0,0.0170,23.40,100.0,0.0167\n" << 4 << "pas de 1 ka";
    QTest::newRow("time going back") << head + row0 + "-3,0.0170,23.40,100.0,0.0167\n" << 4 << "pas de 1 ka";
    // The upper bound is excluded: an orbit of eccentricity 1 is no longer a closed ellipse.
    QTest::newRow("eccentricity of 1") << head + "-2,1.0,23.40,100.0,0.0167\n" << 3 << "excentricité";
    QTest::newRow("negative obliquity") << head + "-2,0.0170,-23.40,100.0,0.0167\n" << 3 << "obliquité";
    QTest::newRow("perihelion beyond a turn") << head + "-2,0.0170,23.40,400.0,0.0167\n" << 3 << "périhélie";
    QTest::newRow("infinite value") << head + "-2,inf,23.40,100.0,0.0167\n" << 3 << "« inf »";
    // The row after the blank is correct; the line reported must be the blank one, 4, not 5.
    QTest::newRow("blank line inside") << head + row0 + "\n-1,0.0170,23.40,100.0,0.0167\n"
                                       << 4 << "ligne vide";
    QTest::newRow("comment after header") << head + row0 + "# late\n" << 4 << "commentaire";
}

void PaleoDataTest::brokenOrbitTable() {
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(QString, reason);

    DataError error;
    // parseTable is given no place to report a failure, so whatever goes wrong in either step has
    // to come out through the error passed to fromTable.
    const auto s =
        OrbitalSolution::fromTable(parseTable(QLatin1String(kOrbitFile), content, kOrbitHeader), error);
    QVERIFY(!s.has_value());
    QCOMPARE(error.line, line);
    QVERIFY2(error.reason.contains(reason), qPrintable(error.reason));
    const QString message = error.message();
    QVERIFY(message.contains(QLatin1String(kOrbitFile)));
    QCOMPARE(message.contains(QStringLiteral("ligne %1 ").arg(line)), line > 0);
}

void PaleoDataTest::brokenIceCoreTable_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    const QByteArray head = "# c1\n# c2\nage_ka,dD_permil,T_anom_C\n";
    QTest::newRow("ages not increasing") << head + "1.0,-400,-1\n0.5,-400,-1\n" << 5 << "non croissant";
    QTest::newRow("same age twice") << head + "1.0,-400,-1\n1.0,-400,-1\n" << 5 << "non croissant";
    // The last comma still opens a third cell, so the count is right and the empty number is what
    // fails.
    QTest::newRow("temperature missing") << head + "1.0,-400,\n" << 4 << "nombre illisible";
    // Without a comma the whole row is one cell; in the next case "1,5" splits in two and makes
    // four.
    QTest::newRow("semicolons") << head + "1.0;-400;-1\n" << 4 << "3 valeurs attendues, 1";
    QTest::newRow("decimal comma") << head + "1,5,-400,-1\n" << 4 << "3 valeurs attendues, 4";
}

void PaleoDataTest::brokenIceCoreTable() {
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(QString, reason);

    DataError error;
    const auto r =
        IceCoreRecord::fromTable(parseTable(QLatin1String(kIceCoreFile), content, kIceHeader), error);
    QVERIFY(!r.has_value());
    QCOMPARE(error.line, line);
    QVERIFY2(error.reason.contains(reason), qPrintable(error.reason));
    QVERIFY(error.message().contains(
        QStringLiteral("« %1 », ligne %2 :").arg(QLatin1String(kIceCoreFile)).arg(line)));
}

void PaleoDataTest::missingFileIsNamed() {
    QTemporaryDir dir;
    // The orbit file alone, correct: the missing ice-core file is the one named.
    writeFile(dir.filePath(QLatin1String(kOrbitFile)), resource(kOrbitFile));
    PaleoLoad load = loadPaleoData(dir.path());
    QVERIFY(!load.data);
    QCOMPARE(load.error.file, QLatin1String(kIceCoreFile));
    QVERIFY(load.error.message().contains(QStringLiteral("fichier absent")));

    // CRLF line ends read the same; a broken line further down is found at its place.
    QList<QByteArray> lines = resource(kIceCoreFile).split('\n');
    constexpr int broken = 1000; // 0-based, well inside the data rows
    lines[broken].replace(',', ';');
    writeFile(dir.filePath(QLatin1String(kIceCoreFile)), lines.join("\r\n"));
    // The orbit file written above is still in place, so loading gets as far as the ice core.
    load = loadPaleoData(dir.path());
    QVERIFY(!load.data);
    QCOMPARE(load.error.line, broken + 1);
    QVERIFY(load.error.message().contains(QStringLiteral("ligne 1001 :")));
}

void PaleoDataTest::cursorStaysOnTheAxis() {
    Timeline t(bundled());
    QCOMPARE(t.cursor(), 0);
    t.moveCursor(Timeline::kPage);
    QCOMPARE(t.cursor(), 10000);
    t.setCursor(Timeline::kOldest + 1);
    QCOMPARE(t.cursor(), Timeline::kOldest);
    t.moveCursor(Timeline::kStep);
    QCOMPARE(t.cursor(), Timeline::kOldest);
    // Ages fall towards the future: −100000 − 10000 = −110000, brought back to −100000.
    t.setCursor(Timeline::kNewest - Timeline::kPage);
    QCOMPARE(t.cursor(), Timeline::kNewest);
    // Both ends count: 800 steps of 1000 years from 700000 to −100000 make 801 samples, oldest
    // first.
    QCOMPARE(t.sampleCount(), 801);
    QCOMPARE(t.ageOfSample(0), 700000);
    QCOMPARE(t.ageOfSample(800), -100000);
}

void PaleoDataTest::latitudeAndDayChangeTheInsolation() {
    Timeline t(bundled());
    t.setCursor(115000);
    const Moment m = t.current();
    QCOMPARE(t.latitude(), 65);
    QCOMPARE(t.day(), SeasonDay::JuneSolstice);
    QVERIFY(std::abs(m.insolation - 440.06) < 0.5);
    QVERIFY(std::abs(m.orbit.climaticPrecession() - 0.0415) < 0.0005);
    QVERIFY(m.temperature.has_value());
    // The sampled curve follows the latitude and the day.
    const int i = (Timeline::kOldest - 115000) / Timeline::kStep;
    // Sample 0 is the oldest, so 115 ka is at (700000 − 115000) / 1000 = 585. The curve and the
    // cursor's value must agree exactly.
    QCOMPARE(t.insolation()[std::size_t(i)], m.insolation);
    t.setLatitude(-70);
    QCOMPARE(t.insolation()[std::size_t(i)], 0.0); // polar night in the south
    t.setDay(SeasonDay::DecemberSolstice);
    QVERIFY(t.insolation()[std::size_t(i)] > 400);
    QCOMPARE(t.insolation()[std::size_t(i)], t.current().insolation);
    t.setLatitude(120);
    QCOMPARE(t.latitude(), 90);
}

void PaleoDataTest::frenchNumbers_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    // French grouping uses the narrow no-break space, and negatives the true minus sign; a plain
    // space or hyphen would look alike but fail.
    const QString nnbsp(QChar(0x202F));
    const QString minus(QChar(0x2212));
    QTest::newRow("thousands") << frenchNumber(115000, 0) << "115" + nnbsp + "000";
    QTest::newRow("millions") << frenchNumber(1234567.891, 2) << "1" + nnbsp + "234" + nnbsp + "567,89";
    QTest::newRow("small") << frenchNumber(0.0167, 4) << "0,0167";
    QTest::newRow("negative") << frenchNumber(-8.456, 1) << minus + "8,5";
    // Rounded to one decimal nothing is left of the value, so the sign must go too.
    QTest::newRow("negative zero") << frenchNumber(-0.001, 1) << "0,0";
    QTest::newRow("past") << ageText(115000) << "il y a 115" + nnbsp + "000 ans";
    QTest::newRow("today") << ageText(0) << "aujourd'hui";
    QTest::newRow("future") << ageText(-20000) << "dans 20" + nnbsp + "000 ans";
    QTest::newRow("north") << latitudeText(65) << "65° N";
    QTest::newRow("equator") << latitudeText(0) << "0°";
    QTest::newRow("south") << latitudeText(-30) << "30° S";
}

void PaleoDataTest::frenchNumbers() {
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QCOMPARE(shown, expected);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(PaleoDataTest)
#include "tst_paleodata.moc"
