// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowharness.h"
#include "ui/geometry.h"
#include "ui/painting.h"
#include "ui/zoomer.h"

#include <QApplication>
#include <QImageReader>
#include <QPainter>
#include <QTest>

using namespace variorbe;
using variorbe::testing::WindowHarness;

namespace {

// The device pixels a logical rectangle may touch at `ratio`.
QRect device(const QRect& logical, qreal ratio) {
    const QRectF r(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio);
    return r.toAlignedRect();
}

// Where a frame drawn at `scale` may show something other than its background: its
// children (a pixel around each), its etched border and its caption strip.
QRegion drawnOn(const Control& frame, const ui::Scale& scale, qreal ratio) {
    const int w = scale.px(frame.width());
    const int h = scale.px(frame.height());
    const int strip = frame.caption().isEmpty() ? 0 : QFontMetrics(scale.font(frame.font())).height();
    QRegion logical = QRegion(0, 0, w, h).subtracted(QRegion(3, strip + 3, w - 6, h - strip - 6));
    for (const Control* c : frame.children()) {
        if (c->visible() && (isGraphical(c->kind()) || isWindowed(c->kind()))) {
            logical += scale.paintedRect(*c).adjusted(-1, -1, 1, 1);
        }
    }
    QRegion out;
    for (const QRect& r : logical) {
        // Text and pictures at fractional device places blend into the next device pixel.
        out += device(r, ratio).adjusted(-1, -1, 1, 1);
    }
    return out;
}

// Pixels of `frame`, drawn at `scale`, in `img`, whose top left corner is at `origin`, that
// are not its background, away from anything the layout draws there.
int strayPixels(const QImage& img, QPoint origin, const Control& frame, const ui::Scale& scale, qreal ratio) {
    const QRegion drawn = drawnOn(frame, scale, ratio).translated(origin);
    const QRect area =
        device(scale.boxRect(frame).translated(-scale.boxRect(frame).topLeft()), ratio).translated(origin);
    const QRgb background = ui::toQColor(frame.backColor()).rgb();
    int stray = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!drawn.contains(QPoint(x, y)) && img.pixel(x, y) != background) {
                ++stray;
            }
        }
    }
    return stray;
}

// The frame painted at `scale` as its widget paints it, labels and small figures from the
// cache, on a device of `ratio`.
QImage rendered(const Control& frame, const ui::Scale& scale, qreal ratio) {
    const QRect area(QPoint(0, 0), scale.boxRect(frame).size());
    QImage img((QSizeF(area.size()) * ratio).toSize(), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::black);
    QPainter p(&img);
    ui::applyRatioBelowOne(p);
    ui::PaintCache cache;
    ui::paintContainer(p, frame, area, ui::Look{.scale = scale}, &cache);
    return img;
}

} // namespace

class LowDpiTest : public QObject {
    Q_OBJECT
  public:
    // `baseZoom`: what prepareScreenScale() returned.
    explicit LowDpiTest(double baseZoom) : baseZoom_(baseZoom) {}

  private slots:
    void framesCoverTheirWholeRectangle_data();
    void framesCoverTheirWholeRectangle();

  private:
    const double baseZoom_;
};

void LowDpiTest::framesCoverTheirWholeRectangle_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("figure"); // a shape whose colour must show at its centre
    QTest::newRow("about box and its dot") << ""
                                           << "Frame14"
                                           << "Shape20";
    QTest::newRow("memo") << ""
                          << "Frame13"
                          << "Shape18";
    QTest::newRow("eccentricity panel") << "ex"
                                        << "Frame1"
                                        << "";
    QTest::newRow("obliquity panel with its picture") << "ob obmin"
                                                      << "Frame3"
                                                      << "";
    QTest::newRow("calculator") << "equinoxe"
                                << "Frame9"
                                << "";
}

void LowDpiTest::framesCoverTheirWholeRectangle() {
    QFETCH(QString, menu);
    QFETCH(QString, frame);
    QFETCH(QString, figure);
    WindowHarness h(Settings::defaults(), baseZoom_);
    h.platform.pictureDir = QDir(QStringLiteral(VARIORBE_PICTURE_DIR));
    for (const QString& item : menu.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        h.click(item);
    }
    QVERIFY(h.platform.errors.isEmpty());
    QWidget* surface = h.widget(frame);
    QVERIFY(surface != nullptr && surface->isVisible());
    // The scale asked for below 1 is the window's zoom, on a device of ratio 1.
    const double scale = baseZoom_;
    const ui::Scale atBase(baseZoom_);
    QVERIFY(scale < 1);
    QCOMPARE(h.window->scale().factor(), scale);
    QCOMPARE(surface->devicePixelRatioF(), 1.0);
    QCOMPARE(surface->size(), atBase.boxRect(h[frame]).size());
    // Painted on a device of that ratio, the frame still covers its whole rectangle.
    QCOMPARE(strayPixels(rendered(h[frame], atBase, scale), QPoint(), h[frame], atBase, scale), 0);

    // What the window shows on screen: the frame in its place, children included.
    const qreal ratio = 1;
    if (frame != QLatin1String("Frame14")) {
        h["Frame14"].setVisible(false); // the about box lies over the panels
        h.app->flush();
    }
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    QCoreApplication::processEvents();
    const QImage screen = h.window->screen()->grabWindow(h.window->winId()).toImage();
    const QPoint origin = surface->mapTo(h.window.get(), QPoint(0, 0));
    const auto at = [&](const QPoint& logical) {
        return screen.pixelColor((QPointF(origin + logical) * ratio).toPoint()).rgb();
    };
    if (!figure.isEmpty()) {
        const Control& shape = h[figure];
        QCOMPARE(at(atBase.figureRect(shape).center()), ui::toQColor(shape.backColor()).rgb());
    }
    QCOMPARE(strayPixels(screen, origin, h[frame], atBase, ratio), 0);
    // Its windowed controls are drawn in their boxes, not left black.
    for (const Control* c : h[frame].children()) {
        if (isWindowed(c->kind()) && c->isShown()) {
            QVERIFY2(at(atBase.boxRect(*c).center()) != qRgb(0, 0, 0), qPrintable(c->name()));
        }
    }
    const Control& image = h["Image2"];
    if (image.isShown()) {
        // The picture fills its box: a block in its middle shows what the picture has there.
        const QImage picture = image.picture().scaled(atBase.boxRect(image).size());
        const QRect block(atBase.boxRect(image).center() - QPoint(40, 40), QSize(80, 80));
        double shown = 0;
        double expected = 0;
        for (int y = block.top(); y <= block.bottom(); ++y) {
            for (int x = block.left(); x <= block.right(); ++x) {
                shown += qGray(at(QPoint(x, y)));
                expected += qGray(picture.pixel(QPoint(x, y) - atBase.boxRect(image).topLeft()));
            }
        }
        const double n = block.width() * block.height();
        QVERIFY2(qAbs(shown - expected) / n < 8,
                 qPrintable(QStringLiteral("%1 %2").arg(shown / n).arg(expected / n)));
    }
}

int main(int argc, char* argv[]) {
    // CTest runs this test with QT_SCALE_FACTOR below 1 (0.5, 0.75), taken as the program takes it.
    const double baseZoom = ui::prepareScreenScale();
    QApplication app(argc, argv);
    LowDpiTest test(baseZoom);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lowdpi.moc"
