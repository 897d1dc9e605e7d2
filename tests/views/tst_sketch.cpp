// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"

#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;

namespace {

// Every element a box can show; the Sun is there from the start.
const QStringList kElements = {"Shape11", "Shape14", "Label21", "Label22", "Line3",
                               "Line7",   "Shape12", "Shape15", "Shape13", "Label23"};

// Lists the visible elements in the order of kElements, not in the order they were clicked, so
// expected lists must follow that order too. Ticking Check4, then Check3, then Check1 still gives
// Shape11 first.
QStringList shownElements(Harness& h) {
    QStringList shown;
    for (const QString& e : kElements) {
        if (h[e].visible()) {
            shown << e;
        }
    }
    return shown;
}

} // namespace

class SketchTest : public QObject {
    Q_OBJECT

  private slots:
    void onlyTheSunAtFirst();
    void eachBoxTogglesItsSet_data();
    void eachBoxTogglesItsSet();
    void boxesActIndependently();
    void elementsStayAsLeftWhenThePanelComesBack();
};

// Shape10 is left out of kElements, which lets the list be empty here while the Sun is checked by
// itself.
void SketchTest::onlyTheSunAtFirst() {
    Harness h;
    h.click(QStringLiteral("influence"));
    h.click(QStringLiteral("orientation"));
    QCOMPARE(h.shownTopicPanels(), QStringList({"Frame11"}));
    QVERIFY(shownElements(h).isEmpty());
    QVERIFY(h["Shape10"].visible());
}

// Qt Test runs the test of the same name once per row. Each set is written in the order of
// kElements, as shownElements() returns it.
void SketchTest::eachBoxTogglesItsSet_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("set");
    QTest::newRow("Earths at the solstices")
        << "Check1" << QStringList({"Shape11", "Shape14", "Label21", "Label22"});
    QTest::newRow("rotation axes") << "Check4" << QStringList({"Line3", "Line7"});
    QTest::newRow("orbit") << "Check2" << QStringList({"Shape12"});
    QTest::newRow("plane of the ecliptic") << "Check3" << QStringList({"Shape15"});
    QTest::newRow("plane of the solstices") << "Check5" << QStringList({"Shape13", "Label23"});
}

void SketchTest::eachBoxTogglesItsSet() {
    QFETCH(QString, box);
    QFETCH(QStringList, set);
    // A new harness per row starts with nothing shown, so the first click must bring up exactly
    // this set and the second must remove it whole.
    Harness h;
    h.click(box);
    QCOMPARE(shownElements(h), set);
    QVERIFY(h["Shape10"].visible());
    h.click(box);
    QVERIFY(shownElements(h).isEmpty());
    QVERIFY(h["Shape10"].visible());
}

void SketchTest::boxesActIndependently() {
    Harness h;
    h.click(QStringLiteral("Check4"));
    h.click(QStringLiteral("Check3"));
    QCOMPARE(shownElements(h), QStringList({"Line3", "Line7", "Shape15"}));
    h.click(QStringLiteral("Check1"));
    QCOMPARE(shownElements(h),
             QStringList({"Shape11", "Shape14", "Label21", "Label22", "Line3", "Line7", "Shape15"}));
    h.click(QStringLiteral("Check4"));
    QCOMPARE(shownElements(h), QStringList({"Shape11", "Shape14", "Label21", "Label22", "Shape15"}));
    // The lead decides for its whole set, whatever the other elements show.
    h["Label21"].setVisible(false);
    h.click(QStringLiteral("Check1"));
    QCOMPARE(shownElements(h), QStringList({"Shape15"}));
}

// Ticks two boxes, leaves through "ex" and returns by the menu: closing the panel must not reset
// what the boxes have shown.
void SketchTest::elementsStayAsLeftWhenThePanelComesBack() {
    Harness h;
    h.click(QStringLiteral("orientation"));
    h.click(QStringLiteral("Check2"));
    h.click(QStringLiteral("Check5"));
    h.click(QStringLiteral("ex"));
    h.click(QStringLiteral("influence"));
    h.click(QStringLiteral("orientation"));
    QCOMPARE(shownElements(h), QStringList({"Shape12", "Shape13", "Label23"}));
}

// No window is made here, as the tests read the model through the harness, so a QCoreApplication
// is enough.
QTEST_GUILESS_MAIN(SketchTest)
#include "tst_sketch.moc"
