// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowharness.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace variorbe;
using variorbe::testing::WindowHarness;

namespace {

bool isBlue(const QColor& c) {
    return c.blue() > 200 && c.red() < 80 && c.green() < 80;
}
bool isWhite(const QColor& c) {
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}
bool isRed(const QColor& c) {
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

// Middle of the Earth picture's box, in pixels of Frame1, for the box's Left,Top in twips.
QPointF earthCentre(double left, double top) {
    return {(left + 555) / 15.0, (top + 667.5) / 15.0};
}

QColor at(const QImage& img, QPointF p) {
    return img.pixelColor(p.toPoint());
}

} // namespace

class AnimationViewTest : public QObject {
    Q_OBJECT

  private slots:
    void earthIsDrawnStretchedAtTheTicksPlace();
    void slideFillsTheMovedImageBox();
};

void AnimationViewTest::earthIsDrawnStretchedAtTheTicksPlace() {
    WindowHarness h;
    h.click("ex");
    h.click("max");
    QImage img = h.grab("Frame1");
    const QPointF first = earthCentre(1440, 2640);
    QVERIFY(!isBlue(at(img, first + QPointF(20, 0)))); // hidden until the first tick

    h.clock->advance(3000);
    img = h.grab("Frame1");
    // The 98 x 119 picture, its disc of radius 40 centred, stretched to 74 x 89 pixels:
    // about 30 pixels of radius across and down. Points are taken off the drawn axis.
    for (QPointF d : {QPointF(26, 0), QPointF(-26, 0), QPointF(12, -24), QPointF(-12, 24)}) {
        QVERIFY2(isBlue(at(img, first + d)), qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
    }
    // Still inside the box, past the disc: the picture's white ground, not more disc.
    QVERIFY(isWhite(at(img, first + QPointF(34, 0))));
    QVERIFY(isWhite(at(img, first + QPointF(0, -34))));
    // The orbit's left end crosses the picture and is drawn over it.
    QVERIFY(isRed(at(img, {2000 / 15.0, (1320 + 3855 / 2.0) / 15.0})));

    h.clock->advance(2500);
    img = h.grab("Frame1");
    const QPointF second = earthCentre(4560, 720);
    QVERIFY(isBlue(at(img, second + QPointF(20, 12)))); // below the outline that crosses it
    QVERIFY(isWhite(at(img, first + QPointF(20, 0))));
}

void AnimationViewTest::slideFillsTheMovedImageBox() {
    QTemporaryDir dir;
    QImage slide(64, 40, QImage::Format_RGB32);
    slide.fill(Qt::red);
    for (int y = 0; y < 40; ++y) {
        for (int x = 32; x < 64; ++x) {
            slide.setPixelColor(x, y, Qt::blue);
        }
    }
    QVERIFY(slide.save(dir.filePath("prec1.jpg"), "JPG", 95));
    WindowHarness h;
    h.platform.pictureDir = QDir(dir.path());
    h.click("prec");
    h.click("ex1");
    h.clock->advance(3000);
    const QImage img = h.grab("Frame4");
    // The box covers 40..753 x 24..489 pixels of the panel; its picture is stretched to it.
    const double top = 24;
    const double height = 465;
    QVERIFY(isRed(at(img, {40 + 6, top + height / 2})));
    QVERIFY(isRed(at(img, {40 + 713 / 2.0 - 12, top + 30})));
    QVERIFY(isBlue(at(img, {40 + 713 / 2.0 + 12, top + height / 2})));
    QVERIFY(isBlue(at(img, {753 - 6, top + 30})));
    QVERIFY(isWhite(at(img, {30, top + height / 2}))); // the panel beside the box
}

QTEST_MAIN(AnimationViewTest)
#include "tst_animationview.moc"
