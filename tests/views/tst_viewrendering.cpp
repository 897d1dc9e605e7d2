// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fakeplatform.h"
#include "support/fuzzy.h"
#include "ui/geometry.h"
#include "ui/mainwindow.h"
#include "ui/painting.h"
#include "ui/view.h"

#include <QPainter>
#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;
using variorbe::testing::near;

namespace {

// A frame painted the way the window shows its surface.
QImage paint(const Control& frame) {
    // The frame's size in twips becomes pixels through the scale. A new QImage has undefined
    // content, so the colours read later count on paintContainer() covering the surface. The frame
    // needn't be open on screen: it is painted straight from the model.
    QImage img(ui::Scale().px(frame.width()), ui::Scale().px(frame.height()), QImage::Format_RGB32);
    QPainter p(&img);
    ui::paintContainer(p, frame, img.rect(), ui::Look());
    return img;
}

// At 15 twips to a pixel, the division drops the fraction: 4627.5 twips is 308.5, hence pixel 308.
// A centre lying between two pixels thus lands on the lower one.
QPoint pixelAt(double xTwips, double yTwips) {
    return {int(xTwips / 15), int(yTwips / 15)};
}

// First and last pixel that is not the white background along a row or a column through `from`.
QPair<int, int> inkExtent(const QImage& img, QPoint from, Qt::Orientation o, int reach) {
    // The starting pixel counts as ink without being tested, so callers check its colour first.
    // The walk goes both ways until the first white pixel, or for `reach` pixels at most. Both
    // ends are inclusive: a width is last - first + 1.
    const auto ink = [&](int i) {
        const QPoint p = o == Qt::Horizontal ? QPoint(i, from.y()) : QPoint(from.x(), i);
        return img.pixelColor(p) != QColor(Qt::white);
    };
    const int c = o == Qt::Horizontal ? from.x() : from.y();
    int first = c;
    int last = c;
    while (first > c - reach && ink(first - 1)) {
        --first;
    }
    while (last < c + reach && ink(last + 1)) {
        ++last;
    }
    return {first, last};
}

// Width of the pale-cyan ring met going out from `centre` one way: the Earth left
// visible around its cap.
int cyanRing(const QImage& img, QPoint centre, QPoint step) {
    const QColor paleCyan(0xC0, 0xFF, 0xFF);
    // Crosses the cap first, for 39 steps at most. If no pale cyan turns up, the second loop ends
    // at once and the result is 0, which the caller rejects with its lower bound.
    QPoint p = centre;
    int steps = 0;
    while (img.pixelColor(p) != paleCyan && ++steps < 40) {
        p += step;
    }
    int ring = 0;
    while (img.pixelColor(p) == paleCyan) {
        ++ring;
        p += step;
    }
    return ring;
}

} // namespace

class ViewRenderingTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void sketchWithEveryBoxTicked_data();
    void sketchWithEveryBoxTicked();
    void orbitFocusSunIsASmallDiscCentredInItsBox();
    void iceCapsAreConcentricAndInFront_data();
    void iceCapsAreConcentricAndInFront();
    void glacialPanelCoversTheAboutBox();
    void checkBoxesLieOnWhite();
};

void ViewRenderingTest::initTestCase() {}

// Positions are in twips within Frame11. The first row fixes the colour of the bare plane; the
// others lie where another shape overlaps it and must win, so a wrong drawing order shows up as
// the plane's colour.
void ViewRenderingTest::sketchWithEveryBoxTicked_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("plane of the ecliptic, nothing else there")
        << 4800.0 << 5500.0 << QColor(0xFF, 0xE0, 0xC0);
    QTest::newRow("Sun in front of the plane") << 3427.5 << 5032.5 << QColor(Qt::yellow);
    QTest::newRow("winter Earth in front of the plane") << 1800.0 << 5150.0 << QColor(Qt::blue);
    QTest::newRow("summer Earth in front of the plane") << 6375.0 << 5150.0 << QColor(Qt::blue);
    QTest::newRow("solstice plane outline in front of the plane") << 4800.0 << 5045.0 << QColor(Qt::black);
    QTest::newRow("orbit outline in front of the plane") << 4087.5 << 6005.0 << QColor(Qt::magenta);
}

void ViewRenderingTest::sketchWithEveryBoxTicked() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QColor, colour);
    Harness h;
    // Boxes start unticked in a new harness, so one click on each brings every set up together,
    // the case where the order of drawing matters most.
    for (const char* box : {"Check1", "Check2", "Check3", "Check4", "Check5"}) {
        h.click(QString::fromLatin1(box));
    }
    const QImage img = paint(h["Frame11"]);
    const QColor seen = img.pixelColor(pixelAt(x, y));
    QVERIFY2(near(seen, colour, 24),
             qPrintable(seen.name() + QStringLiteral(" instead of ") + colour.name()));
}

void ViewRenderingTest::orbitFocusSunIsASmallDiscCentredInItsBox() {
    Harness h;
    const QImage img = paint(h["Frame7"]);
    // The middle of the box: 4440 + 375 / 2 = 4627.5 twips, which gives pixel (308, 240).
    const QPoint centre = pixelAt(4627.5, 3607.5);
    QCOMPARE(img.pixelColor(centre), QColor(Qt::yellow));
    // A reach of 20 goes well past the 8 pixels expected on each side, so a 25-pixel oval would be
    // measured in full rather than cut to a passing width.
    const auto across = inkExtent(img, centre, Qt::Horizontal, 20);
    const auto down = inkExtent(img, centre, Qt::Vertical, 20);
    // 255 twips make 17 pixels both ways: a disc, not a 25 x 17 oval.
    QCOMPARE(across.second - across.first + 1, 17);
    QCOMPARE(down.second - down.first + 1, 17);
    // Centred in the 375-wide box that starts at 4440 twips (296 px): 60 twips = 4 px in.
    QCOMPARE(across.first, 300);
    QCOMPARE(down.first, 232);
}

// Both points are the shared centre of an Earth and its cap, in twips within Frame20; the first
// falls on pixel (468, 84).
void ViewRenderingTest::iceCapsAreConcentricAndInFront_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("large cap on the upper Earth") << 7027.5 << 1267.5;
    QTest::newRow("small cap on the lower Earth") << 7027.5 << 2947.5;
}

void ViewRenderingTest::iceCapsAreConcentricAndInFront() {
    QFETCH(double, x);
    QFETCH(double, y);
    Harness h;
    const QImage img = paint(h["Frame20"]);
    const QPoint centre = pixelAt(x, y);
    // White at the centre shows that the cap is drawn over the Earth; behind it, the pale cyan
    // would be seen here.
    QCOMPARE(img.pixelColor(centre), QColor(Qt::white));
    // As wide a ring of Earth on each side: the cap shares the Earth's centre.
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
        const int before = cyanRing(img, centre, -step);
        const int after = cyanRing(img, centre, step);
        // Guards the comparison below: two rings that were not found would both be 0 and pass as
        // equal.
        QVERIFY(before > 10);
        // One pixel of difference is allowed because the centre, at 468.5, was cut down to a whole
        // pixel.
        QVERIFY2(qAbs(before - after) <= 1,
                 qPrintable(QStringLiteral("%1 against %2").arg(before).arg(after)));
    }
}

// The about box stays visible while the other panel is open, so visibility alone can't tell
// whether it is covered. The test asks the real window which widget is on top at given points
// instead.
void ViewRenderingTest::glacialPanelCoversTheAboutBox() {
    Harness h;
    ui::MainWindow window(*h.app);
    window.show();
    QVERIFY(h["Frame14"].visible());
    QWidget* client = window.centralWidget();
    QWidget* about = window.view().widgetOf(QStringLiteral("Frame14"));
    const QRect aboutBox = ui::Scale().boxRect(h["Frame14"]);
    // The four corners and the centre: a panel too small or badly placed would leave at least one
    // corner of the about box uncovered. The corners of a QRect are pixels inside it, so they all
    // belong to the box.
    const QList<QPoint> probes = {aboutBox.topLeft(), aboutBox.topRight(), aboutBox.bottomLeft(),
                                  aboutBox.bottomRight(), aboutBox.center()};
    const auto topmostIsIn = [&](QWidget* panel) {
        for (const QPoint& p : probes) {
            QWidget* w = client->childAt(p);
            // childAt() returns the deepest widget at the point, which may be a control inside the
            // panel, so descendants count as the panel too. Null means that the point shows the
            // bare client area.
            if (w == nullptr || (w != panel && !panel->isAncestorOf(w))) {
                return false;
            }
        }
        return true;
    };

    h.click(QStringLiteral("influence"));
    h.click(QStringLiteral("causes"));
    QVERIFY(h["Frame14"].visible());
    QVERIFY(topmostIsIn(window.view().widgetOf(QStringLiteral("Frame19"))));

    h.click(QStringLiteral("foyer"));
    QVERIFY(topmostIsIn(about));
}

void ViewRenderingTest::checkBoxesLieOnWhite() {
    Harness h;
    ui::MainWindow window(*h.app);
    window.show();
    h.click(QStringLiteral("orientation"));
    QWidget* box = window.view().widgetOf(QStringLiteral("Check2"));
    // The box is about 2055 / 15 = 137 pixels wide, so the sample three pixels from the right edge
    // lies past the caption and shows the background alone.
    const QImage img = box->grab().toImage();
    // Right of the short caption "Afficher l'orbite", inside the box's 2055 twips.
    QCOMPARE(img.pixelColor(img.width() - 3, img.height() / 2), QColor(Qt::white));
}

// These tests open real windows with widgets, which need a full QApplication.
QTEST_MAIN(ViewRenderingTest)
#include "tst_viewrendering.moc"
