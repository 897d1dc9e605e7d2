// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowharness.h"
#include "ui/statusline.h"

#include "paleo/orbitsketch.h"
#include "paleo/paleochart.h"
#include "paleo/paleohost.h"
#include "paleo/paleopanel.h"
#include "science/frenchtext.h"
#include "ui/scrollbar.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace variorbe;
using science::Timeline;
using variorbe::testing::WindowHarness;

namespace {

// Clicks the "ans" control and only then reads the panel pointer, because the panel doesn't exist
// before its first showing. Pending events are run before returning, so that callers find the
// posted layout and paint work done. Returns null if the click built no panel.
paleo::PaleoPanel* showPanel(WindowHarness& h) {
    h.click(QStringLiteral("ans"));
    paleo::PaleoPanel* panel = h.paleo->panel();
    if (panel != nullptr) {
        QCoreApplication::processEvents();
    }
    return panel;
}

// Keys go straight to the given widget, whichever one has the focus; each round is a full press
// and release.
void press(QWidget* w, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(w, key);
    }
}

// The hue of each orbital curve, whatever the blend of its antialiased edges.
bool isCurveColour(QColor c, int strip) {
    // Only differences between channels are tested, not absolute values. A curve pixel blended
    // half and half with a white or grey background keeps half of each difference, so it still
    // counts while that half is above the margin. The faintest edge pixels match no hue.
    const int r = c.red();
    const int g = c.green();
    const int b = c.blue();
    switch (strip) {
    case 0: // red-brown
        return r > g + 50 && r > b + 50;
    case 1: // green
        return g > r + 30 && g > b + 30;
    default: // purple
        // Red and blue are not compared with each other: both must simply stand above green, by
        // more than 15 and 30. Every index other than 0 and 1 ends here, so callers must pass 0 to
        // 2.
        return b > g + 30 && r > g + 15;
    }
}

} // namespace

// Qt Test runs each private slot as a test, except the one ending in _data, which fills the table
// for its namesake. Each test builds its own WindowHarness, so the cursor, latitude, day and
// recorded errors of one never reach the next.
class PaleoPanelTest : public QObject {
    Q_OBJECT

  private slots:
    void builtOnlyWhenFirstShown();
    void fitsTheTopicPanelArea();
    void curvesInsideTheirStripsAndCursorOnItsDate();
    void cursorKeysAndClamping_data();
    void cursorKeysAndClamping();
    void mouseMovesTheCursor();
    void readoutFollowsTheCursor();
    void latitudeAndDayRedrawTheInsolation();
    void exportThroughTheSaveDialog();
    void exportToAMissingFolderShowsAnError();
    void ctrlEOnlyWhileShown();
    void brokenDataGivesAnErrorAndNoCurves();
};

void PaleoPanelTest::builtOnlyWhenFirstShown() {
    WindowHarness h;
    QVERIFY(h.paleo->panel() == nullptr);
    // Showing some other panel must not build this one as a side effect.
    h.click(QStringLiteral("ex"));
    QVERIFY(h.paleo->panel() == nullptr);
    paleo::PaleoPanel* panel = showPanel(h);
    QVERIFY(panel != nullptr && panel->hasData());
    QVERIFY(panel->isVisible());
    // The chart takes the focus on opening, so the arrow keys move the cursor without a click
    // first.
    QVERIFY(panel->chart()->hasFocus());
    // Another panel hides it; showing it again keeps the same panel and its state.
    panel->timeline()->setCursor(115000);
    h.click(QStringLiteral("ob"));
    QVERIFY(!panel->isVisible());
    // The pointers are compared: a panel built afresh would differ, and would also have lost the
    // cursor set at 115 000.
    QCOMPARE(showPanel(h), panel);
    QCOMPARE(panel->timeline()->cursor(), 115000);
    QVERIFY(h.platform.errors.isEmpty());
}

void PaleoPanelTest::fitsTheTopicPanelArea() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    QWidget* frame = h.widget(QStringLiteral("Frame21"));
    // Clear of the memo panel at the right and of the commentary strip below.
    QVERIFY(frame->geometry().right() < h.widget(QStringLiteral("Frame13"))->geometry().left());
    h["Frame5"].setVisible(true);
    h.app->flush();
    QVERIFY(frame->geometry().bottom() < h.widget(QStringLiteral("Frame5"))->geometry().top());
    // The frame's own rectangle starts at 0,0, which matches the panel's geometry because the
    // panel is its direct child. The loop below keeps to direct children for the same reason: a
    // grandchild's geometry is measured from another origin.
    QVERIFY(frame->rect().contains(panel->geometry()));
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(panel->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
    // Nothing of the curves runs over the read-out column.
    QVERIFY(panel->chart()->geometry().right() < panel->readout()->geometry().left());
}

void PaleoPanelTest::curvesInsideTheirStripsAndCursorOnItsDate() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    paleo::PaleoChart* chart = panel->chart();
    panel->timeline()->setCursor(127000);
    chart->update();
    // Pixels of the image are addressed below with the chart's own coordinates, which agree at a
    // device pixel ratio of 1.
    const QImage image = chart->grab().toImage();
    // When the variable is set, its value is the file name under which the whole window is saved,
    // for a look by eye. It has no effect on the checks.
    if (qEnvironmentVariableIsSet("VARIORBE_SCREENSHOT")) {
        h.window->grab().save(qEnvironmentVariable("VARIORBE_SCREENSHOT"));
    }
    const std::vector<QRect> strips = chart->strips();
    // The five curves of the orbit, insolation and temperature, and the CO₂.
    QCOMPARE(strips.size(), std::size_t(6));
    // Each orbital curve is drawn in its own colour, inside its own strip and nowhere else.
    const QRect& left = strips[0];
    const int xNow = int(std::floor(chart->xOf(0)));
    for (int s = 0; s < 3; ++s) {
        int columns = 0;
        int found = 0;
        int outside = 0;
        for (int x = left.left() + 2; x < left.right() - 2; x += 2) {
            bool inColumn = false;
            // Down to the insolation strip, whose orange and the temperature colours are of other hues.
            for (int y = 0; y < strips[3].top(); ++y) {
                // One matching pixel is enough for the column to count as drawn. The scan also
                // covers the gaps between strips, so a curve that leaves its strip is caught
                // there, in the future part as well as in the past.
                if (isCurveColour(image.pixelColor(x, y), s)) {
                    if (strips[std::size_t(s)].contains(x, y)) {
                        inColumn = true;
                    } else {
                        ++outside;
                    }
                }
            }
            // The future's grey shade changes the blend: count the past only.
            if (x < xNow) {
                ++columns;
                found += inColumn ? 1 : 0;
            }
        }
        // Integer arithmetic: with 300 columns the bound is 270, so at least 271 must show the
        // curve.
        QVERIFY2(found > columns * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(found).arg(columns)));
        QCOMPARE(outside, 0);
    }
    // The cursor: a dark line at the x of 127 000 years, across every strip.
    const int x = int(std::round(chart->xOf(127000)));
    for (const QRect& strip : strips) {
        const QColor c = image.pixelColor(x, strip.center().y());
        // HSL lightness runs from 0 to 255, so a grey of 50 passes and one of 60 fails. One sample
        // at mid-height of each strip shows that the line crosses them all.
        QVERIFY2(c.lightness() < 60, qPrintable(c.name()));
    }
    // Ages increase to the left, the future is at the right end.
    QVERIFY(chart->xOf(700000) < chart->xOf(0));
    // ageAt must undo xOf exactly for a whole thousand of years, and clamp positions off either
    // end of the axis rather than extrapolate.
    QCOMPARE(chart->ageAt(chart->xOf(115000)), 115000);
    QCOMPARE(chart->ageAt(-1000), Timeline::kOldest);
    QCOMPARE(chart->ageAt(1e6), Timeline::kNewest);
}

void PaleoPanelTest::cursorKeysAndClamping_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("expected");

    // Ages count years before the present, so going back adds: three steps of 1000 from 0 give
    // 3000. Negative ages are the future.
    QTest::newRow("left goes back 1000 years") << 0 << int(Qt::Key_Left) << 3 << 3000;
    QTest::newRow("right comes forward") << 115000 << int(Qt::Key_Right) << 2 << 113000;
    QTest::newRow("page up goes back 10000 years") << 0 << int(Qt::Key_PageUp) << 2 << 20000;
    QTest::newRow("page down comes forward") << 127000 << int(Qt::Key_PageDown) << 1 << 117000;
    QTest::newRow("home: oldest date") << 0 << int(Qt::Key_Home) << 1 << Timeline::kOldest;
    QTest::newRow("end: furthest future") << 0 << int(Qt::Key_End) << 1 << Timeline::kNewest;
    // Five steps would lead to 703 000; the cursor must stop at the limit and stay there under the
    // remaining presses.
    QTest::newRow("left stops at the oldest date") << 698000 << int(Qt::Key_Left) << 5 << Timeline::kOldest;
    // A single step can overshoot too: 695 000 + 10 000 is 705 000, which must give the limit
    // itself and not leave the cursor where it was.
    QTest::newRow("page up stops at the oldest date")
        << 695000 << int(Qt::Key_PageUp) << 1 << Timeline::kOldest;
    QTest::newRow("right stops in the future") << -98000 << int(Qt::Key_Right) << 5 << Timeline::kNewest;
    QTest::newRow("page down stops in the future")
        << -95000 << int(Qt::Key_PageDown) << 2 << Timeline::kNewest;
}

void PaleoPanelTest::cursorKeysAndClamping() {
    // The names and types fetched must match the columns added in the _data slot; the key travels
    // as an int and is cast back below.
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, times);
    QFETCH(int, expected);

    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    panel->timeline()->setCursor(start);
    press(panel->chart(), Qt::Key(key), times);
    QCOMPARE(panel->timeline()->cursor(), expected);
}

void PaleoPanelTest::mouseMovesTheCursor() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    paleo::PaleoChart* chart = panel->chart();
    const int y = chart->strips()[3].center().y();
    // Mouse positions are whole pixels, so the x of the date is rounded to the nearest one.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(int(std::round(chart->xOf(400000))), y));
    QCOMPARE(panel->timeline()->cursor(), 400000);
    // A drag follows the mouse; the cursor stays on the axis beyond its ends.
    QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(int(std::round(chart->xOf(300000))), y));
    // A move event reports no button of its own; the held button goes in the separate state
    // argument, which is what marks it as a drag. Building the event by hand also allows a
    // fractional x, so the date is hit exactly.
    QMouseEvent move(QEvent::MouseMove, QPointF(chart->xOf(20000), y),
                     chart->mapToGlobal(QPointF(chart->xOf(20000), y)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &move);
    QCOMPARE(panel->timeline()->cursor(), 20000);
    // x = -50 lies left of the chart, on the side of the older dates, hence the oldest one.
    QMouseEvent beyond(QEvent::MouseMove, QPointF(-50, y), chart->mapToGlobal(QPointF(-50, y)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &beyond);
    QCOMPARE(panel->timeline()->cursor(), Timeline::kOldest);
    QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(0, y));
}

void PaleoPanelTest::readoutFollowsTheCursor() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    panel->timeline()->setCursor(116000);
    // The last step to 115 000 is made by key, so the read-out is tested on the path a user takes
    // and not only after setCursor.
    press(panel->chart(), Qt::Key_Right);
    // The narrow no-break space that separates thousands in the French text; an ordinary space
    // would not compare equal.
    const QString nnbsp(QChar(0x202F));
    const auto* age = panel->findChild<QLabel*>(QStringLiteral("age"));
    QCOMPARE(age->text(), "Il y a 115" + nnbsp + "000 ans");
    const QString text = panel->readout()->text();
    QVERIFY2(text.contains(QStringLiteral("Insolation : 440,1 W/m²")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Précession e·sin ϖ : 0,0415")));
    QVERIFY(text.contains(QStringLiteral("Obliquité : 22,")));
    QVERIFY(text.contains(QStringLiteral("°C")));
    // Today: no ice-core sample at J2000.
    press(panel->chart(), Qt::Key_End);
    // End goes to the furthest future, -100 000; ten steps back of 10 000 years then land exactly
    // on 0, today.
    press(panel->chart(), Qt::Key_PageUp, 10);
    QCOMPARE(age->text(), QStringLiteral("Aujourd'hui"));
    QVERIFY(panel->readout()->text().contains(QStringLiteral("Température : pas de mesure")));
    QVERIFY(panel->readout()->text().contains(QStringLiteral("Insolation : 477,9 W/m²")));
    // The sketch draws the orbit of the cursor's date: the Sun is off centre towards the perihelion.
    paleo::OrbitSketch* sketch = panel->sketch();
    QCOMPARE(sketch->orbit().perihelion, panel->timeline()->current().orbit.perihelion);
    const QPointF sun = sketch->sunCentre();
    // The argument is the longitude of the Sun, 90° at the June solstice. The Earth stands on the
    // opposite side, at 270° as seen from the Sun, and so below it, where the widget's y is
    // greater.
    const QPointF june = sketch->earthAt(90);
    const QPointF december = sketch->earthAt(270);
    // Today the Earth is nearer the Sun at the December solstice than at the June one.
    QVERIFY(std::hypot(december.x() - sun.x(), december.y() - sun.y()) <
            std::hypot(june.x() - sun.x(), june.y() - sun.y()));
    QVERIFY(june.y() > sun.y()); // seen from the North pole, longitude 270° lies downwards
}

void PaleoPanelTest::latitudeAndDayRedrawTheInsolation() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    ui::ScrollBar* bar = panel->latitudeBar();
    QCOMPARE(bar->modelValue(), 65);
    bar->setFocus();
    // One degree for each press: 65 + 5 gives 70, then 140 presses the other way give -70.
    // Southern latitudes are negative.
    press(bar, Qt::Key_Right, 5);
    QCOMPARE(panel->timeline()->latitude(), 70);
    press(bar, Qt::Key_Left, 140);
    QCOMPARE(panel->timeline()->latitude(), -70);
    // June: polar night at 70°S.
    QVERIFY(panel->readout()->text().contains(QStringLiteral("Insolation : 0,0 W/m²")));
    // The enum value serves as the index, so the entries of the list must stay in the order of
    // SeasonDay.
    panel->dayChoice()->setCurrentIndex(int(science::SeasonDay::DecemberSolstice));
    QCOMPARE(panel->timeline()->day(), science::SeasonDay::DecemberSolstice);
    // The series starts at the oldest date. Its first entry must equal a moment computed on its
    // own, which shows that the whole curve was recalculated and not just the cursor's value; for
    // June it would still be in polar night.
    QCOMPARE(panel->timeline()->insolation()[0], panel->timeline()->moment(Timeline::kOldest).insolation);
    QVERIFY(panel->timeline()->insolation()[0] > 450);
    QCOMPARE(panel->dayChoice()->currentText(), QStringLiteral("solstice de décembre (λ = 270°)"));
}

void PaleoPanelTest::exportThroughTheSaveDialog() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    QTemporaryDir dir;
    QString suggested;
    // Stands in for the save dialog: it gets the suggested path and returns the chosen one, an
    // empty string meaning that the user cancelled.
    panel->askSavePath = [&](const QString& s) {
        suggested = s;
        return dir.filePath(QStringLiteral("export.csv"));
    };
    panel->latitudeBar()->setModelValue(-30);
    // The signal of a change by the user is emitted by hand after the value is set, in place of
    // key presses on the bar.
    emit panel->latitudeBar()->changedByUser(-30);
    panel->dayChoice()->setCurrentIndex(int(science::SeasonDay::MarchEquinox));
    panel->exportButton()->click();
    // In the documents folder, where there is one; said once written.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder =
        !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    // The name carries the settings: -30 becomes 30S, and the day its own suffix without accents.
    QCOMPARE(suggested, QDir(folder).filePath(QStringLiteral("variorbe-700000-ans-30S-equinoxe-mars.csv")));
    QCOMPARE(
        ui::confirmationShown(panel),
        QStringLiteral("Données exportées dans « %1 ».").arg(dir.filePath(QStringLiteral("export.csv"))));
    QFile f(dir.filePath(QStringLiteral("export.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // 700 000 to -100 000 in steps of 1000 is 801 rows. With the header that makes 802 line ends,
    // and split() adds an empty last item after the final one.
    QCOMPARE(lines.size(), 803); // header, 801 rows, the final end of line
    // The insolation column is the panel's latitude and day, and its header says so.
    QVERIFY(lines[0].startsWith("\xEF\xBB\xBF"));
    QVERIFY(
        QString::fromUtf8(lines[0]).contains(QStringLiteral("insolation à 30° S, équinoxe de mars (W/m²)")));
    const QByteArray q = lines[116].split(';')[4];
    const double expected = panel->timeline()->moment(115000).insolation;
    QVERIFY(std::abs(QByteArray(q).replace(',', '.').toDouble() - expected) < 0.006);
    QVERIFY(h.platform.errors.isEmpty());

    // Cancelling the dialog writes nothing.
    QVERIFY(f.remove());
    panel->askSavePath = [](const QString&) { return QString(); };
    panel->exportButton()->click();
    QVERIFY(!f.exists());
    QVERIFY(h.platform.errors.isEmpty());
}

void PaleoPanelTest::exportToAMissingFolderShowsAnError() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    QTemporaryDir dir;
    // The subfolder is never created, so the file can't be opened for writing.
    const QString path = dir.filePath(QStringLiteral("absent/donnees.csv"));
    panel->askSavePath = [&](const QString&) { return path; };
    panel->exportData();
    QCOMPARE(h.platform.errors.size(), 1);
    QVERIFY(h.platform.errors[0].contains(QStringLiteral("« %1 »").arg(path)));
    QVERIFY(!QFile::exists(path));
}

void PaleoPanelTest::ctrlEOnlyWhileShown() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    int asked = 0;
    panel->askSavePath = [&](const QString&) {
        ++asked;
        return QString();
    };
    // Qt delivers shortcuts only in the active window, so the test waits for activation before
    // sending the keys.
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QTest::keyClick(h.window.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(asked, 1);
    // The panel is now hidden but still exists; its shortcut must not fire, so the count stays at
    // 1.
    h.click(QStringLiteral("ex"));
    QTest::keyClick(h.window.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(asked, 1);
}

void PaleoPanelTest::brokenDataGivesAnErrorAndNoCurves() {
    WindowHarness h;
    QTemporaryDir dir;
    QFile orbit(QStringLiteral(":/data/") + QLatin1String(science::kOrbitFile));
    QVERIFY(orbit.open(QIODevice::ReadOnly));
    QByteArray bytes = orbit.readAll();
    // Damages a single line by turning its first separator into a semicolon. The line break and
    // comma in the pattern limit it to the row whose first field is exactly -500, leaving rows
    // such as -5000 alone.
    bytes.replace("\n-500,", "\n-500;");
    QFile broken(dir.filePath(QLatin1String(science::kOrbitFile)));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(bytes);
    // Closing writes out the buffered bytes; without it the panel could read a shortened file.
    broken.close();
    h.click(QStringLiteral("ans"));
    // A second panel, reading its data from the temporary folder, where the damaged file has the
    // name it looks for. Being declared after the harness, it is destroyed first and leaves its
    // parent frame before that frame deletes its children.
    paleo::PaleoPanel panel(h.platform, h.window->look(), h.widget(QStringLiteral("Frame21")), dir.path());
    QVERIFY(!panel.hasData());
    QVERIFY(panel.chart() == nullptr);
    // Keeps the event loop running until the error arrives, as it need not be reported before the
    // constructor returns.
    QTRY_COMPARE(h.platform.errors.size(), 1);
    const QString error = h.platform.errors[0];
    QVERIFY2(error.contains(QStringLiteral("« la2004_orbit_m1000_p100kyr.csv », ligne ")), qPrintable(error));
    // The program goes on: other panels still switch.
    h.click(QStringLiteral("ob"));
    QCOMPARE(h.shownTopicPanels(), QStringList{"Frame3"});
}

// Supplies main() with an application object. The class is declared in a .cpp file, so its moc
// output has to be included here.
QTEST_MAIN(PaleoPanelTest)
#include "tst_paleopanel.moc"
