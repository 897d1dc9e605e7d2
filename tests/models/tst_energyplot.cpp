// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/energy.h"
#include "support/fakeplatform.h"

#include <QTest>

#include <algorithm>

using namespace variorbe;
using variorbe::testing::Harness;

namespace {

const QString kBar = QStringLiteral("HScroll3");
const QString kPoints = QStringLiteral("Shape5");

Control& point(Harness& h, int index) {
    return h.app->form().at(kPoints, index);
}

// Position of an element among its container's children, front first.
qsizetype placeOf(const Control& c) {
    const auto& siblings = c.container()->children();
    return std::find(siblings.begin(), siblings.end(), &c) - siblings.begin();
}

} // namespace

class EnergyPlotTest : public QObject {
    Q_OBJECT

  private slots:
    void pointPlaces_data();
    void pointPlaces();
    void steppingAlongTheBarDrawsTheCurve();
    void goingBackToOneCoversElementZero();
    void pointsSurviveHidingThePanel();
    void changesPastTheLastIndexAddNothing();
};

void EnergyPlotTest::pointPlaces_data() {
    QTest::addColumn<int>("distance");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    // Energy falls with the square of the distance: top = 6465 - 5865 / d² (distance 1,
    // the bar's start, lands on element 0: see goingBackToOneCoversElementZero).
    QTest::newRow("2") << 2 << 1140.0 << 4998.75;
    QTest::newRow("3") << 3 << 1320.0 << 6465 - 5865 / 9.0;
    QTest::newRow("4") << 4 << 1500.0 << 6098.4375;
    QTest::newRow("10") << 10 << 2580.0 << 6406.35;
    QTest::newRow("20") << 20 << 4380.0 << 6450.3375;
    QTest::newRow("40") << 40 << 7980.0 << 6465 - 5865 / 1600.0;
}

void EnergyPlotTest::pointPlaces() {
    QFETCH(int, distance);
    QFETCH(double, left);
    QFETCH(double, top);
    Harness h;
    h.scroll(kBar, distance);
    QCOMPARE(h.app->npoints, 1);
    const Control& added = point(h, 1);
    QVERIFY(added.visible());
    QCOMPARE(added.left(), left);
    QCOMPARE(added.top(), top);
    // A copy of the red square of distance 1, which stays where it is.
    QCOMPARE(added.shape(), Shape::Square);
    QCOMPARE(added.backStyle(), BackStyle::Opaque);
    QCOMPARE(added.backColor(), Color(0x000000FF));
    QCOMPARE(added.width(), 135.0);
    QCOMPARE(point(h, 0).left(), 960.0);
    QCOMPARE(point(h, 0).top(), 600.0);
    QVERIFY(point(h, 0).visible());
}

void EnergyPlotTest::steppingAlongTheBarDrawsTheCurve() {
    Harness h;
    for (int d = 2; d <= 40; ++d) {
        h.scroll(kBar, d);
    }
    // Past the end the value stays at 40: no change, no point.
    h.scroll(kBar, 41);
    QCOMPARE(h.app->npoints, 39);
    QVERIFY(h.app->form().find(kPoints, 40) == nullptr);
    for (int i = 1; i <= 39; ++i) {
        const int d = i + 1;
        QCOMPARE(point(h, i).left(), energy::pointLeft(d));
        QCOMPARE(point(h, i).top(), 6465 - 5865.0 / (d * d));
        QVERIFY(point(h, i).visible());
        // Each point lies lower than the one before: less energy further out.
        QVERIFY(point(h, i).top() > point(h, i - 1).top());
    }
    // The lowest point rests at most on the distance axis, never across it.
    QVERIFY(point(h, 39).top() + 135 <= 6600);
    QVERIFY(point(h, 39).top() + 135 > 6595);
}

void EnergyPlotTest::goingBackToOneCoversElementZero() {
    Harness h;
    h.scroll(kBar, 2);
    h.scroll(kBar, 1);
    QCOMPARE(h.app->npoints, 2);
    const Control& again = point(h, 2);
    QVERIFY(again.visible());
    QCOMPARE(again.left(), 960.0);
    QCOMPARE(again.top(), 600.0);
    // Each new point lies in front of the earlier ones.
    QVERIFY(placeOf(again) < placeOf(point(h, 1)));
    QVERIFY(placeOf(point(h, 1)) < placeOf(point(h, 0)));
}

void EnergyPlotTest::pointsSurviveHidingThePanel() {
    Harness h;
    h.click(QStringLiteral("influence"));
    h.click(QStringLiteral("distance"));
    QVERIFY(h["Frame8"].visible());
    for (int d : {5, 12, 30}) {
        h.scroll(kBar, d);
    }
    h.click(QStringLiteral("ex"));
    QVERIFY(!h["Frame8"].visible());
    h.click(QStringLiteral("influence"));
    h.click(QStringLiteral("distance"));
    QVERIFY(h["Frame8"].isShown());
    QCOMPARE(h.app->npoints, 3);
    QCOMPARE(h["HScroll3"].value(), 30);
    QCOMPARE(point(h, 1).left(), 1680.0);
    QCOMPARE(point(h, 3).left(), 6180.0);
    for (int i = 0; i <= 3; ++i) {
        QVERIFY(point(h, i).isShown());
    }
    h.scroll(kBar, 31);
    QCOMPARE(h.app->npoints, 4);
}

void EnergyPlotTest::changesPastTheLastIndexAddNothing() {
    Harness h;
    for (int i = 0; i < energy::kMaxPoints; ++i) {
        h.scroll(kBar, i % 2 == 0 ? 40 : 1);
    }
    QCOMPARE(h.app->npoints, energy::kMaxPoints);
    QCOMPARE(point(h, energy::kMaxPoints).left(), 7980.0);
    const auto controls = h.app->form().controls().size();

    h.scroll(kBar, 20);
    h.scroll(kBar, 21);
    QCOMPARE(h.app->npoints, energy::kMaxPoints);
    QCOMPARE(h.app->form().controls().size(), controls);
    QVERIFY(h.app->form().find(kPoints, energy::kMaxPoints + 1) == nullptr);
    QVERIFY(h.platform.errors.isEmpty());
    QCOMPARE(h.platform.quits, 0);
    QCOMPARE(h["HScroll3"].value(), 21);
}

QTEST_GUILESS_MAIN(EnergyPlotTest)
#include "tst_energyplot.moc"
