// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"

#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;

namespace {
// Drives the eccentricity panel through a Harness and a hand-advanced clock, so waits of several
// seconds pass at once and land on exact milliseconds. A menu choice sets the outline and starts
// Timer1; each tick then places Image1, writes the labels, moves the phase on through 0, 1, 2, 3
// and back to 0, and sets the next interval from HScroll1. Mode, phase, interval and the caption
// of Command3 outlive a menu choice, and most of the later tests pin down what happens when they
// disagree. Each test builds its own Harness, so nothing carries over between them.
const QString kConstant = QStringLiteral(
    "La quantité d'énergie solaire reçue par la Terre est constante car l'orbite est circulaire");
const QString kVaries = QStringLiteral("La quantité d'énergie solaire reçue par la Terre varie car l'orbite "
                                       "est elliptique (Quantité d'énergie reçue "
                                       "inversement proportionnelle au carré de la distance)");
const QString kCaption = QStringLiteral("Effet des variations d'excentricité");

// Opens the menu, then picks the case, as the menu bar does.
void choose(Harness& h, const QString& item) {
    // The order matters: "ex" stops Timer1 and the case starts it again, so the reverse order
    // would leave the animation stopped.
    h.click(QStringLiteral("ex"));
    h.click(item);
}
} // namespace

// Qt Test runs the private slots, and a slot ending in _data feeds its rows to the slot of the
// same name without the suffix. Renaming one of a pair means renaming both.
class EccentricityTest : public QObject {
    Q_OBJECT

  private slots:
    void firstUseAfterStartUp_data();
    void firstUseAfterStartUp();
    void eachStep_data();
    void eachStep();
    void sliderTakesEffectOneTickLate();
    void pauseButtonCaptionIsItsState();
    void caseChosenWhilePausedRunsUnderReprise();
    void switchingCaseKeepsPhase();
    void tickWithModeEmptyChangesNothing();
    void modeSetByTheSlideshowDrivesTheTick();
    void tickLeavesCircularCaptionAsTheMenuSetIt();
};

void EccentricityTest::firstUseAfterStartUp_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<double>("orbitLeft");
    // Left and top of Image1, its corner and not its centre.
    QTest::addColumn<QPointF>("earth");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::newRow("null: circle") << "Nul" << Shape::Circle << 2280.0 << QPointF(2520, 2640)
                                  << "Solstice     HN : hiver, HS : été" << kConstant;
    QTest::newRow("maximal: ellipse") << "max" << Shape::Oval << 2000.0 << QPointF(1440, 2640)
                                      << "Solstices   HN : hiver, HS : été" << kVaries;
}

// Checks the state right after the choice, one millisecond before the first tick, and on it. The
// outline shows at once, but the Earth and its text wait for the tick.
void EccentricityTest::firstUseAfterStartUp() {
    QFETCH(QString, item);
    QFETCH(Shape, shape);
    QFETCH(double, orbitLeft);
    QFETCH(QPointF, earth);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    Harness h;
    choose(h, item);
    QVERIFY(h["Frame1"].visible());
    QVERIFY(h["Shape1"].visible());
    QVERIFY(h["Shape2"].visible());
    QVERIFY(h["Frame2"].visible());
    QCOMPARE(h["Shape1"].shape(), shape);
    QCOMPARE(h["Shape1"].left(), orbitLeft);
    QVERIFY(!h["Image1"].visible());
    QCOMPARE(h.clock->remaining("Timer1"), 3000);

    // 2999 ms then 1 ms brackets the first tick, so a delay that is off by a single millisecond
    // fails on one side or the other.
    h.clock->advance(2999);
    QVERIFY(!h["Image1"].visible());
    QCOMPARE(h.app->phase, 0);
    QCOMPARE(h["Label1"].caption(), QString());

    h.clock->advance(1);
    QVERIFY(h["Image1"].visible());
    QCOMPARE(QPointF(h["Image1"].left(), h["Image1"].top()), earth);
    QCOMPARE(h["Label1"].caption(), line1);
    QCOMPARE(h["Label2"].caption(), line2);
    QCOMPARE(h["Frame5"].caption(), kCaption);
    QCOMPARE(h.app->phase, 1);
    QCOMPARE(h["Timer1"].interval(), 2500);
    QCOMPARE(h.clock->remaining("Timer1"), 2500);
}

void EccentricityTest::eachStep_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QPointF>("earth");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<int>("nextPhase");
    // The two cases word and space their solstice lines differently ("Solstices" with three spaces
    // here, "Solstice" with five for the circle), and the comparison is exact.
    QTest::newRow("ellipse, phase 0: left end")
        << "max" << 0 << QPointF(1440, 2640) << "Solstices   HN : hiver, HS : été" << 1;
    QTest::newRow("ellipse, phase 1: top") << "max" << 1 << QPointF(4560, 720) << "Equinoxe" << 2;
    QTest::newRow("ellipse, phase 2: right end")
        << "max" << 2 << QPointF(6840, 2520) << "Solstices   HN : été, HS : hiver" << 3;
    QTest::newRow("ellipse, phase 3: bottom, back to 0")
        << "max" << 3 << QPointF(4560, 4440) << "Equinoxe" << 0;
    QTest::newRow("circle, phase 0: left end")
        << "Nul" << 0 << QPointF(2520, 2640) << "Solstice     HN : hiver, HS : été" << 1;
    QTest::newRow("circle, phase 1: top") << "Nul" << 1 << QPointF(4440, 720) << "Equinoxe" << 2;
    QTest::newRow("circle, phase 2: right end")
        << "Nul" << 2 << QPointF(6360, 2640) << "Solstice     HN : été, HS : hiver" << 3;
    QTest::newRow("circle, phase 3: bottom, back to 0")
        << "Nul" << 3 << QPointF(4440, 4440) << "Equinoxe" << 0;
}

void EccentricityTest::eachStep() {
    QFETCH(QString, item);
    QFETCH(int, phase);
    QFETCH(QPointF, earth);
    QFETCH(QString, line1);
    QFETCH(int, nextPhase);
    Harness h;
    choose(h, item);
    // Writing the phase directly lets each row test one step without running those before it.
    h.app->phase = phase;
    h.tick("Timer1");
    QCOMPARE(QPointF(h["Image1"].left(), h["Image1"].top()), earth);
    QCOMPARE(h["Label1"].caption(), line1);
    QCOMPARE(h.app->phase, nextPhase);
}

void EccentricityTest::sliderTakesEffectOneTickLate() {
    Harness h;
    choose(h, "Nul");
    h.clock->advance(3000); // first tick: the default value 2500 gives 2500 ms
    h.scroll("HScroll1", 4500);
    // Moving the slider leaves the wait already under way untouched; only the next tick reads the
    // value.
    QCOMPARE(h.clock->remaining("Timer1"), 2500);
    h.clock->advance(2500); // this tick reads the new value
    QCOMPARE(h.app->phase, 2);
    // The delay is 5000 less the slider's value: 5000 - 4500 = 500 ms here, and 5000 - 500 = 4500
    // ms after the next move.
    QCOMPARE(h.clock->remaining("Timer1"), 500);
    h.scroll("HScroll1", 500);
    h.clock->advance(500);
    QCOMPARE(h.app->phase, 3);
    QCOMPARE(h.clock->remaining("Timer1"), 4500);
    h.clock->advance(4499);
    QCOMPARE(h.app->phase, 3);
    h.clock->advance(1);
    QCOMPARE(h.app->phase, 0);
}

void EccentricityTest::pauseButtonCaptionIsItsState() {
    Harness h;
    choose(h, "max");
    h.clock->advance(3000);
    h.click("Command3");
    QCOMPARE(h["Command3"].caption(), QStringLiteral("Reprise"));
    QVERIFY(!h["Timer1"].enabled());
    // Four times the 2500 ms interval, so a timer still running would have moved the phase.
    h.clock->advance(10000);
    QCOMPARE(h.app->phase, 1);
    h.click("Command3");
    QCOMPARE(h["Command3"].caption(), QStringLiteral("Pause"));
    QVERIFY(h["Timer1"].enabled());
    h.clock->advance(2500);
    QCOMPARE(h.app->phase, 2);

    // Stopped by the menu while the button reads "Pause": two presses to run again.
    h.click("ex");
    QVERIFY(!h["Timer1"].enabled());
    QCOMPARE(h["Command3"].caption(), QStringLiteral("Pause"));
    // The press acts on the caption, not on the timer: "Pause" turns to "Reprise" and stops a
    // timer that is already stopped. The next press starts it.
    h.click("Command3");
    QVERIFY(!h["Timer1"].enabled());
    h.clock->advance(10000);
    QCOMPARE(h.app->phase, 2);
    h.click("Command3");
    QVERIFY(h["Timer1"].enabled());
    h.clock->advance(2500);
    QCOMPARE(h.app->phase, 3);
    QCOMPARE(h["Label1"].caption(), QStringLiteral("Solstices   HN : été, HS : hiver"));
}

// Choosing a case starts the timer but leaves the caption alone, so the animation runs while the
// button still offers "Reprise".
void EccentricityTest::caseChosenWhilePausedRunsUnderReprise() {
    Harness h;
    choose(h, "Nul");
    h.click("Command3");
    choose(h, "max");
    QCOMPARE(h["Command3"].caption(), QStringLiteral("Reprise"));
    QVERIFY(h["Timer1"].enabled());
    h.click("Command3"); // "Reprise" → "Pause", still running
    QVERIFY(h["Timer1"].enabled());
    h.clock->advance(3000);
    QCOMPARE(h.app->phase, 1);
    h.click("Command3");
    QVERIFY(!h["Timer1"].enabled());
}

void EccentricityTest::switchingCaseKeepsPhase() {
    Harness h;
    choose(h, "Nul");
    h.clock->advance(3000 + 2500); // phases 0 and 1 shown
    choose(h, "max");
    // The new case hides the Earth until its next tick, which then shows phase 2 at the ellipse's
    // right end, not phase 0.
    QVERIFY(!h["Image1"].visible());
    QCOMPARE(h.app->phase, 2);
    h.clock->advance(2500); // the interval that the last tick set
    QVERIFY(h["Image1"].visible());
    QCOMPARE(QPointF(h["Image1"].left(), h["Image1"].top()), QPointF(6840, 2520));
    QCOMPARE(h["Label1"].caption(), QStringLiteral("Solstices   HN : été, HS : hiver"));
}

void EccentricityTest::tickWithModeEmptyChangesNothing() {
    Harness h;
    h.click("ex");
    h.scroll("HScroll1", 1000);
    // No case was chosen, so the timer is stopped under "Pause": the first press only changes the
    // caption, the second starts it.
    h.click("Command3");
    h.click("Command3");
    QVERIFY(h["Timer1"].enabled());
    h.clock->advance(3000 * 3);
    QVERIFY(!h["Image1"].visible());
    // A tick that read the slider would have set 5000 - 1000 = 4000 ms. The unchanged 3000 shows
    // that three ticks passed without reaching that step.
    QCOMPARE(h["Timer1"].interval(), 3000);
    QCOMPARE(h.app->phase, 0);
    QCOMPARE(h["Label1"].caption(), QString());
    QCOMPARE(h["Label2"].caption(), QString());
    QCOMPARE(QPointF(h["Image1"].left(), h["Image1"].top()), QPointF(4440, 4440));
}

void EccentricityTest::modeSetByTheSlideshowDrivesTheTick() {
    Harness h;
    h.click("prec");
    h.click("ex2"); // mode 2, no picture read before its tick
    h.click("ex");  // stops the slideshow
    // Stopping the slideshow does not clear the mode it set, and Timer1's tick chooses its case
    // from that same field.
    QCOMPARE(h.app->mode, 2);
    h.click("Command3");
    h.click("Command3");
    h.clock->advance(3000);
    QVERIFY(!h["Shape1"].visible()); // no outline chosen, the elliptic case all the same
    QCOMPARE(QPointF(h["Image1"].left(), h["Image1"].top()), QPointF(1440, 2640));
    QCOMPARE(h["Label1"].caption(), QStringLiteral("Solstices   HN : hiver, HS : été"));
    QCOMPARE(h["Label2"].caption(), kVaries);
    QVERIFY(h.platform.errors.isEmpty());
}

void EccentricityTest::tickLeavesCircularCaptionAsTheMenuSetIt() {
    Harness h;
    choose(h, "Nul");
    h.click("ob"); // another caption; the timers stop
    h.click("Command3");
    h.click("Command3");
    h.clock->advance(3000);
    // With the circle, a tick rewrites Label2 but not the caption of Frame5, which still shows the
    // text of the other panel. With mode 2 the tick writes that caption as well.
    QCOMPARE(h["Label2"].caption(), kConstant);
    QCOMPARE(h["Frame5"].caption(), QStringLiteral("Effet des variations d'obliquité"));
    h.app->mode = 2;
    h.clock->advance(2500);
    QCOMPARE(h["Frame5"].caption(), kCaption);
}

// Runs with a QCoreApplication, so no widget can be created in these tests.
QTEST_GUILESS_MAIN(EccentricityTest)
#include "tst_eccentricity.moc"
