// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"

#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;

namespace {
const QString kPrec = QStringLiteral("La modification de l'orientation de l'axe de rotation entraîne une "
                                     "modification du lieu des équinoxes, et des solstices");
const QString kOrbitPlane = QStringLiteral("Modification du plan de l'orbite entraînant une modification du "
                                           "lieu des équinoxes, et des solstices");
const QString kPrecession = QStringLiteral("C'est une des composantes de la précession des équinoxes");
// Marks an expected text that the clicks must leave as panelSwitch set it beforehand. It differs
// from an empty string in the same column, which demands that the text was cleared.
const QString kKept = QStringLiteral("<kept>");
const QString kYearsCaption =
    QStringLiteral("Effet des variations des paramètres orbitaux depuis 700 000 ans");
const QString kYearsLine1 = QStringLiteral(
    "L'excentricité, l'obliquité et la précession changent lentement l'ensoleillement des étés aux "
    "hautes latitudes de l'hémisphère Nord.");
const QString kYearsLine2 = QStringLiteral(
    "Les calottes glaciaires s'étendent quand ces étés sont peu ensoleillés et fondent quand ils le sont "
    "beaucoup : depuis 700 000 ans, périodes glaciaires et interglaciaires se succèdent environ tous les "
    "100 000 ans.");
} // namespace

// Each test builds its own Harness and drives the menus through click(), then reads the controls
// back. Topic panels are read through shownTopicPanels(), which leaves out Frame13 and Frame14:
// both are visible at start-up while that list is empty.
class NavigationTest : public QObject {
    Q_OBJECT

  private slots:
    void startUp();
    void panelSwitch_data();
    void panelSwitch();
    void influenceClosedWithoutChoiceKeepsThePanel();
    void menuBarWalkedFromExcentriciteToLogiciel();
    void orbitPlaneFirstAfterStartUp();
    void orbitPlaneAfterObliquity();
    void glacialPanelCoversAboutBoxUntilReplaced();
    void finEndsTheProgram();
    void switchesLeaveMemoAboutAndStripAlone();
    void everySwitchHidesTheYearsPanel_data();
    void everySwitchHidesTheYearsPanel();
};

void NavigationTest::startUp() {
    Harness h;
    QVERIFY(h.shownTopicPanels().isEmpty());
    QVERIFY(h["Frame13"].visible());
    QVERIFY(h["Frame14"].visible());
    QVERIFY(!h["Frame5"].visible());
    QCOMPARE(h["Combo1"].items(),
             QStringList({"Axe de rotation", "Cercle polaire", "Durée d'ensoleillement", "Excentricité",
                          "Foyer de l'orbite", "obliquité", "Orbite", "Plan de l'écliptique"}));
    // The list is filled but nothing is chosen in it yet.
    QCOMPARE(h["Combo1"].text(), QString());
    QVERIFY(h["Timer6"].enabled());
    QVERIFY(!h["Timer1"].enabled());
    QVERIFY(!h["Timer3"].enabled());
    QVERIFY(!h["Timer5"].enabled());
    QCOMPARE(h.app->phase, 0);
    QCOMPARE(h.app->mode, 0);
    QCOMPARE(h.app->npoints, 0);
    QCOMPARE(h["Frame5"].caption(), QString());
}

// A row gives the clicks, the one topic panel that must remain, and what becomes of the timers and
// the three texts. The rows through "influence" expect blank lines and stopped timers, while
// "distance alone" expects neither, so it is the title's handler that does this cleaning and not
// the item's.
void NavigationTest::panelSwitch_data() {
    QTest::addColumn<QStringList>("menus"); // clicked in order, as the menu bar would
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("stopsTimers");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");

    QTest::newRow("ex") << QStringList{"ex"} << "Frame1" << true << "Effet des variations d'excentricité"
                        << ""
                        << "";
    QTest::newRow("ob") << QStringList{"ob"} << "Frame3" << true << "Effet des variations d'obliquité"
                        << ""
                        << "";
    QTest::newRow("prec") << QStringList{"prec"} << "Frame4" << true
                          << "Effet des variations de l'orientation de l'axe de rotation" << kPrec
                          << kPrecession;
    // This switch writes both lines but leaves the caption of Frame5 alone, so the caption of the
    // previous topic stays. orbitPlaneAfterObliquity checks the same with a real previous topic.
    QTest::newRow("foyer") << QStringList{"foyer"} << "Frame7" << true << kKept << kOrbitPlane << kPrecession;
    QTest::newRow("influence, distance")
        << QStringList{"influence", "distance"} << "Frame8" << true << kKept << ""
        << "";
    QTest::newRow("influence, equinoxe")
        << QStringList{"influence", "equinoxe"} << "Frame9" << true << kKept << ""
        << "";
    QTest::newRow("influence, orientation")
        << QStringList{"influence", "orientation"} << "Frame11" << true << kKept << ""
        << "";
    QTest::newRow("influence, causes")
        << QStringList{"influence", "causes"} << "Frame19" << true << kKept << ""
        << "";
    QTest::newRow("ans") << QStringList{"ans"} << "Frame21" << true << kYearsCaption << kYearsLine1
                         << kYearsLine2;
    // The items alone, as if their title had not run: only orientation stops the animations itself.
    QTest::newRow("distance alone") << QStringList{"distance"} << "Frame8" << false << kKept << kKept
                                    << kKept;
    QTest::newRow("orientation alone")
        << QStringList{"orientation"} << "Frame11" << true << kKept << kKept << kKept;
}

// Every text and timer starts from a value that differs from the start-up state. A switch that
// does nothing can then be told from one that clears, which would be impossible with captions that
// were empty already.
void NavigationTest::panelSwitch() {
    QFETCH(QStringList, menus);
    QFETCH(QString, shown);
    QFETCH(bool, stopsTimers);
    QFETCH(QString, caption);
    QFETCH(QString, line1);
    QFETCH(QString, line2);

    Harness h;
    // A state every switch must clean up or keep: another panel, running timers, texts, the speed frame.
    h["Frame3"].setVisible(true);
    h["Frame6"].setVisible(true);
    h["Timer1"].setEnabled(true);
    h["Timer3"].setEnabled(true);
    h["Frame5"].setCaption(QStringLiteral("before"));
    h["Label1"].setCaption(QStringLiteral("one"));
    h["Label2"].setCaption(QStringLiteral("two"));
    // Lets the prepared state take effect before the first click, so that what is read afterwards
    // is the result of the menus alone.
    h.app->flush();

    for (const QString& m : menus) {
        h.click(m);
    }
    QCOMPARE(h.shownTopicPanels(), QStringList{shown});
    // Compares in both directions: a row with stopsTimers false fails if the timers were stopped,
    // just as a row with true fails if they still run.
    QCOMPARE(!h["Timer1"].enabled(), stopsTimers);
    QCOMPARE(!h["Timer3"].enabled(), stopsTimers);
    // For example, "ob" expects its own caption here, while "foyer" carries kKept and so expects
    // "before" again.
    QCOMPARE(h["Frame5"].caption(), caption == kKept ? QStringLiteral("before") : caption);
    QCOMPARE(h["Label1"].caption(), line1 == kKept ? QStringLiteral("one") : line1);
    QCOMPARE(h["Label2"].caption(), line2 == kKept ? QStringLiteral("two") : line2);
    // Only the orientation title hides the slideshow's speed frame.
    QCOMPARE(h["Frame6"].visible(), !menus.contains(QStringLiteral("prec")));
}

// Opening the title already stops the animations and blanks the lines, even if no item is then
// picked. The panel and its caption belong to the last topic, here "ex", and must survive until an
// item replaces them.
void NavigationTest::influenceClosedWithoutChoiceKeepsThePanel() {
    Harness h;
    h.click("ex");
    h["Timer1"].setEnabled(true);
    h["Label1"].setCaption(QStringLiteral("Equinoxe"));
    h.click("influence");
    QCOMPARE(h.shownTopicPanels(), QStringList{"Frame1"});
    QVERIFY(!h["Timer1"].enabled());
    QCOMPARE(h["Label1"].caption(), QString());
    QCOMPARE(h["Frame5"].caption(), QStringLiteral("Effet des variations d'excentricité"));
}

// The last title that shows a panel is "prec", so Frame4 and its caption remain at the end. The
// lines that "prec" wrote are gone because "influence" cleared them on the way, and neither "sol"
// nor "log" may put anything in their place.
void NavigationTest::menuBarWalkedFromExcentriciteToLogiciel() {
    Harness h;
    // Moving along the open bar opens each title in turn; "foyer" is only highlighted.
    for (const char* title : {"ex", "ob", "prec", "influence", "sol", "log"}) {
        h.click(QString::fromLatin1(title));
    }
    QCOMPARE(h.shownTopicPanels(), QStringList{"Frame4"});
    QCOMPARE(h["Frame5"].caption(),
             QStringLiteral("Effet des variations de l'orientation de l'axe de rotation"));
    QCOMPARE(h["Label1"].caption(), QString());
    QCOMPARE(h["Label2"].caption(), QString());
}

void NavigationTest::orbitPlaneFirstAfterStartUp() {
    Harness h;
    h.click("foyer");
    QCOMPARE(h.shownTopicPanels(), QStringList{"Frame7"});
    // No topic has set a caption yet and "foyer" sets none, so it is still empty as at start-up.
    QCOMPARE(h["Frame5"].caption(), QString());
    QCOMPARE(h["Label1"].caption(), kOrbitPlane);
    QCOMPARE(h["Label2"].caption(), kPrecession);
}

void NavigationTest::orbitPlaneAfterObliquity() {
    Harness h;
    h.click("ob");
    h.click("foyer");
    QCOMPARE(h["Frame5"].caption(), QStringLiteral("Effet des variations d'obliquité"));
    QCOMPARE(h["Label1"].caption(), kOrbitPlane);
}

// Frame14 keeps its visible flag through all the clicks, so the glacial panel cannot rely on
// hiding it. Once "prec" has replaced that panel, Frame14 must still be visible without anything
// having to show it again.
void NavigationTest::glacialPanelCoversAboutBoxUntilReplaced() {
    Harness h;
    h.click("influence");
    h.click("causes");
    QVERIFY(h["Frame14"].visible()); // still counts as shown, only covered
    h.click("apropos");
    QVERIFY(h["Frame14"].visible());
    h.click("prec");
    QCOMPARE(h.shownTopicPanels(), QStringList{"Frame4"});
    QVERIFY(h["Frame14"].visible());
}

void NavigationTest::finEndsTheProgram() {
    Harness h;
    h.click("max");
    h.click("fin");
    // The platform of the harness counts the requests to quit, so the test goes on after "fin" and
    // can check that there was exactly one.
    QCOMPARE(h.platform.quits, 1);
}

// Frame5, Frame14, Timer5, phase and mode are all set to the opposite of their start-up values, or
// away from zero. A switch that restored the start-up state would therefore be caught. The clicks
// build on each other in one harness, so each switch also starts from the panel left by the one
// before.
void NavigationTest::switchesLeaveMemoAboutAndStripAlone() {
    Harness h;
    h["Frame5"].setVisible(true);
    h["Frame14"].setVisible(false);
    h["Timer5"].setEnabled(true);
    h.app->phase = 2;
    h.app->mode = 1;
    for (const char* m :
         {"ex", "ob", "prec", "foyer", "influence", "distance", "equinoxe", "orientation", "causes", "ans"}) {
        h.click(QString::fromLatin1(m));
        QVERIFY(h["Frame5"].visible());
        QVERIFY(!h["Frame14"].visible());
        QVERIFY(h["Frame13"].visible());
        QVERIFY(h["Timer5"].enabled());
        QVERIFY(h["Timer6"].enabled());
        QCOMPARE(h.app->phase, 2);
        QCOMPARE(h.app->mode, 1);
        // This holds after "influence" too, although that title shows no panel of its own: Frame7,
        // left by "foyer", is still there.
        QCOMPARE(h.shownTopicPanels().size(), 1);
    }
}

void NavigationTest::everySwitchHidesTheYearsPanel_data() {
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ex") << QStringList{"ex"} << "Frame1";
    QTest::newRow("ob") << QStringList{"ob"} << "Frame3";
    QTest::newRow("prec") << QStringList{"prec"} << "Frame4";
    QTest::newRow("foyer") << QStringList{"foyer"} << "Frame7";
    QTest::newRow("influence, distance") << QStringList{"influence", "distance"} << "Frame8";
    QTest::newRow("influence, equinoxe") << QStringList{"influence", "equinoxe"} << "Frame9";
    QTest::newRow("influence, orientation") << QStringList{"influence", "orientation"} << "Frame11";
    QTest::newRow("influence, causes") << QStringList{"influence", "causes"} << "Frame19";
    // A second click on the same item must leave its panel shown and not toggle it away.
    QTest::newRow("ans again") << QStringList{"ans"} << "Frame21";
}

void NavigationTest::everySwitchHidesTheYearsPanel() {
    QFETCH(QStringList, menus);
    QFETCH(QString, shown);

    Harness h;
    h.click("ans");
    // Makes sure that the years panel really was shown, or its absence later would prove nothing.
    QCOMPARE(h.shownTopicPanels(), QStringList{"Frame21"});
    for (const QString& m : menus) {
        h.click(m);
    }
    QCOMPARE(h.shownTopicPanels(), QStringList{shown});
    // Both timers are off at start-up and are not switched on here, so this shows that no path
    // through the menus starts them. That running ones are stopped is checked in panelSwitch.
    QVERIFY(!h["Timer1"].enabled());
    QVERIFY(!h["Timer3"].enabled());
}

QTEST_GUILESS_MAIN(NavigationTest)
#include "tst_navigation.moc"
