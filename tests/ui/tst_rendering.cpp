// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowharness.h"
#include "ui/geometry.h"
#include "ui/painting.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

using namespace variorbe;
using variorbe::testing::WindowHarness;

namespace {

// Extent of the pixels of `colour` along a row or a column through `through`.
QPair<int, int> run(const QImage& img, QPoint through, Qt::Orientation o, QColor colour) {
    // An index of -1 can't occur in an image, so a line without the colour gives {-1, -1}. Callers
    // that take second - first + 1 then get 1, not 0.
    int first = -1;
    int last = -1;
    const int n = o == Qt::Horizontal ? img.width() : img.height();
    for (int i = 0; i < n; ++i) {
        const QPoint p = o == Qt::Horizontal ? QPoint(i, through.y()) : QPoint(through.x(), i);
        // Equality is exact, so an edge pixel blended with its background does not count. Pixels
        // of another colour between the first and last match are not noticed either.
        if (img.pixelColor(p) == colour) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    return {first, last};
}

// The built widgets of `container`'s children, back to front as the layout lists
// them front first, against Qt's stacking of the same widgets; then each child frame.
void checkStacking(const ui::View& view, const Control& container) {
    // QVERIFY2 and QCOMPARE return from this function alone. After a failure in a nested call, the
    // outer loops carry on, though the test is already marked as failed.
    QWidget* surface = view.widgetOf(container);
    QVERIFY2(surface != nullptr, qPrintable(container.name()));
    QList<QWidget*> laidOut;
    // Qt keeps sibling widgets in children() from bottom to top, hence the reverse walk: a layout
    // of A in front of B gives B, A in both lists. Controls without a widget have no place in Qt's
    // stacking and are skipped.
    for (auto it = container.children().rbegin(); it != container.children().rend(); ++it) {
        if (QWidget* w = view.widgetOf(**it)) {
            laidOut << w;
        }
    }
    QList<QWidget*> stacked;
    for (QObject* o : surface->children()) {
        if (auto* w = qobject_cast<QWidget*>(o); w != nullptr && laidOut.contains(w)) {
            stacked << w;
        }
    }
    // This also fails if a child's widget was given another parent than `surface`, since it is
    // then missing from `stacked`.
    QCOMPARE(stacked, laidOut);
    for (const Control* c : container.children()) {
        // A frame that has no widget yet must be passed over here, because the check at the top of
        // the function would reject it.
        if (c->kind() == Kind::Frame && view.widgetOf(*c) != nullptr) {
            checkStacking(view, *c);
        }
    }
}

// Renders straight from the state of the controls, with the default scale and look, so a changed
// property shows at the next call without a flush. A new QImage has undefined pixels: colours mean
// something only where paintContainer has drawn.
QImage paint(const Control& frame) {
    QImage img(ui::Scale().px(frame.width()), ui::Scale().px(frame.height()), QImage::Format_RGB32);
    QPainter p(&img);
    ui::paintContainer(p, frame, img.rect(), ui::Look());
    return img;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and the application icon is
// shared by the whole process, so the icon test must stay at the top. A slot ending in _data
// supplies the rows for the test of the same name.
class RenderingTest : public QObject {
    Q_OBJECT

  private slots:
    void iconIsSetOnceTheFirstFrameIsOut(); // first: no window has painted before it
    void circleTakesTheSmallerSideCentred();
    void ovalFillsItsBox();
    void opaqueShapeHidesWhatIsBehindUntilMadeTransparent();
    void labelWrapsAndIsCutAtItsHeight();
    void captionThatBarelyOverflowsStaysOnItsLine();
    void obliquityBarTitleShowsWhole();
    void checkBoxCaptionWrapsInItsBox();
    void windowedControlLiesAboveGraphicalOnes();
    void blinkingCursorRepaintsTheFieldAlone();
    void panelBuiltWhenFirstShownStacksAsLaidOut_data();
    void panelBuiltWhenFirstShownStacksAsLaidOut();
    void hiddenChildOfShownFrameIsNotDrawn();
    void twipsToPixelsByEdges_data();
    void twipsToPixelsByEdges();
};

void RenderingTest::iconIsSetOnceTheFirstFrameIsOut() {
    WindowHarness h;
    QVERIFY(QApplication::windowIcon().isNull());
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    // The icon may arrive after the window is exposed, so this keeps the event loop running and
    // retries until it is there or the time limit passes.
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    QVERIFY2(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)),
             qPrintable(QStringLiteral("%1 sizes").arg(sizes.size())));
    // Equal cache keys mean the same icon data, not merely icons that look alike.
    QCOMPARE(h.window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

void RenderingTest::circleTakesTheSmallerSideCentred() {
    WindowHarness h;
    h["Shape2"].setVisible(true); // yellow Sun, circle in a 495 x 615 box
    const QImage img = paint(h["Frame1"]);
    const QColor yellow(255, 255, 0);
    // In pixels this is (328.5, 212.5), rounded to (329, 213): a row and a column through the
    // middle of the shape, where its extent is greatest.
    const QPoint centre(qRound((4680 + 247.5) / 15), qRound((2880 + 307.5) / 15));
    const auto across = run(img, centre, Qt::Horizontal, yellow);
    const auto down = run(img, centre, Qt::Vertical, yellow);
    // The smaller side rules: 495 / 15 = 33 pixels both ways, although the box is 615 / 15 = 41
    // pixels high.
    QCOMPARE(across.second - across.first + 1, 33);
    QCOMPARE(down.second - down.first + 1, 33);
    QCOMPARE(across.first, 312);
    QCOMPARE(down.first, 196); // (2880 + 60) / 15: centred in the taller box
}

void RenderingTest::ovalFillsItsBox() {
    WindowHarness h;
    Control& sun = h["Shape2"];
    sun.setVisible(true);
    sun.setShape(Shape::Oval);
    const QImage img = paint(h["Frame1"]);
    const QPoint centre(qRound((4680 + 247.5) / 15), qRound((2880 + 307.5) / 15));
    const auto down = run(img, centre, Qt::Vertical, QColor(255, 255, 0));
    // The oval reaches both ends of the box: 2880 / 15 = 192 at the top, and (2880 + 615) / 15 =
    // 233 is the first row past the foot, so the last yellow one is 232.
    QCOMPARE(down.first, 192);
    QCOMPARE(down.second, 232);
}

void RenderingTest::opaqueShapeHidesWhatIsBehindUntilMadeTransparent() {
    WindowHarness h;
    // The opaque plane of the ecliptic lies in front of the winter-solstice caption it overlaps.
    h["Label21"].setVisible(true);
    Control& plane = h["Shape15"];
    plane.setVisible(true);
    const QPoint overlap(ui::Scale().px(2400), ui::Scale().px(5700));
    const QColor lightOrange(0xFF, 0xE0, 0xC0);
    QCOMPARE(paint(h["Frame11"]).pixelColor(overlap), lightOrange);
    plane.setBackStyle(BackStyle::Transparent);
    QVERIFY(paint(h["Frame11"]).pixelColor(overlap) != lightOrange);
}

void RenderingTest::labelWrapsAndIsCutAtItsHeight() {
    WindowHarness h;
    Control& line = h["Label1"];
    // 1600 characters are far more than the box can hold, so the text must both wrap and be cut.
    line.setCaption(QString(QStringLiteral("mot ")).repeated(400));
    const QImage img = paint(h["Frame5"]);
    const QRect box = ui::Scale().boxRect(line);
    auto inkInRow = [&](int y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (img.pixelColor(x, y) != QColor(Qt::white)) {
                return true;
            }
        }
        return false;
    };
    // Wrapped: ink on the first and the third text line of the 49-pixel box...
    QVERIFY(inkInRow(box.top() + 6));
    // Counting 15 pixels to a text line, this is row 36 of the box, inside the third line.
    QVERIFY(inkInRow(box.top() + 2 * 15 + 6));
    // ...and nothing below the box (Label2 starts 15 twips above its foot, so look just past Label2's top).
    const QRect below = ui::Scale().boxRect(h["Label2"]);
    Control& second = h["Label2"];
    // Label2's own text would count as ink below the box, so it is emptied and the frame painted
    // again; the first image still contains it.
    second.setCaption(QString());
    const QImage again = paint(h["Frame5"]);
    bool inkBelow = false;
    for (int x = below.left(); x <= below.right(); ++x) {
        inkBelow = inkBelow || again.pixelColor(x, below.top() + 5) != QColor(Qt::white);
    }
    QVERIFY(!inkBelow);
}

void RenderingTest::captionThatBarelyOverflowsStaysOnItsLine() {
    WindowHarness h;
    // The obliquity scale: "25°", 56 blanks, "20°", under the two ends of its bar.
    const QImage img = paint(h["Frame9"]);
    const QRect box = ui::Scale().boxRect(h["Label12"]);
    int inkAtRightEnd = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // If the caption wrapped, "20°" would drop to a second line and leave this end blank.
        // right() is inclusive, so 21 columns are searched.
        for (int x = box.right() - 20; x <= box.right(); ++x) {
            inkAtRightEnd += img.pixelColor(x, y) == QColor(Qt::white) ? 0 : 1;
        }
    }
    QVERIFY(inkAtRightEnd > 10);
}

void RenderingTest::obliquityBarTitleShowsWhole() {
    WindowHarness h;
    const Control& title = h["Label11"];
    const QRect box = ui::Scale().boxRect(title);
    // Wrapped in its box, the whole caption fits: its last line is not cut off
    // (only the descent below that line's baseline may pass the box's foot).
    const QFontMetrics fm(ui::Scale().font(title.font()));
    // The height of 10000 sets no practical limit, so the result is the full height of the caption
    // wrapped to the box's width.
    const QRect needed = fm.boundingRect(QRect(0, 0, box.width(), 10000),
                                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title.caption());
    // For example, 32 pixels of text with a descent of 3 pass in a box of 29 but not in one of 28.
    QVERIFY2(needed.height() - fm.descent() <= box.height(),
             qPrintable(QStringLiteral("%1 px of text in %2 px").arg(needed.height()).arg(box.height())));
    // And the words reach down to the box's last line, in green.
    const QImage img = paint(h["Frame9"]);
    int green = 0;
    for (int y = box.bottom() - 12; y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The limits ask for clearly green pixels. An even blend of pure green and white,
            // about (128, 255, 128), is left out.
            green += c.green() > 150 && c.red() < 120 && c.blue() < 120 ? 1 : 0;
        }
    }
    QVERIFY(green > 20);
}

void RenderingTest::checkBoxCaptionWrapsInItsBox() {
    WindowHarness h;
    h.click("orientation");
    // "Afficher les positions de la Terre en soltice" needs two lines of its 25-pixel box.
    const QImage box = h.widget("Check1")->grab().toImage();
    const QColor white(Qt::white);
    auto inkInRows = [&](int from, int to) {
        int n = 0;
        for (int y = from; y <= to; ++y) {
            // Starts at column 22 so that the check mark's square at the left is not taken for
            // text.
            for (int x = 22; x < box.width(); ++x) {
                n += box.pixelColor(x, y) == white ? 0 : 1;
            }
        }
        return n;
    };
    // With a height of 25 the halves are rows 0 to 11 and 13 to 24; the middle row belongs to
    // neither.
    QVERIFY(inkInRows(0, box.height() / 2 - 1) > 20);
    QVERIFY(inkInRows(box.height() / 2 + 1, box.height() - 1) > 20);
}

void RenderingTest::blinkingCursorRepaintsTheFieldAlone() {
    WindowHarness h;
    h.window->resize(1100, 800); // the memo inside the window
    auto* combo = qobject_cast<QComboBox*>(h.widget("Combo1"));
    QVERIFY(combo != nullptr);
    QWidget* field = combo->lineEdit();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    // Grabbing a widget makes it paint, so this image is taken before the event filter is
    // installed and the last one after it is removed. Otherwise the grabs themselves would fill
    // the set.
    const QImage before = h.grab("Frame13");

    struct Painted : QObject {
        QSet<QObject*> widgets;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                widgets.insert(watched);
            }
            // Returning false lets the event through, so the widgets really paint while they are
            // being recorded.
            return false;
        }
    } painted;
    qApp->installEventFilter(&painted);
    // update() only queues the repaint; the paint event comes from the event loop, which the wait
    // below runs.
    field->update(QRect(2, 2, 2, 14)); // what the cursor asks for at each blink
    QVERIFY(QTest::qWaitFor([&] { return painted.widgets.contains(field); }));
    qApp->removeEventFilter(&painted);
    // Qt repaints what lies beneath a widget that is not opaque, so a field that lost its opaque
    // background would bring its parents into the set.
    QVERIFY(!painted.widgets.contains(combo));
    QVERIFY(!painted.widgets.contains(h.widget("Frame13")));
    QCOMPARE(h.grab("Frame13"), before); // and the field looks the same
}

void RenderingTest::panelBuiltWhenFirstShownStacksAsLaidOut_data() {
    // The column names and types must match the QFETCH lines of the test.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("focusChain"); // in the order Tab reaches them
    QTest::newRow("calculator") << QStringList{"influence", "equinoxe"}
                                << QStringList{"HScroll4", "Text1", "Text2", "Text3", "VScroll1", "Text4"};
    QTest::newRow("eccentricity running") << QStringList{"ex", "max"} << QStringList{"HScroll1", "Combo1"};
    QTest::newRow("slides after the calculator")
        << QStringList{"influence", "equinoxe", "prec", "ex1"}
        << QStringList{"HScroll2", "HScroll4", "Text1", "Text2", "Text3", "VScroll1", "Text4"};
    QTest::newRow("glacial periods over the about box")
        << QStringList{"influence", "causes"} << QStringList{};
    QTest::newRow("sketch, then the distance plot")
        << QStringList{"influence", "orientation", "influence", "distance"}
        << QStringList{"HScroll3", "Check1", "Check2", "Check3", "Check4", "Check5", "Combo1"};
}

void RenderingTest::panelBuiltWhenFirstShownStacksAsLaidOut() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, focusChain);
    WindowHarness h;
    for (const QString& item : clicks) {
        h.click(item);
    }
    checkStacking(h.window->view(), h.app->form().window());
    // Written as i + 1 < size so that an empty chain, as in the glacial row, runs no step.
    for (qsizetype i = 0; i + 1 < focusChain.size(); ++i) {
        QWidget* from = h.widget(focusChain[i]);
        QVERIFY2(from != nullptr, qPrintable(focusChain[i]));
        // The focus chain is a ring through all the widgets of the window, so the search stops if
        // it comes back to `from`. Visibility is not looked at: a named widget that accepts Tab
        // counts even if its panel is hidden.
        QWidget* next = from->nextInFocusChain();
        // Frames take no focus; a list's own line edit has no name.
        while (next != nullptr && next != from &&
               (next->objectName().isEmpty() || !(next->focusPolicy() & Qt::TabFocus))) {
            next = next->nextInFocusChain();
        }
        QCOMPARE(next, h.widget(focusChain[i + 1]));
    }
}

void RenderingTest::windowedControlLiesAboveGraphicalOnes() {
    WindowHarness h;
    h.click("prec");
    h.click("ex1");
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    h["Image3"].setPicture(red);
    // Brings the new picture to the widgets before the grab.
    h.app->flush();
    const QImage shot = h.grab("Frame4");
    const QPoint buttonCentre = ui::Scale().boxRect(h["Command2"]).center();
    QVERIFY(shot.pixelColor(buttonCentre) != QColor(Qt::red));
    // Row 900 / 15 = 60 in the button's column must be red, which proves that the picture is
    // drawn. Without this, the check before it would also pass with no picture at all.
    QCOMPARE(shot.pixelColor(buttonCentre.x(), ui::Scale().px(900)),
             QColor(Qt::red)); // the picture elsewhere
}

void RenderingTest::hiddenChildOfShownFrameIsNotDrawn() {
    WindowHarness h;
    h.click("ex");
    const QImage shot = h.grab("Frame1");
    // The same point as in the circle test, which finds yellow there once Shape2 is made visible.
    // Here it is left as it is.
    const QPoint sunCentre(qRound((4680 + 247.5) / 15), qRound((2880 + 307.5) / 15));
    QCOMPARE(shot.pixelColor(sunCentre), QColor(Qt::white));
}

void RenderingTest::twipsToPixelsByEdges_data() {
    QTest::addColumn<QRectF>("twips");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("whole pixels") << QRectF(120, 120, 9855, 7335) << QRect(8, 8, 657, 489);
    // The right edge is (4440 + 1110) / 15 = 370 = 296 + 74, so a neighbour starting at 5550 twips
    // begins on the very next pixel.
    QTest::newRow("neighbours meet") << QRectF(4440, 4440, 1110, 1335) << QRect(296, 296, 74, 89);
    // Left 147.56 rounds to 148 and right 2348.4 / 15 = 156.56 to 157, hence a width of 9; top
    // 69.15 and bottom 78.15 give 69 and 78.
    QTest::newRow("fractions round per edge") << QRectF(2213.4, 1037.3, 135, 135) << QRect(148, 69, 9, 9);
}

void RenderingTest::twipsToPixelsByEdges() {
    QFETCH(QRectF, twips);
    QFETCH(QRect, pixels);
    QCOMPARE(ui::Scale().boxRect(twips.x(), twips.y(), twips.width(), twips.height()), pixels);
}

// The .moc file has to be included below because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_MAIN(RenderingTest)
#include "tst_rendering.moc"
