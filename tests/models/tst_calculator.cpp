// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/daylength.h"
#include "models/numberformat.h"
#include "support/fakeplatform.h"
#include "support/fuzzy.h"

#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;

namespace {

// Moves each bar away and back so that both Change handlers run with the bars at these values.
void setBars(Harness& h, int obliquityBar, int latitude) {
    // The detour must differ from the target, since scrolling a bar to the value it already holds
    // raises no change. A target of 234 goes by way of 250, and a target of 250 by way of 200.
    h.scroll(QStringLiteral("HScroll4"), obliquityBar == 250 ? 200 : 250);
    h.scroll(QStringLiteral("HScroll4"), obliquityBar);
    // Latitude takes its detour through 90, or through 0 when 90 itself is wanted. This bar moves
    // last, so the final computation sees both bars at their targets.
    h.scroll(QStringLiteral("VScroll1"), latitude == 90 ? 0 : 90);
    h.scroll(QStringLiteral("VScroll1"), latitude);
}

// The order is obliquity, polar circle, latitude, day length; the expected lists in the tests
// follow it.
QStringList texts(Harness& h) {
    return {h["Text1"].text(), h["Text2"].text(), h["Text3"].text(), h["Text4"].text()};
}

// Plain aggregate, so that a test can write the four expected numbers in braces, start point
// first.
struct LineEnds {
    double x1, y1, x2, y2;
};

void compareLine(Control& line, LineEnds expected) {
    COMPARE_TWIPS(line.x1(), expected.x1);
    COMPARE_TWIPS(line.y1(), expected.y1);
    COMPARE_TWIPS(line.x2(), expected.x2);
    COMPARE_TWIPS(line.y2(), expected.y2);
}

// Where the two lines stand before HScroll4 first changes. They are not what the program computes
// for the starting value 234: linesFollowTheObliquityBarOnly finds other ends after a detour back
// to 234.
constexpr LineEnds kDesignAxis{2520, 720, 3720, 3240};
constexpr LineEnds kDesignPolarCircle{3120, 960, 2400, 1320};

} // namespace

// Each test that moves a bar builds its own Harness and so starts from the design values 234 and
// 45. The default locale set in initTestCase is the one thing the tests share.
class CalculatorTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    // Qt Test pairs a slot with its _data slot by name and runs it once for each row, so the two
    // must be renamed together.
    void workedExamples_data();
    void workedExamples();
    void linesFollowTheObliquityBarOnly();
    void designValuesUntilTheFirstChange();
    void polarCircleAtWholeDegrees_data();
    void polarCircleAtWholeDegrees();
    void equatorIsExactlyTwelveHours_data();
    void equatorIsExactlyTwelveHours();
    void numbersFollowTheLocale_data();
    void numbersFollowTheLocale();
    void everyObliquityReadsShortAndExact();
};

void CalculatorTest::initTestCase() {
    // The program is written for French users: the handlers take the user's locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void CalculatorTest::workedExamples_data() {
    QTest::addColumn<int>("obliquityBar");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<double>("x");
    // The tolerance varies by row because the product runs from 0 at the equator to about 326153
    // at the pole.
    QTest::addColumn<double>("xTolerance");
    // Hours are 24/pi times the arc cosine of x. For x = 0.43274 the angle is 1.1233 rad, which
    // gives 8.58 hours.
    QTest::addColumn<double>("hours");
    // The expected dot lies on a circle of radius 950. With a = 90 - obliquity - latitude, left is
    // 3050 + 950 sin a and top is 850 + 950 (1 - cos a). For 23.4 and 45, a is 21.6°, giving
    // 3399.7 and 916.7.
    QTest::addColumn<double>("dotLeft");
    QTest::addColumn<double>("dotTop");

    // The parameter types turn arguments such as 0 and 12 into double. Streamed directly they
    // would be int, and Qt Test rejects a value whose type differs from its column's.
    const auto row = [](const char* name, int bar, int lat, QStringList shown, double x, double xTol,
                        double d, double left, double top) {
        QTest::newRow(name) << bar << lat << shown << x << xTol << d << left << top;
    };
    // The tangent of 45° is 1, so x is the tangent of the obliquity alone. Minutes are cut, not
    // rounded: 0.58115 h is 34.87 minutes and reads 34mn.
    row("23.4, latitude 45", 234, 45, {"23,4°", "66,6°", "45°", "8h 34mn"}, 0.43274, 5e-6, 8.58115, 3399.7,
        916.7);
    row("23.4, latitude 30", 234, 30, {"23,4°", "66,6°", "30°", "10h 4mn"}, 0.24984, 5e-6, 10.07093, 3616.4,
        1037.3);
    row("23.4, equator", 234, 0, {"23,4°", "66,6°", "0°", "12h 0mn"}, 0, 0, 12, 3921.9, 1422.7);
    row("23.4, latitude 66", 234, 66, {"23,4°", "66,6°", "66°", "1h 48mn"}, 0.97194, 5e-6, 1.81391, 3059.9,
        850.1);
    // No angle has a cosine of 1.01946; a product above 1 has to give a day of 0 hours.
    row("23.4, latitude 67: no sunrise", 234, 67, {"23,4°", "66,6°", "67°", "0h 0mn"}, 1.01946, 5e-6, 0,
        3043.4, 850.0);
    // With 3.14159 for pi, 90° falls just short of a right angle. Its tangent is then about 753700
    // instead of infinite, and the product stays finite.
    row("23.4, North Pole", 234, 90, {"23,4°", "66,6°", "90°", "0h 0mn"}, 326153.07, 5e-3, 0, 2672.7, 928.1);
    // x is only 3.7e-6 below 1, and that gap alone makes the 0.02075 hours. A tolerance of 5e-6
    // would also accept a product of 1, hence 5e-11.
    row("23.0, latitude 67: just under the polar circle", 230, 67, {"23°", "67°", "67°", "0h 1mn"},
        0.9999963111, 5e-11, 0.02075, 3050.0, 850.0);
    row("25.0, latitude 45", 250, 45, {"25°", "65°", "45°", "8h 17mn"}, 0.46631, 5e-6, 8.29403, 3374.9,
        907.3);
    row("20.0, latitude 45", 200, 45, {"20°", "70°", "45°", "9h 9mn"}, 0.36397, 5e-6, 9.15412, 3451.5, 939.0);
}

void CalculatorTest::workedExamples() {
    QFETCH(int, obliquityBar);
    QFETCH(int, latitude);
    QFETCH(QStringList, shown);
    QFETCH(double, x);
    QFETCH(double, xTolerance);
    QFETCH(double, hours);
    QFETCH(double, dotLeft);
    QFETCH(double, dotTop);

    Harness h;
    // Needed even for the row 234 and 45, where the bars already stand: without a change the form
    // would still show its design texts.
    setBars(h, obliquityBar, latitude);
    QCOMPARE(texts(h), shown);

    // The functions are also called directly because the text hides small errors: it shows whole
    // minutes, while 5e-6 hours is 0.018 seconds.
    const double product = daylength::tangentProduct(daylength::obliquityDegrees(obliquityBar), latitude);
    // The test uses <= so that the equator row, with tolerance 0, passes on an exact 0.
    QVERIFY2(std::abs(product - x) <= xTolerance, qPrintable(QString::number(product, 'g', 12)));
    QVERIFY2(std::abs(daylength::daylightHours(product) - hours) <= 5e-6,
             qPrintable(QString::number(daylength::daylightHours(product), 'g', 12)));

    COMPARE_TWIPS(h["Shape25"].left(), dotLeft);
    COMPARE_TWIPS(h["Shape25"].top(), dotTop);
}

void CalculatorTest::linesFollowTheObliquityBarOnly() {
    Harness h;
    h.scroll(QStringLiteral("VScroll1"), 60);
    compareLine(h["Line4"], kDesignAxis);
    compareLine(h["Line6"], kDesignPolarCircle);

    // The bar starts at 234, so it has to leave that value for the handler to run on the way back.
    h.scroll(QStringLiteral("HScroll4"), 233);
    h.scroll(QStringLiteral("HScroll4"), 234);
    // Both ends lie 1300 from the centre (3100, 1910), tilted by the obliquity: 1300 sin 23.4° =
    // 516.3 and 1300 cos 23.4° = 1193.1.
    compareLine(h["Line4"], {3616.3, 3103.1, 2583.7, 716.9});
    // Both ends lie 950 from the same centre. The first is straight above it, the second turned by
    // twice the obliquity, 46.8°: 950 sin 46.8° = 692.5 to the left.
    compareLine(h["Line6"], {3100, 960, 2407.5, 1259.7});

    h.scroll(QStringLiteral("VScroll1"), 10);
    compareLine(h["Line4"], {3616.3, 3103.1, 2583.7, 716.9});
}

void CalculatorTest::designValuesUntilTheFirstChange() {
    Harness h;
    h.click(QStringLiteral("influence"));
    h.click(QStringLiteral("equinoxe"));
    // Opening the panel computes nothing. These texts cannot come from the handlers: the bar
    // counts tenths of a degree, and a computed day length has no blank before mn.
    QCOMPARE(texts(h), QStringList({"23,45°", "66,55°", "45°", "8h 39 mn"}));
    QCOMPARE(h["Shape25"].left(), 3360.0);
    QCOMPARE(h["Shape25"].top(), 960.0);
    QCOMPARE(h["HScroll4"].value(), 234);
    QCOMPARE(h["VScroll1"].value(), 45);

    // The first change recomputes all four texts, even those of the bar left alone.
    h.scroll(QStringLiteral("VScroll1"), 44);
    QCOMPARE(texts(h), QStringList({"23,4°", "66,6°", "44°", "8h 42mn"}));
    QVERIFY(h["Shape25"].left() != 3360.0);
    // Only the obliquity bar redraws the lines, so they keep their design places while the texts
    // and the dot have moved on.
    compareLine(h["Line4"], kDesignAxis);
    compareLine(h["Line6"], kDesignPolarCircle);
}

void CalculatorTest::polarCircleAtWholeDegrees_data() {
    QTest::addColumn<int>("obliquityBar");
    QTest::addColumn<int>("latitude");
    // The latitude is 90 minus the obliquity. The latitude bar holds whole degrees, so only whole
    // obliquities can meet the polar circle exactly.
    QTest::newRow("23.0 at 67") << 230 << 67;
    QTest::newRow("25.0 at 65") << 250 << 65;
    QTest::newRow("20.0 at 70") << 200 << 70;
}

void CalculatorTest::polarCircleAtWholeDegrees() {
    QFETCH(int, obliquityBar);
    QFETCH(int, latitude);
    Harness h;
    setBars(h, obliquityBar, latitude);
    // 3.14159 falls short of pi, so the Sun just grazes the horizon.
    QCOMPARE(h["Text4"].text(), QStringLiteral("0h 1mn"));
    QCOMPARE(h["Text2"].text(), QString::number(latitude) + QStringLiteral("°"));
    // The dot stands at the top of the disc, where the polar-circle line begins.
    COMPARE_TWIPS(h["Shape25"].left(), 3050.0);
    COMPARE_TWIPS(h["Shape25"].top(), 850.0);
}

void CalculatorTest::equatorIsExactlyTwelveHours_data() {
    QTest::addColumn<int>("obliquityBar");
    for (int bar : {200, 217, 234, 250}) {
        QTest::addRow("obliquity bar %d", bar) << bar;
    }
}

void CalculatorTest::equatorIsExactlyTwelveHours() {
    QFETCH(int, obliquityBar);
    const double x = daylength::tangentProduct(daylength::obliquityDegrees(obliquityBar), 0);
    // Qt compares doubles by relative difference, so against 0.0 only an exact zero passes.
    QCOMPARE(x, 0.0);
    QCOMPARE(daylength::daylightHours(x), 12.0);
    Harness h;
    setBars(h, obliquityBar, 0);
    // Because minutes are cut, a result slightly under 12 could read 11h 59mn.
    QCOMPARE(h["Text4"].text(), QStringLiteral("12h 0mn"));
}

void CalculatorTest::numbersFollowTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("obliquityBar");
    QTest::addColumn<QString>("obliquity");
    QTest::addColumn<QString>("polarCircle");

    const QLocale french(QLocale::French, QLocale::France);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("French, 23.4") << french << 234 << "23,4°"
                                  << "66,6°";
    // The bar runs backwards: its left end holds 250 and its right end 200. A whole number of
    // degrees shows no decimal.
    QTest::newRow("French, left end") << french << 250 << "25°"
                                      << "65°";
    QTest::newRow("French, right end") << french << 200 << "20°"
                                       << "70°";
    QTest::newRow("French, 20.1") << french << 201 << "20,1°"
                                  << "69,9°";
    QTest::newRow("German, 24.9") << QLocale(QLocale::German, QLocale::Germany) << 249 << "24,9°"
                                  << "65,1°";
    QTest::newRow("C, 23.4") << QLocale::c() << 234 << "23.4°"
                             << "66.6°";
    QTest::newRow("English, 24.9") << english << 249 << "24.9°"
                                   << "65.1°";
    QTest::newRow("English, right end") << english << 200 << "20°"
                                        << "70°";
}

void CalculatorTest::numbersFollowTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(int, obliquityBar);
    QFETCH(QString, obliquity);
    QFETCH(QString, polarCircle);
    // The locale is passed in, so the default set in initTestCase plays no part here and no form
    // is needed.
    const daylength::Readings r = daylength::readings(obliquityBar, 45, locale);
    QCOMPARE(r.obliquity, obliquity);
    QCOMPARE(r.polarCircle, polarCircle);
    // Whole numbers and the day length do not depend on the locale.
    QCOMPARE(r.latitude, QStringLiteral("45°"));
    QCOMPARE(r.dayLength, daylength::readings(obliquityBar, 45, QLocale::c()).dayLength);
}

void CalculatorTest::everyObliquityReadsShortAndExact() {
    const QLocale french(QLocale::French, QLocale::France);
    for (int bar = 200; bar <= 250; ++bar) {
        const daylength::Readings r = daylength::readings(bar, 45, french);
        for (const QString& text : {r.obliquity, r.polarCircle}) {
            // Five characters hold two digits, the separator, one decimal and the sign. A rounding
            // tail such as 23,399999 would be too long.
            QVERIFY2(text.size() <= 5 && text.endsWith(QStringLiteral("°")), qPrintable(text));
        }
        bool ok = false;
        QCOMPARE(french.toDouble(r.obliquity.chopped(1), &ok), bar / 10.0);
        QVERIFY(ok);
        // Counting in tenths keeps the expected value to a single rounding: 900 - 234 = 666, then
        // 66.6.
        QCOMPARE(french.toDouble(r.polarCircle.chopped(1), &ok), (900 - bar) / 10.0);
        QVERIFY(ok);
    }
    // No group separator, and no leading blank, whatever the size of the number.
    QCOMPARE(writeNumber(12345.5, 15, french), QStringLiteral("12345,5"));
    // English normally writes 12,345.5, so this row shows the group separator dropped and the
    // decimal point kept.
    QCOMPARE(writeNumber(12345.5, 15, QLocale(QLocale::English, QLocale::UnitedStates)),
             QStringLiteral("12345.5"));
}

// No widget is created here, so the test runs without a graphical application object.
QTEST_GUILESS_MAIN(CalculatorTest)
#include "tst_calculator.moc"
