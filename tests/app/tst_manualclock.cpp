// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"

#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;

// The manual clock is the time of every handler test: it must follow the
// timer rules exactly or those tests prove nothing.
class ManualClockTest : public QObject {
    Q_OBJECT

  private slots:
    void ticksOnlyWhenDue();
    void intervalWrittenInsideTheTickSetsTheNextGap();
    void disabledTimerGetsNoMoreTicks();
    void hiddenFrameKeepsItsTimerTicking();
};

// The layout gives Timer1 an interval of 3000 ms, so the boundary is tried on both sides: nothing
// at 2999, one tick at 3000. The last call moves the time to 9000 in one jump, and the ticks due
// at 6000 and 9000 must both arrive, which makes three.
void ManualClockTest::ticksOnlyWhenDue() {
    Harness h;
    h["Timer1"].setEnabled(true);
    h.app->flush();
    int ticks = 0;
    h.app->replaceHandler(QStringLiteral("Timer1"), Event::Timer, [&](App&) { ++ticks; });
    h.clock->advance(2999);
    QCOMPARE(ticks, 0);
    h.clock->advance(1);
    QCOMPARE(ticks, 1);
    h.clock->advance(6000);
    QCOMPARE(ticks, 3);
}

void ManualClockTest::intervalWrittenInsideTheTickSetsTheNextGap() {
    Harness h;
    QList<qint64> at;
    h.app->replaceHandler(QStringLiteral("Timer1"), Event::Timer, [&](App& a) {
        // Records the time of each tick before rewriting the interval. The first gap is still the
        // layout's 3000; the later ones are 500, and a tick due exactly at the end of the advance
        // counts.
        at << h.clock->now();
        a["Timer1"].setInterval(500);
    });
    h["Timer1"].setEnabled(true);
    h.app->flush();
    h.clock->advance(4000);
    QCOMPARE(at, (QList<qint64>{3000, 3500, 4000}));
}

void ManualClockTest::disabledTimerGetsNoMoreTicks() {
    Harness h;
    int ticks = 0;
    h.app->replaceHandler(QStringLiteral("Timer3"), Event::Timer, [&](App&) { ++ticks; });
    h["Timer3"].setEnabled(true);
    h.app->flush();
    h.clock->advance(3000);
    h.click("prec"); // a panel switch stops it
    // -1 means that no tick is pending.
    QCOMPARE(h.clock->remaining(QStringLiteral("Timer3")), -1);
    h.clock->advance(30000);
    QCOMPARE(ticks, 1);
}

void ManualClockTest::hiddenFrameKeepsItsTimerTicking() {
    Harness h;
    h["Frame14"].setVisible(false);
    h.app->flush();
    // Shape20 moves only if a handler ran, so its position stands in for a tick count.
    const double before = h["Shape20"].left();
    h.clock->advance(50);
    QVERIFY(h["Shape20"].left() != before);
}

QTEST_GUILESS_MAIN(ManualClockTest)
#include "tst_manualclock.moc"
