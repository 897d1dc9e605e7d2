// SPDX-License-Identifier: GPL-3.0-or-later
// A frame repainted in small parts, with its labels and small figures copied from
// their cached rendering, looks exactly as the frame painted whole; the cache
// follows every property a label or a figure shows, and the look it is drawn with.
#include "support/windowharness.h"
#include "ui/geometry.h"
#include "ui/painting.h"

#include <QPainter>
#include <QTest>

using namespace variorbe;
using variorbe::testing::WindowHarness;

namespace {

QImage paint(const Control& frame, qreal dpr, const QRect& exposed, ui::PaintCache* cache,
             const QImage& under = {}, const ui::Look& look = {}) {
    QImage img = under.isNull()
                     ? QImage(QSize(ui::Scale().px(frame.width()), ui::Scale().px(frame.height())) * dpr,
                              QImage::Format_RGB32)
                     : under;
    // With the ratio set on the image, the painter works in logical pixels, so "exposed" is the
    // same rectangle at every dpr. An image passed as "under" must have been made with the same
    // dpr.
    img.setDevicePixelRatio(dpr);
    if (under.isNull()) {
        img.fill(Qt::magenta);
    }
    QPainter p(&img);
    // The clip confines drawing to the exposed part, as a partial window repaint does. Pixels
    // outside it come from "under", or stay magenta.
    p.setClipRect(exposed);
    ui::paintContainer(p, frame, exposed, look, cache);
    return img;
}

QRect whole(const Control& frame) {
    return {0, 0, ui::Scale().px(frame.width()), ui::Scale().px(frame.height())};
}

} // namespace

// The tests compare a picture drawn through a PaintCache with the same picture drawn with a null
// cache, and accept no differing pixel. A cache lives for one test run and is reused inside it,
// which is how a stale entry would show.
class PaintCacheTest : public QObject {
    Q_OBJECT

  private slots:
    void cachedLabelsMatchFreshOnes_data();
    void cachedLabelsMatchFreshOnes();
    void cacheFollowsWhatTheLabelShows();
    void labelsPreparedAside_data();
    void labelsPreparedAside();
    void dotCopiedAtEveryPlaceOfItsTurn_data();
    void dotCopiedAtEveryPlaceOfItsTurn();
    void cacheFollowsWhatTheFigureShows();
};

// Eight frames at two pixel ratios give 16 rows, named like "Frame14 at 1".
void PaintCacheTest::cachedLabelsMatchFreshOnes_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<qreal>("dpr");
    for (const char* frame :
         {"Frame14", "Frame13", "Frame5", "Frame9", "Frame10", "Frame11", "Frame19", "Frame8"}) {
        for (qreal dpr : {1.0, 2.0}) {
            QTest::addRow("%s at %g", frame, dpr) << QString::fromLatin1(frame) << dpr;
        }
    }
}

// The panel is opened and its clock advanced first, so that labels have text to cache.
void PaintCacheTest::cachedLabelsMatchFreshOnes() {
    QFETCH(QString, frame);
    QFETCH(qreal, dpr);
    WindowHarness h;
    h.click("ex");
    h.click("max");
    h.clock->advance(3000); // commentary lines written by a tick
    const Control& f = h[frame];
    ui::PaintCache cache;
    // The picture without a cache is the reference. The first cached paint after it must match and
    // also fills the cache that the partial repaints below draw from.
    const QImage fresh = paint(f, dpr, whole(f), nullptr);
    QCOMPARE(paint(f, dpr, whole(f), &cache), fresh);
    // Small repaints over a picture already there, as the about box's dot or a text
    // cursor make: inside, over the caption strip, over the border, straddling both.
    const QRect all = whole(f);
    // The rectangles are in logical pixels. right() is the last column inside, so right() - 5 with
    // a width of 6 ends exactly at the corner: in a frame 200 wide, columns 194 to 199.
    const QRect parts[] = {QRect(all.center() - QPoint(20, 40), QSize(40, 80)),
                           QRect(0, 0, all.width(), 6),
                           QRect(20, 9, 30, 6),
                           QRect(0, all.height() / 2, 3, 12),
                           QRect(all.right() - 5, all.bottom() - 5, 6, 6),
                           QRect(30, 4, 12, 30)};
    for (const QRect& part : parts) {
        // Each part is drawn over pixels that are already right and must leave them identical.
        // Text blended twice over its old edges, or copied a pixel off, would break the equality.
        QVERIFY2(paint(f, dpr, part, &cache, fresh) == fresh, qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                             .arg(part.x())
                                                                             .arg(part.y())
                                                                             .arg(part.width())
                                                                             .arg(part.height())));
    }
}

// One cache serves the whole list, so each step asks whether an entry made for the previous state
// is replaced.
void PaintCacheTest::cacheFollowsWhatTheLabelShows() {
    WindowHarness h;
    Control& frame = h["Frame5"];
    Control& line = h["Label1"];
    ui::PaintCache cache;
    ui::Look look;
    // The changes add up. Colours have red in the lowest byte, so 0x000000FF is red and 0x0000FFFF
    // yellow, and the label is red on yellow by the time the contrast setting is turned on.
    // Turning it off again must bring the plain picture back.
    const std::vector<std::function<void()>> changes = {
        [&] { line.setCaption(QStringLiteral("Equinoxe")); },
        [&] { line.setCaption(QStringLiteral("Solstice     HN : hiver, HS : été")); },
        [&] { line.setForeColor(0x000000FF); },
        [&] { line.setBackColor(0x0000FFFF); },
        [&] { line.setAlignment(Alignment::Center); },
        [&] { line.setFont({.size = 12, .bold = true}); },
        [&] { line.setWidth(line.width() / 2); },
        [&] { look.strongContrast = true; }, // red on yellow is far below 7:1
        [&] { look.strongContrast = false; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        QVERIFY2(paint(frame, 1, whole(frame), &cache, {}, look) ==
                     paint(frame, 1, whole(frame), nullptr, {}, look),
                 qPrintable(QStringLiteral("change %1").arg(i)));
    }
    // Strong contrast has to alter this frame visibly. Otherwise the two look changes above would
    // pass even with a cache that ignored the look.
    QVERIFY(
        paint(frame, 1, whole(frame), nullptr, {}, ui::Look{.scale = ui::Scale(), .strongContrast = true}) !=
        paint(frame, 1, whole(frame), nullptr));
}

void PaintCacheTest::labelsPreparedAside_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<qreal>("dpr");
    // Frames whose labels show text once the eccentricity panel runs.
    for (const char* frame : {"Frame14", "Frame5", "Frame9", "Frame10", "Frame8"}) {
        for (qreal dpr : {1.0, 2.0}) {
            QTest::addRow("%s at %g", frame, dpr) << QString::fromLatin1(frame) << dpr;
        }
    }
}

// Labels drawn on another thread before the paint are copied as they are, and drawn again
// when what they show changed in between.
void PaintCacheTest::labelsPreparedAside() {
    QFETCH(QString, frame);
    QFETCH(qreal, dpr);
    WindowHarness h;
    h.click("ex");
    h.click("max");
    h.clock->advance(3000);
    Control& f = h[frame];
    Control* written = nullptr;
    // Any visible label with text will do, as its caption is only lengthened later; the loop keeps
    // the last one found.
    for (Control* c : f.children()) {
        if (c->kind() == Kind::Label && c->visible() && !c->caption().isEmpty()) {
            written = c;
        }
    }
    QVERIFY(written != nullptr);
    ui::PaintCache cache;
    cache.prepareLabels(f, dpr, {});
    QCOMPARE(paint(f, dpr, whole(f), &cache), paint(f, dpr, whole(f), nullptr));
    // A count of 0 shows that every label came from the preparation; equal pictures alone would
    // not tell copied labels from redrawn ones.
    QCOMPARE(cache.labelsDrawnHere(), 0);

    cache.prepareLabels(f, dpr, {});
    // The caption changes between preparation and paint, so exactly this one label is out of date.
    // The picture must show the new text at the cost of one label drawn.
    written->setCaption(written->caption() + QStringLiteral(" ajouté"));
    QCOMPARE(paint(f, dpr, whole(f), &cache), paint(f, dpr, whole(f), nullptr));
    QCOMPARE(cache.labelsDrawnHere(), 1);

    // Prepared for one look, painted with another: every label is drawn again.
    const ui::Look strong{.scale = ui::Scale(), .strongContrast = true};
    // A second, unprepared cache measures how many labels a full paint with the strong look draws.
    // If that is 5, the first cache must stand at 6: the one redrawn earlier plus these 5.
    ui::PaintCache plain;
    const QImage expected = paint(f, dpr, whole(f), &plain, {}, strong);
    cache.prepareLabels(f, dpr, {});
    QCOMPARE(paint(f, dpr, whole(f), &cache, {}, strong), expected);
    QCOMPARE(cache.labelsDrawnHere(), 1 + plain.labelsDrawnHere());
}

void PaintCacheTest::dotCopiedAtEveryPlaceOfItsTurn_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("96 dpi") << 1.0;
    QTest::newRow("192 dpi") << 2.0;
}

// The figure is followed over 64 timer ticks with partial repaints only, each compared with a full
// paint without a cache.
void PaintCacheTest::dotCopiedAtEveryPlaceOfItsTurn() {
    QFETCH(qreal, dpr);
    WindowHarness h;
    const Control& box = h["Frame14"];
    const Control& dot = h["Shape20"];
    ui::PaintCache cache;
    QImage shown = paint(box, dpr, whole(box), &cache);
    for (int tick = 0; tick < 64; ++tick) {
        // The old place has to be read before the tick moves the figure.
        const QRect before = ui::Scale().figureRect(dot);
        h.tick("Timer6");
        // As the window does: only the old and new places of the dot are repainted.
        shown = paint(box, dpr, before.united(ui::Scale().figureRect(dot)), &cache, shown);
        QVERIFY2(shown == paint(box, dpr, whole(box), nullptr), qPrintable(QString::number(tick)));
    }
}

void PaintCacheTest::cacheFollowsWhatTheFigureShows() {
    WindowHarness h;
    Control& box = h["Frame14"];
    Control& dot = h["Shape20"];
    ui::PaintCache cache;
    // These changes also add up on one cache: red fill, green border, no fill, another shape,
    // double width, and finally a move of the figure to a new place.
    const std::vector<std::function<void()>> changes = {
        [&] { dot.setBackColor(0x000000FF); },
        [&] { dot.setBorderColor(0x0000FF00); },
        [&] { dot.setBackStyle(BackStyle::Transparent); },
        [&] { dot.setShape(Shape::Rectangle); },
        [&] { dot.setWidth(dot.width() * 2); },
        [&] { dot.setLeft(dot.left() + 200); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        QVERIFY2(paint(box, 1, whole(box), &cache) == paint(box, 1, whole(box), nullptr),
                 qPrintable(QStringLiteral("change %1").arg(i)));
    }
}

QTEST_MAIN(PaintCacheTest)
#include "tst_paintcache.moc"
