// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fuzzy.h"
#include "support/windowharness.h"
#include "support/workingfolder.h"
#include "ui/geometry.h"
#include "ui/painting.h"
#include "ui/qtplatform.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTest>

using namespace variorbe;
using variorbe::testing::rowRun;
using variorbe::testing::WindowHarness;

namespace {

// A frame painted the way its widget paints it, on a surface of the given pixel ratio.
QImage paint(const Control& frame, qreal ratio) {
    const QSize logical(ui::Scale().px(frame.width()), ui::Scale().px(frame.height()));
    QImage img((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    // Must be set before the painter opens: it then takes logical coordinates and draws them on
    // the finer grid, so the same call serves both ratios.
    img.setDevicePixelRatio(ratio);
    QPainter p(&img);
    ui::paintContainer(p, frame, QRect(QPoint(0, 0), logical), ui::Look());
    return img;
}

QRect device(const QRect& logical, int ratio) {
    // Corner and size are multiplied, not the edges, because QRect's right and bottom are
    // inclusive. A width of 30 from x = 10 covers 10 to 39 and becomes 20 to 79; doubling the
    // right edge would give 78.
    return {logical.topLeft() * ratio, logical.size() * ratio};
}

// Aligned 2 x 2 blocks whose four pixels are not all alike. A picture painted at ratio 1
// and doubled has none; one painted on the finer grid has them along every edge.
int detailedBlocks(const QImage& img, const QRect& area) {
    int count = 0;
    // Clearing the lowest bit starts on an even row, for example 7 becomes 6, so the blocks
    // coincide with the doubled pixels. Blocks straddling two of them would report detail in a
    // merely enlarged picture. The upper limit leaves out a block that is cut off.
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb a = img.pixel(x, y);
            if (img.pixel(x + 1, y) != a || img.pixel(x, y + 1) != a || img.pixel(x + 1, y + 1) != a) {
                ++count;
            }
        }
    }
    return count;
}

QSet<QRgb> colours(const QImage& img, const QRect& area) {
    QSet<QRgb> found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Alpha is forced to opaque so that the result matches qRgb() values whatever the
            // image stores there.
            found.insert(img.pixel(x, y) | 0xFF000000u);
        }
    }
    return found;
}

const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

// Most checks compare a painting at ratio 2 with what enlarging a ratio 1 painting would give.
// Those that use a window's own ratio rely on main() having set the scale factor.
class HighDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void circleIsDrawnOnTheFinerGrid();
    void textsAndSlantedLinesHaveFineDetail_data();
    void textsAndSlantedLinesHaveFineDetail();
    void windowPaintsAtItsPixelRatio();
    void picturesAreDecodedAtTheDevicePixelSize();
    void pictureIsDrawnPixelForPixel();
};

void HighDpiTest::circleIsDrawnOnTheFinerGrid() {
    WindowHarness h;
    Control& sun = h["Shape2"]; // yellow circle, yellow border, on the white panel
    sun.setVisible(true);
    const QImage one = paint(h["Frame1"], 1);
    const QImage two = paint(h["Frame1"], 2);
    QCOMPARE(two.size(), one.size() * 2);

    const QRect figure = ui::Scale().figureRect(sun);
    const int centre = figure.center().y();
    const auto across1 = rowRun(one, centre, kYellow);
    const auto across2 = rowRun(two, 2 * centre, kYellow);
    // The run's two ends are both inside the circle, hence the + 1. At ratio 2 the width should be
    // 66, with one pixel allowed either way since the outline is rounded afresh on the finer grid.
    QCOMPARE(across1.second - across1.first + 1, 33);
    QVERIFY2(qAbs(across2.second - across2.first + 1 - 66) <= 1,
             qPrintable(QString::number(across2.second - across2.first + 1)));
    QVERIFY(qAbs(across2.first - 2 * across1.first) <= 1);

    // Still drawn without antialiasing: only the figure's colour and the panel's.
    const QRect area2 = device(figure, 2).adjusted(-2, -2, 2, 2);
    // The area reaches two device pixels past the figure, so white must turn up as well. A single
    // blended edge pixel would add a third colour and fail.
    QCOMPARE(colours(two, area2), (QSet<QRgb>{kYellow, kWhite}));
    // The curve follows the device pixels, not 2 x 2 blocks.
    QVERIFY2(detailedBlocks(two, area2) >= 20, qPrintable(QString::number(detailedBlocks(two, area2))));
}

void HighDpiTest::textsAndSlantedLinesHaveFineDetail_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("control");
    QTest::newRow("bold underlined title") << "equinoxe"
                                           << "Frame9"
                                           << "Label8";
    QTest::newRow("small caption") << "equinoxe"
                                   << "Frame9"
                                   << "Label3";
    QTest::newRow("commentary-size text") << "distance"
                                          << "Frame8"
                                          << "Label7";
}

void HighDpiTest::textsAndSlantedLinesHaveFineDetail() {
    QFETCH(QString, menu);
    QFETCH(QString, frame);
    QFETCH(QString, control);
    WindowHarness h;
    h.click(menu);
    const QImage two = paint(h[frame], 2);
    const QRect box = device(ui::Scale().paintedRect(h[control]), 2);
    // Text enlarged from ratio 1 would score 0 here, so the threshold needs only to be clearly
    // above that, not an exact count for one font.
    QVERIFY2(detailedBlocks(two, box) >= 40, qPrintable(QString::number(detailedBlocks(two, box))));

    // The 3-pixel axis of the calculator, a slanted line.
    const QImage calc = paint(h["Frame9"], 2);
    const QRect axis = device(ui::Scale().paintedRect(h["Line4"]), 2);
    QVERIFY(detailedBlocks(calc, axis) >= 40);
}

void HighDpiTest::windowPaintsAtItsPixelRatio() {
    WindowHarness h;
    // Fails first if the scale factor did not take effect, before the pixel checks give a
    // misleading result.
    QCOMPARE(h.window->devicePixelRatio(), 2.0);
    h["Shape2"].setVisible(true);
    h.click("ex");
    const QImage shown = h.grab("Frame1");
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    const QRect area2 = device(ui::Scale().figureRect(h["Shape2"]), 2).adjusted(-2, -2, 2, 2);
    QCOMPARE(colours(shown, area2), (QSet<QRgb>{kYellow, kWhite}));
    QVERIFY(detailedBlocks(shown, area2) >= 20);
}

void HighDpiTest::picturesAreDecodedAtTheDevicePixelSize() {
    QWidget window;
    window.show();
    QCOMPARE(window.devicePixelRatio(), 2.0);
    ui::QtPlatform platform;
    const ui::Scale actualSize;
    platform.setWindow(&window, actualSize);
    // The lambda limits the changed working directory to the load itself, which finds the picture
    // by its bare name.
    const PictureLoad loaded = [&] {
        const testing::WorkingFolder pictures(QStringLiteral(VARIORBE_PICTURE_DIR));
        return platform.loadPicture(QStringLiteral("oblic20.jpg"), QSize(569, 353));
    }();
    QVERIFY2(loaded.ok(), qPrintable(loaded.error));
    // Twice the 569 x 353 asked for: the request is in logical pixels, the decoded image in device
    // pixels.
    QCOMPARE(loaded.image.size(), QSize(1138, 706));
}

void HighDpiTest::pictureIsDrawnPixelForPixel() {
    WindowHarness h;
    h.click("ob");
    Control& image = h["Image2"];
    image.setVisible(true);
    const QRect box = ui::Scale().boxRect(image);
    QImageReader reader(QStringLiteral(VARIORBE_PICTURE_DIR "/oblic20.jpg"));
    // Decoded at the box's device size, the picture needs no scaling when painted, so the
    // comparison can be exact. RGB32 is the format that paint() uses.
    reader.setScaledSize(box.size() * 2);
    const QImage picture = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!picture.isNull());
    image.setPicture(picture);
    QImage drawn = paint(h["Frame3"], 2).copy(device(box, 2));
    // The copy keeps ratio 2, and QCOMPARE on images compares their ratios as well as their
    // pixels.
    drawn.setDevicePixelRatio(1);
    QCOMPARE(drawn, picture);
}

// Written out instead of using QTEST_MAIN because Qt reads the scale factor when the application
// object is created; set later, it would leave the windows at their usual ratio.
int main(int argc, char* argv[]) {
    // A screen of twice the usual density, as a 4K screen at 200 %.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
