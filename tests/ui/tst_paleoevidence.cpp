// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowharness.h"

#include "science/frenchtext.h"
#include "science/paleodata.h"
#include "ui/accessibility.h"
#include "ui/comparisontable.h"
#include "ui/paleochart.h"
#include "ui/paleohost.h"
#include "ui/paleopanel.h"
#include "ui/periodogramdialog.h"
#include "ui/stripchoice.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace variorbe;
using science::Quantity;
using variorbe::testing::WindowHarness;

namespace {

// Opens the panel through its menu entry, then lets pending events run so that the chart has its
// layout before it is measured or grabbed. The result is null when the window has no panel.
ui::PaleoPanel* showPanel(WindowHarness& h) {
    h.click(QStringLiteral("ans"));
    ui::PaleoPanel* panel = h.window->paleo().panel();
    if (panel != nullptr) {
        QCoreApplication::processEvents();
    }
    return panel;
}

// Red where the ice is interglacial, blue where glacial.
enum class Hue { Red, Blue, Other };
// The thresholds leave room for blended edges while keeping pale colours out: white has red 255
// but also green 255, so it is not Red, and its red of 255 rules out Blue. Green is not tested for
// Blue, so a light blue counts too.
Hue hueOf(QColor c) {
    if (c.red() > 180 && c.green() < 100 && c.blue() < 100) {
        return Hue::Red;
    }
    if (c.blue() > 160 && c.red() < 120) {
        return Hue::Blue;
    }
    return Hue::Other;
}

// How many pixels of a column of the temperature strip, at `age`, are red or blue.
int pixelsOf(const QImage& image, const ui::PaleoChart* chart, int age, Hue hue) {
    const QRect box = chart->stripOf(Quantity::Temperature);
    const int x = int(std::floor(chart->xOf(age)));
    int n = 0;
    for (int y = box.top() + 1; y < box.bottom(); ++y) {
        n += hueOf(image.pixelColor(x, y)) == hue ? 1 : 0;
    }
    return n;
}

bool columnHas(const QImage& image, const ui::PaleoChart* chart, int age, Hue hue) {
    return pixelsOf(image, chart, age, hue) > 0;
}

// Reads a data file built into the program. A missing one ends the test program through qFatal, so
// callers need not handle an empty result.
QByteArray resource(const char* name) {
    QFile f(QStringLiteral(":/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        qFatal("resource missing");
    }
    return f.readAll();
}

} // namespace

// The tests drive the panel inside a harness window and read back its chart, timeline, dialog and
// texts. Ages are in years before present, so a larger age lies further in the past.
class PaleoEvidenceTest : public QObject {
    Q_OBJECT

  private slots:
    void stripsChosenForTheSession();
    void interglacialsInRed_data();
    void interglacialsInRed();
    void shortInterglacialsStillShow();
    void twoCursorsCompared();
    void periodogramBetweenTheCursors();
    void periodogramPictureSavedAndCopied();
    void brokenCo2FileLeavesTheRest();
};

// Six curves are shown at first, without the sea level. The test then toggles entries of the
// choice and checks the chart's list after each stage.
void PaleoEvidenceTest::stripsChosenForTheSession() {
    WindowHarness h;
    ui::PaleoPanel* panel = showPanel(h);
    ui::StripChoice* choice = panel->stripChoice();
    ui::PaleoChart* chart = panel->chart();
    const std::vector<Quantity> first = {Quantity::Eccentricity, Quantity::Obliquity,   Quantity::Precession,
                                         Quantity::Insolation,   Quantity::Temperature, Quantity::Co2};
    QCOMPARE(chart->stripQuantities(), first);
    QVERIFY(chart->stripOf(Quantity::SeaLevel).isEmpty());
    // Reached with Tab from the curves.
    QVERIFY(choice->focusPolicy() & Qt::TabFocus);
    QWidget* w = chart;
    // nextInFocusChain() also passes widgets that do not accept Tab, so up to ten steps are
    // allowed and the choice's own focus policy is checked separately.
    for (int i = 0; i < 10 && w != choice; ++i) {
        w = w->nextInFocusChain();
    }
    QCOMPARE(w, choice);

    // trigger() toggles an entry: the sea level, off until now, is added, and the eccentricity, on
    // until now, is removed.
    choice->action(Quantity::SeaLevel)->trigger();
    choice->action(Quantity::Eccentricity)->trigger();
    const std::vector<Quantity> second = {Quantity::Obliquity,   Quantity::Precession, Quantity::Insolation,
                                          Quantity::Temperature, Quantity::Co2,        Quantity::SeaLevel};
    QCOMPARE(chart->stripQuantities(), second);
    // The boxes fill the chart, one under the other, without overlap.
    const std::vector<QRect> boxes = chart->strips();
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        // bottom() is the last row inside a box, so the next top must be strictly greater: after a
        // bottom of 99, a top of 100 is the first allowed.
        QVERIFY(boxes[i].top() > boxes[i - 1].bottom());
    }
    QVERIFY(chart->intervalRect().bottom() <= chart->height());

    // The last curve cannot go.
    for (Quantity q : second) {
        if (q != Quantity::SeaLevel) {
            choice->action(q)->trigger();
        }
    }
    QCOMPARE(chart->stripQuantities(), std::vector<Quantity>{Quantity::SeaLevel});
    // Triggering the only remaining entry must leave it checked and its curve shown, so entry and
    // chart stay in agreement.
    choice->action(Quantity::SeaLevel)->trigger();
    QVERIFY(choice->action(Quantity::SeaLevel)->isChecked());
    QCOMPARE(chart->stripQuantities(), std::vector<Quantity>{Quantity::SeaLevel});

    // Kept while another panel is shown.
    h.click(QStringLiteral("ob"));
    // The same panel object comes back, so the "chart" pointer taken earlier is still valid and
    // its list of curves must be unchanged.
    QCOMPARE(showPanel(h), panel);
    QCOMPARE(chart->stripQuantities(), std::vector<Quantity>{Quantity::SeaLevel});
}

// "red" true stands for an interglacial age, false for a glacial one, which must then be blue.
void PaleoEvidenceTest::interglacialsInRed_data() {
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("red");
    QTest::newRow("Holocene") << 6000 << true;
    QTest::newRow("MIS 5e, 125 ka") << 125000 << true;
    QTest::newRow("MIS 11, 410 ka") << 410000 << true;
    QTest::newRow("last glacial maximum, 20 ka") << 20000 << false;
    QTest::newRow("140 ka") << 140000 << false;
    QTest::newRow("MIS 12, 440 ka") << 440000 << false;
}

void PaleoEvidenceTest::interglacialsInRed() {
    QFETCH(int, age);
    QFETCH(bool, red);
    WindowHarness h;
    ui::PaleoPanel* panel = showPanel(h);
    // A negative age lies in the future, away from the columns examined, so the cursor's line
    // cannot change their colours.
    panel->timeline()->setCursor(-100000); // out of the way
    const QImage image = panel->chart()->grab().toImage();
    // Both colours are checked: the expected one must occur in the column and the other must be
    // absent.
    QCOMPARE(columnHas(image, panel->chart(), age, Hue::Red), red);
    QCOMPARE(columnHas(image, panel->chart(), age, Hue::Blue), !red);
}

void PaleoEvidenceTest::shortInterglacialsStillShow() {
    // MIS 13 and MIS 17 pass the threshold by little and briefly: their red must show all the same,
    // a few pixels high.
    WindowHarness h;
    ui::PaleoPanel* panel = showPanel(h);
    panel->timeline()->setCursor(-100000);
    const QImage image = panel->chart()->grab().toImage();
    // Columns are sampled every 1000 years, 26 in the first range and 16 in the second. One column
    // with at least three red pixels is enough, so the exact age of the peak does not matter.
    for (auto [from, to] : {std::pair{475000, 500000}, std::pair{685000, 700000}}) {
        bool red = false;
        for (int age = from; age <= to; age += 1000) {
            red = red || pixelsOf(image, panel->chart(), age, Hue::Red) >= 3;
        }
        QVERIFY2(red, qPrintable(QString::number(from)));
    }
}

// Follows one session in order: A placed by a click, B by a Shift-click, both moved with keys,
// then B removed. Each stage starts from the positions the previous one left.
void PaleoEvidenceTest::twoCursorsCompared() {
    WindowHarness h;
    ui::PaleoPanel* panel = showPanel(h);
    ui::PaleoChart* chart = panel->chart();
    const QString nnbsp(QChar(0x202F));
    const int y = chart->strips()[2].center().y();
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(int(std::round(chart->xOf(115000))), y));
    QVERIFY(!panel->timeline()->cursorB());
    // The area under the axis is kept as it looks with one cursor. It must differ while B exists
    // and be identical again once B is gone.
    const QImage before = chart->grab(chart->intervalRect()).toImage();

    // What a screen reader is told, as the program raises it (offscreen, Qt forwards nothing).
    static QStringList said;
    said.clear();
    // AT-SPI passes a slider's value as a number only: what is heard is the description read
    // when it changes, which must be the moved cursor's sentence.
    static QStringList heard;
    heard.clear();
    // The event's type decides the cast: a ValueChanged event carries the new value. For a changed
    // description, the text is read from the object at that moment, as a screen reader would do.
    ui::setAnnouncementListener([](QAccessibleEvent& e) {
        if (e.type() == QAccessible::ValueChanged) {
            said << static_cast<QAccessibleValueChangeEvent&>(e).value().toString();
        } else if (e.type() == QAccessible::DescriptionChanged) {
            heard << QAccessible::queryAccessibleInterface(e.object())->text(QAccessible::Description);
        }
    });
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(int(std::round(chart->xOf(22000))), y));
    // The list is tested for emptiness first, since last() needs at least one entry.
    QVERIFY2(!said.isEmpty() &&
                 said.last().startsWith("Curseur B, il y a 22" + nnbsp + "000 ans : excentricité"),
             qPrintable(said.join(QLatin1Char('|'))));
    QCOMPARE(panel->timeline()->cursorB(), std::optional<int>(22000));
    QCOMPARE(panel->timeline()->cursor(), 115000);
    // Shift with an arrow moves B by 1000 years and leaves A alone: 22000, 21000, 20000. The
    // distance announced is then 115000 - 20000 = 95000 years.
    QTest::keyClick(chart, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(chart, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(panel->timeline()->cursorB(), std::optional<int>(20000));
    QCOMPARE(panel->timeline()->cursor(), 115000);
    QVERIFY2(said.last().endsWith(" De A à B : 95" + nnbsp + "000 ans."), qPrintable(said.last()));
    QCOMPARE(heard.last(), said.last());
    QVERIFY(said.last().contains(QStringLiteral("CO₂ ")));
    // Without Shift the same keys move A, and Left goes back in time: 115000 becomes 116000.
    QTest::keyClick(chart, Qt::Key_Left);
    QCOMPARE(panel->timeline()->cursor(), 116000);
    QVERIFY2(said.last().startsWith("Curseur A, il y a 116" + nnbsp + "000 ans"), qPrintable(said.last()));
    QCOMPARE(heard.last(), said.last());
    // A returns to 115000, the date that the labels, the table and the final picture comparison
    // below depend on.
    QTest::keyClick(chart, Qt::Key_Right);

    const auto* age = panel->findChild<QLabel*>(QStringLiteral("age"));
    QCOMPARE(age->text(), "A : il y a 115" + nnbsp + "000 ans\nB : il y a 20" + nnbsp + "000 ans");
    QVERIFY(panel->comparison()->isVisible());
    const QString text = panel->comparison()->text();
    // The quantities with A, B and B − A.
    const science::Moment a = panel->timeline()->moment(115000);
    const science::Moment b = panel->timeline()->moment(20000);
    QVERIFY2(text.contains(science::frenchNumber(a.insolation, 1)), qPrintable(text));
    QVERIFY(text.contains(science::frenchNumber(b.insolation, 1)));
    QVERIFY(text.contains(science::frenchNumber(b.insolation - a.insolation, 1)));
    QVERIFY(text.contains(science::frenchNumber(*b.co2 - *a.co2, 0)));
    QVERIFY(text.contains(science::frenchNumber(*b.seaLevel - *a.seaLevel, 0)));
    QVERIFY(text.contains(QStringLiteral("Insol. (W/m²) : A 440,1 ; B 475,0 ; B\u00a0−\u00a0A 34,9")));
    QVERIFY(
        panel->readout()->text().contains(QStringLiteral("Périhélie : A 18 j, B 41 j après le solstice de "
                                                         "décembre")));
    // Screen readers read both dates and the table, as they read the first cursor's values.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(panel->comparison());
    QVERIFY(table != nullptr);
    QCOMPARE(table->text(QAccessible::Description), text);
    // The label is held as const, while the accessibility query takes a non-const object; nothing
    // is modified through it.
    QAccessibleInterface* dates = QAccessible::queryAccessibleInterface(const_cast<QLabel*>(age));
    QVERIFY(dates->text(QAccessible::Name).contains(QStringLiteral("B : il y a 20")));
    // The interval is written under the axis.
    const QImage during = chart->grab(chart->intervalRect()).toImage();
    QVERIFY(during != before);

    // Escape takes B away; the read-out is that of one date again.
    QTest::keyClick(chart, Qt::Key_Escape);
    QVERIFY(!panel->timeline()->cursorB());
    QCOMPARE(said.last(), QStringLiteral("Curseur B retiré."));
    QCOMPARE(heard.last(), said.last());
    // The listener is removed before the remaining key presses, so later announcements no longer
    // reach the lists.
    ui::setAnnouncementListener(nullptr);
    QVERIFY(panel->readout()->text().startsWith(QStringLiteral("Excentricité : ")));
    QVERIFY(!panel->comparison()->isVisible());
    QCOMPARE(chart->grab(chart->intervalRect()).toImage(), before);
    // Shift and an arrow with no B: B starts from A.
    QTest::keyClick(chart, Qt::Key_PageDown, Qt::ShiftModifier);
    QCOMPARE(panel->timeline()->cursorB(), std::optional<int>(105000));
}

void PaleoEvidenceTest::periodogramBetweenTheCursors() {
    WindowHarness h;
    ui::PaleoPanel* panel = showPanel(h);
    // The dialog does not exist until periods are first asked for.
    QVERIFY(panel->periodogram() == nullptr);
    panel->periodsButton()->click();
    ui::PeriodogramDialog* dialog = panel->periodogram();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // Without B, the whole record: the temperature's 100 000-year cycle.
    QCOMPARE(dialog->quantity(), Quantity::Temperature);
    const science::Spectrum& whole = dialog->view()->spectrum();
    QVERIFY(!whole.peaks.empty());
    // Peak periods are in thousands of years, so a 100 000-year cycle lies near 100 and the
    // obliquity near 41. peaks[0] must be the cycle looked for, not merely one of several.
    QVERIFY(whole.peaks[0].period > 90 && whole.peaks[0].period < 110);
    // The quantity's enum value is used as the index, so the entries of the choice must keep the
    // order of the enum.
    dialog->quantityChoice()->setCurrentIndex(int(Quantity::Obliquity));
    QVERIFY(std::abs(dialog->view()->spectrum().peaks.at(0).period - 41) < 1);
    // Closing only hides the dialog: the same pointer is used again below, so it must not be
    // deleted on close.
    dialog->close();

    // Between the cursors: 300 000 years of obliquity still show its 41 000 years.
    panel->timeline()->setCursor(400000);
    panel->timeline()->setCursorB(100000);
    // A new analysis from the panel starts with the temperature again, whatever was chosen before,
    // so the obliquity is selected a second time.
    panel->analysePeriods();
    QCOMPARE(dialog->quantity(), Quantity::Temperature);
    dialog->quantityChoice()->setCurrentIndex(int(Quantity::Obliquity));
    // The tolerance is wider than for the whole record because a shorter stretch of data separates
    // periods less sharply.
    QVERIFY(std::abs(dialog->view()->spectrum().peaks.at(0).period - 41) < 1.5);
    // The window is given with the younger age first, although A, the older, was set first.
    QCOMPARE(ui::analysisWindow(*panel->timeline()), std::make_pair(100000, 400000));
    // While it is shown, moving a cursor analyses the new window once the keys pause.
    QTest::keyClick(panel->chart(), Qt::Key_PageDown, Qt::ShiftModifier);
    QVERIFY(dialog->view()->window().contains(QStringLiteral("de 400")));
    QTRY_VERIFY(dialog->view()->window().contains(QStringLiteral("à 90")));
    QCOMPARE(dialog->quantity(), Quantity::Obliquity);
    // Too close together: no spectrum, and the dialog says why.
    panel->timeline()->setCursorB(390000);
    dialog->analyse(Quantity::Obliquity);
    QVERIFY(dialog->view()->spectrum().periods.empty());
    // The guides stand at the astronomical periods, on a logarithmic axis.
    ui::PeriodogramView* view = dialog->view();
    // xOf() takes years, unlike the peaks' periods, and longer periods lie further left. From
    // 10000 to 100000 and from 50000 to 500000 are both a factor of ten, so on a logarithmic axis
    // the two distances are equal, here within one pixel.
    const double x10 = view->xOf(10000);
    const double x100 = view->xOf(100000);
    const double x500 = view->xOf(500000);
    QVERIFY(x500 < x100 && x100 < x10);
    QVERIFY(std::abs((x10 - x100) - (view->xOf(50000) - view->xOf(500000))) < 1);
}

void PaleoEvidenceTest::periodogramPictureSavedAndCopied() {
    WindowHarness h;
    ui::PaleoPanel* panel = showPanel(h);
    panel->analysePeriods();
    ui::PeriodogramDialog* dialog = panel->periodogram();
    QTemporaryDir dir;
    QString suggested;
    // The callback stands in for the file dialog: it records the proposed name and answers with a
    // path in the temporary folder, so no window waits for the user.
    dialog->askSavePath = [&](const QString& s) {
        suggested = s;
        return dir.filePath(QStringLiteral("p.png"));
    };
    dialog->saveImage();
    QVERIFY(suggested.endsWith(QStringLiteral("periodogramme-temperature.png")));
    QImage saved(dir.filePath(QStringLiteral("p.png")));
    // The picture is written at twice the view's size in each direction, so a view of 600 by 400
    // gives 1200 by 800. The copy on the clipboard must have the same size.
    QCOMPARE(saved.size(), dialog->view()->size() * 2);
    dialog->copyImage();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), saved.size());
    // A folder that does not exist: the error names the file, nothing is written.
    dialog->askSavePath = [&](const QString&) { return dir.filePath(QStringLiteral("absent/p.png")); };
    dialog->saveImage();
    // A single error after both saves also shows that the first, successful one reported none.
    QCOMPARE(h.platform.errors.size(), 1);
    QVERIFY(h.platform.errors[0].contains(dir.filePath(QStringLiteral("absent/p.png"))));
}

void PaleoEvidenceTest::brokenCo2FileLeavesTheRest() {
    WindowHarness h;
    QTemporaryDir dir;
    // The other three data files are copied unchanged from the resources, so the CO₂ file is the
    // only one with a fault. Each file is closed when its QFile goes out of scope.
    for (const char* name : {science::kOrbitFile, science::kIceCoreFile, science::kSeaLevelFile}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(resource(name));
    }
    QFile co2(dir.filePath(QLatin1String(science::kCo2File)));
    QVERIFY(co2.open(QIODevice::WriteOnly));
    // The separator after 20168 is changed, which makes that line unreadable. The leading line
    // break in the pattern ties the match to the start of a line, so the same digits elsewhere are
    // left alone.
    co2.write(QByteArray(resource(science::kCo2File)).replace("\n20168,", "\n20168;"));
    // The file is closed so that its contents are on disk before the panel reads it.
    co2.close();
    h.click(QStringLiteral("ans"));
    // This panel is separate from the window's own and reads the temporary folder. Declared after
    // the harness and the folder, it is destroyed before both.
    ui::PaleoPanel panel(h.platform, h.window->look(), h.widget(QStringLiteral("Frame21")), dir.path());
    QVERIFY(panel.hasData());
    // The error may be reported after the constructor has returned, so it is waited for. Exactly
    // one is expected for the one faulty file.
    QTRY_COMPARE(h.platform.errors.size(), 1);
    const QString error = h.platform.errors[0];
    QVERIFY2(error.startsWith(
                 QStringLiteral("Données illisibles dans le fichier « edc_co2_composite_0-800ka.csv », "
                                "ligne ")),
             qPrintable(error));
    // Start and end of the message are checked separately, which leaves the line number between
    // them open.
    QVERIFY(error.endsWith(QStringLiteral("Le panneau continue sans cette courbe.")));
    // The missing curve cannot be chosen and is absent from the initial list, while the other five
    // keep their order.
    QVERIFY(!panel.stripChoice()->action(Quantity::Co2)->isEnabled());
    QCOMPARE(panel.chart()->stripQuantities(),
             (std::vector<Quantity>{Quantity::Eccentricity, Quantity::Obliquity, Quantity::Precession,
                                    Quantity::Insolation, Quantity::Temperature}));
    QVERIFY(panel.readout()->text().contains(QStringLiteral("CO₂ : pas de mesure")));
    // The choice still works for the remaining data: the sea level can be added and takes the last
    // place.
    panel.stripChoice()->action(Quantity::SeaLevel)->trigger();
    QCOMPARE(panel.chart()->stripQuantities().back(), Quantity::SeaLevel);
}

QTEST_MAIN(PaleoEvidenceTest)
#include "tst_paleoevidence.moc"
