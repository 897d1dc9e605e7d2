// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"

#include <QTest>

#include <cmath>

using namespace variorbe;
using variorbe::testing::Harness;

// Checks the dot that circles in the about box and the buttons that show and hide the box. Each
// test builds its own Harness and moves its fake clock by hand, so 50 ms of clock time make one
// tick without waiting. A tick places the dot with the current angle and then adds 0.1 to it.
class AboutBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void dotAfterTicks_data();
    void dotAfterTicks();
    void stillOnItsCircleAfterALongRun();
    void menuShowsAndOkHides();
};

void AboutBoxTest::dotAfterTicks_data() {
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::newRow("layout place before the first tick") << 0 << 480.0 << 1200.0;
    QTest::newRow("first tick: angle 0") << 1 << 2220.0 << 1500.0;
    QTest::newRow("second tick: angle 0.1 moves up")
        << 2 << 720 * std::cos(0.1) + 1500 << -720 * std::sin(0.1) + 1500;
    // The dot is drawn at 0.1 × 15 = 1.5, near (1551, 782), while the stored angle is already 1.6.
    QTest::newRow("16 ticks: a quarter turn and a bit")
        << 16 << 720 * std::cos(1.5) + 1500 << -720 * std::sin(1.5) + 1500;
}

void AboutBoxTest::dotAfterTicks() {
    QFETCH(int, ticks);
    QFETCH(double, left);
    QFETCH(double, top);
    Harness h;
    h.clock->advance(50 * ticks);
    QCOMPARE(h["Shape20"].left(), left);
    QCOMPARE(h["Shape20"].top(), top);
    QCOMPARE(h.app->angle, 0.1 * ticks);
}

void AboutBoxTest::stillOnItsCircleAfterALongRun() {
    Harness h;
    h["Frame14"].setVisible(false); // ticks whether shown or not
    h.app->flush();
    h.clock->advance(50LL * 100000);
    const double dx = h["Shape20"].left() - 1500;
    const double dy = h["Shape20"].top() - 1500;
    // Only the distance from the centre (1500, 1500) is checked, so rounding summed up in the
    // angle does not matter.
    QVERIFY(std::abs(std::hypot(dx, dy) - 720) < 1e-6);
    QVERIFY(h.app->angle > 9999.0); // grows without bound, never brought back into one turn
}

void AboutBoxTest::menuShowsAndOkHides() {
    Harness h;
    QVERIFY(h["Frame14"].visible());
    h.click("Command1");
    QVERIFY(!h["Frame14"].visible());
    // The second click shows that the button hides and does not toggle.
    h.click("Command1");
    QVERIFY(!h["Frame14"].visible());
    h.click("apropos");
    QVERIFY(h["Frame14"].visible());
    h.click("apropos");
    QVERIFY(h["Frame14"].visible());
}

QTEST_GUILESS_MAIN(AboutBoxTest)
#include "tst_aboutbox.moc"
