// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wholefile.h"
#include "paleo/csvexport.h"
#include "science/paleodata.h"
#include "support/paleofiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace variorbe::science;
using variorbe::writeWholeFile;
using variorbe::paleo::exportCsv;
using variorbe::paleo::exportFileName;
using variorbe::testing::bundled;

// The spreadsheet file of the 700 000-year panel: one column per curve, French numbers.
class CsvExportTest : public QObject {
    Q_OBJECT

  private slots:
    void exportReadBack();
    void exportFileNameSaysLatitudeAndDay_data();
    void exportFileNameSaysLatitudeAndDay();
    void exportToMissingOrLockedFolder();
    void exportForFrenchSpreadsheets();
    void exportGoesOnWithTheRecordItHas_data();
    void exportGoesOnWithTheRecordItHas();
};

void CsvExportTest::exportReadBack() {
    QTemporaryDir dir;
    const QString path = dir.filePath(exportFileName(65, SeasonDay::JuneSolstice));
    // writeWholeFile returns the error message, so an empty string means success.
    QCOMPARE(writeWholeFile(path, exportCsv(bundled(), 65, SeasonDay::JuneSolstice)), QString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The first three bytes are the UTF-8 byte order mark. The newline ending the file would give
    // one empty last piece, which is skipped.
    const QStringList lines =
        QString::fromUtf8(f.readAll().mid(3)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading and 801 rows, from 0 to 800 000 years in steps of 1000.
    QCOMPARE(lines.size(), 802);
    QCOMPARE(lines[0],
             QStringLiteral("âge (années);excentricité;obliquité (°);précession climatique;"
                            "insolation à 65° N, solstice de juin (W/m²);température EPICA (°C);"
                            "CO₂ (ppmv);niveau de la mer (m);δ18O benthique (‰);glace simulée, Imbrie "
                            "(1980);glace simulée, Ganopolski (2024)"));
    auto number = [](QString cell) { return cell.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char(';'));
        QCOMPARE(cells.size(), 11);
        QCOMPARE(cells[0], QString::number((i - 1) * 1000));
    }
    // Today: La2004's first row, no ice nor sediment yet at J2000; the models reach today.
    QVERIFY2(lines[1].startsWith(QStringLiteral("0;0,016702;23,4393;0,016280;477,94;;;;;")),
             qPrintable(lines[1]));
    // Cells 9 and 10 are the two ice models; each must have exactly three decimals.
    for (const QString& model : lines[1].split(QLatin1Char(';')).mid(9)) {
        QVERIFY2(model.contains(QLatin1Char(',')) && model.section(QLatin1Char(','), 1).size() == 3,
                 qPrintable(lines[1]));
    }
    // The ocean's δ¹⁸O: about 5 ‰ at the last glacial maximum, under 3,5 ‰ in the last interglacial
    // (Lisiecki & Raymo 2005).
    const double lgm = number(lines[21].split(QLatin1Char(';'))[8]);
    QVERIFY2(lgm > 4.8 && lgm < 5.1, qPrintable(lines[21]));
    const double eemian = number(lines[126].split(QLatin1Char(';'))[8]);
    QVERIFY2(eemian > 3.0 && eemian < 3.5, qPrintable(lines[126]));
    const QStringList at115 = lines[116].split(QLatin1Char(';'));
    QCOMPARE(at115[0], QStringLiteral("115000"));
    // e·sin ϖ ≈ +0,0415 with its six decimals, obliquity with four.
    QCOMPARE(at115[3].section(QLatin1Char(','), 1).size(), 6);
    QCOMPARE(at115[2].section(QLatin1Char(','), 1).size(), 4);
    // The tolerance is half a unit of the last digit given in the expected value, here the fourth
    // decimal.
    QVERIFY(std::abs(number(at115[3]) - 0.0415) < 0.00005);
    QVERIFY(std::abs(number(at115[4]) - 440.06) < 0.005);
    QVERIFY(!at115[5].isEmpty() && at115[5].contains(QLatin1Char(',')));
    const QStringList at127 = lines[128].split(QLatin1Char(';'));
    // The same latitude and day received far more sunlight 127 000 years ago than at 115 000:
    // 548.83 against 440.06 W/m².
    QVERIFY(std::abs(number(at127[4]) - 548.83) < 0.005);
    // The last interglacial was warmer than today at Dome C.
    QVERIFY(number(at127[5]) > 0);
    // Temperature still has a value in the oldest row, 800 000 years ago.
    QVERIFY(!lines[801].split(QLatin1Char(';'))[5].isEmpty());
    // Written through a temporary file: nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList{exportFileName(65, SeasonDay::JuneSolstice)});
}

void CsvExportTest::exportFileNameSaysLatitudeAndDay_data() {
    QTest::addColumn<int>("latitude");
    // The enumeration travels as an int, and the test turns it back with SeasonDay(day).
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("name");
    QTest::newRow("65N June") << 65 << int(SeasonDay::JuneSolstice)
                              << "variorbe-700000-ans-65N-solstice-juin.csv";
    // The equator carries no letter. Other latitudes drop their sign and take N or S, so -30
    // becomes 30S.
    QTest::newRow("equator March") << 0 << int(SeasonDay::MarchEquinox)
                                   << "variorbe-700000-ans-0-equinoxe-mars.csv";
    QTest::newRow("30S September") << -30 << int(SeasonDay::SeptemberEquinox)
                                   << "variorbe-700000-ans-30S-equinoxe-septembre.csv";
    // The names are plain ASCII: decembre and equinoxe lose the accents they have in the column
    // headings.
    QTest::newRow("90N December") << 90 << int(SeasonDay::DecemberSolstice)
                                  << "variorbe-700000-ans-90N-solstice-decembre.csv";
}

void CsvExportTest::exportFileNameSaysLatitudeAndDay() {
    QFETCH(int, latitude);
    QFETCH(int, day);
    QFETCH(QString, name);
    QCOMPARE(exportFileName(latitude, SeasonDay(day)), name);
}

void CsvExportTest::exportToMissingOrLockedFolder() {
    QTemporaryDir dir;
    const QByteArray csv = exportCsv(bundled(), 65, SeasonDay::JuneSolstice);
    // The folder absent is never created, and writing must report that instead of making it.
    const QString missing = dir.filePath(QStringLiteral("absent/export.csv"));
    QString error = writeWholeFile(missing, csv);
    QVERIFY2(error.contains(QStringLiteral("« %1 »").arg(missing)), qPrintable(error));
    QVERIFY(error.contains(QStringLiteral("n'existe pas")));

    // A folder standing where the file should go: the rename at the end fails, whoever runs the test.
    const QString blocked = dir.filePath(QStringLiteral("export.csv"));
    // A folder already holds the target name, so the failure does not depend on access rights,
    // which a privileged user could bypass.
    QVERIFY(QDir().mkdir(blocked));
    error = writeWholeFile(blocked, csv);
    QVERIFY2(error.contains(QStringLiteral("« %1 »").arg(blocked)), qPrintable(error));
    // The folder export.csv is not listed, because only files are asked for. Hidden files are
    // included so that a leftover temporary file would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void CsvExportTest::exportForFrenchSpreadsheets() {
    QTemporaryDir dir;
    const QString path = dir.filePath(exportFileName(-30, SeasonDay::SeptemberEquinox));
    QCOMPARE(variorbe::writeWholeFile(path, exportCsv(bundled(), -30, SeasonDay::SeptemberEquinox)),
             QString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The byte order mark tells a spreadsheet that the text is UTF-8; without it accents, ° and
    // CO₂ may be misread.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 802);
    QCOMPARE(lines[0],
             QStringLiteral("âge (années);excentricité;obliquité (°);précession climatique;"
                            "insolation à 30° S, équinoxe de septembre (W/m²);température EPICA "
                            "(°C);CO₂ (ppmv);niveau de la mer (m);δ18O benthique (‰);glace simulée, "
                            "Imbrie (1980);glace simulée, Ganopolski (2024)"));
    auto number = [](QString cell) { return cell.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    for (int i = 1; i < lines.size(); ++i) {
        // Ten separators make eleven cells. A missing value must keep its separator, or the later
        // cells would slide under the wrong heading.
        QCOMPARE(lines[i].count(QLatin1Char(';')), 10);
    }
    // Today: no ice-core air nor sea level of the stack yet.
    const QStringList today = lines[1].split(QLatin1Char(';'));
    // Cells 6 and 7 are CO₂ and sea level.
    QVERIFY(today[6].isEmpty() && today[7].isEmpty());
    QVERIFY(lines[5].split(QLatin1Char(';'))[7].isEmpty()); // 4 ka: the stack's artefact, left out
    const QStringList at20 = lines[21].split(QLatin1Char(';'));
    QCOMPARE(at20[0], QStringLiteral("20000"));
    // 20 000 years ago, near the last glacial maximum: low CO₂, and a sea more than 110 m below
    // today's.
    QVERIFY(number(at20[6]) > 185 && number(at20[6]) < 195);
    QVERIFY(number(at20[7]) < -110 && number(at20[7]) > -135);
    // 800 ka: beyond the oldest CO₂ (798,5 ka) and sea level (798 ka).
    const QStringList last = lines[801].split(QLatin1Char(';'));
    QCOMPARE(last[0], QStringLiteral("800000"));
    // The row is still written when some records have ended, since temperature reaches this far.
    QVERIFY(last[6].isEmpty() && last[7].isEmpty() && !last[5].isEmpty());
}

void CsvExportTest::exportGoesOnWithTheRecordItHas_data() {
    // One flag selects the record to remove: CO₂ when true, sea level when false.
    QTest::addColumn<bool>("co2Missing");
    QTest::newRow("without CO₂") << true;
    QTest::newRow("without sea level") << false;
}

// A record that could not be read leaves its column empty, the others as they are.
void CsvExportTest::exportGoesOnWithTheRecordItHas() {
    QFETCH(bool, co2Missing);
    // A separate object, so that removing a record here does not touch the data bundled() gives
    // for the full export below.
    PaleoData data = bundled();
    if (co2Missing) {
        data.co2.reset();
    } else {
        data.seaLevel.reset();
    }
    // The raw bytes can be split without decoding, because in UTF-8 a newline or semicolon byte
    // never occurs inside a longer character.
    const QList<QByteArray> lines = exportCsv(data, 65, SeasonDay::JuneSolstice).split('\n');
    const QList<QByteArray> full = exportCsv(bundled(), 65, SeasonDay::JuneSolstice).split('\n');
    // The heading of the absent record stays, so the column positions do not depend on which
    // records were read.
    QCOMPARE(lines[0], full[0]);
    // At 20 000 years both records have values in the full export, so an empty cell can only come
    // from the removal.
    const QList<QByteArray> row = lines[21].split(';');
    const QList<QByteArray> fullRow = full[21].split(';');
    QCOMPARE(row.size(), 11);
    // Each comparison works both ways: the removed record must be empty and the other one must not
    // be.
    QCOMPARE(row[6].isEmpty(), co2Missing);
    QCOMPARE(row[7].isEmpty(), !co2Missing);
    QCOMPARE(row.mid(0, 6), fullRow.mid(0, 6));
    // The record that was kept must match the full export byte for byte.
    QCOMPARE(co2Missing ? row[7] : row[6], co2Missing ? fullRow[7] : fullRow[6]);
}

QTEST_GUILESS_MAIN(CsvExportTest)
#include "tst_csvexport.moc"
