// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowharness.h"

#include "paleo/comparisontable.h"
#include "paleo/icemodeldialog.h"
#include "paleo/paleochart.h"
#include "paleo/paleohost.h"
#include "paleo/paleopanel.h"
#include "paleo/periodogramdialog.h"
#include "paleo/stripchoice.h"
#include "science/frenchtext.h"
#include "science/paleodata.h"
#include "ui/accessibility.h"
#include "ui/displaymenu.h"
#include "ui/panelimage.h"
#include "ui/statusline.h"
#include "ui/zoomer.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace variorbe;
using science::Quantity;
using variorbe::testing::WindowHarness;

namespace {

// Returns null when the panel was not made. Otherwise the pending events are run first, so that
// the chart has its final size before a test clicks on it or grabs it. Called again after another
// panel was shown, it gives back the same object.
paleo::PaleoPanel* showPanel(WindowHarness& h) {
    h.click(QStringLiteral("ans"));
    paleo::PaleoPanel* panel = h.paleo->panel();
    if (panel != nullptr) {
        QCoreApplication::processEvents();
    }
    return panel;
}

// Red where the ice is interglacial, blue where glacial.
enum class Hue { Red, Blue, Other };
// The thresholds leave a gap between the two hues, so that white, grey and blended edges count as
// neither. White, for one, fails the first test by its green and the second by its red. A colour
// such as (200, 50, 50) is red, and (60, 90, 200) is blue.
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
int pixelsOf(const QImage& image, const paleo::PaleoChart* chart, int age, Hue hue) {
    const QRect box = chart->stripOf(Quantity::Temperature);
    // The chart's own coordinates are used as pixel positions, so the image has to be a grab of
    // the whole chart. Rounding down gives the pixel column that holds the age.
    const int x = int(std::floor(chart->xOf(age)));
    int n = 0;
    // The first and the last row are left out, as they lie on the strip's edge. bottom() is the
    // last row inside a QRect, hence the strict comparison. A strip that is not shown has an empty
    // box, and the count is then 0.
    for (int y = box.top() + 1; y < box.bottom(); ++y) {
        n += hueOf(image.pixelColor(x, y)) == hue ? 1 : 0;
    }
    return n;
}

bool columnHas(const QImage& image, const paleo::PaleoChart* chart, int age, Hue hue) {
    return pixelsOf(image, chart, age, hue) > 0;
}

// Reads a record built into the program. Without it the copies made in brokenRecordLeavesTheRest()
// would mean nothing, so qFatal() stops the whole run instead of failing one check.
QByteArray resource(const char* name) {
    QFile f(QStringLiteral(":/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        qFatal("resource missing");
    }
    return f.readAll();
}

} // namespace

class PaleoEvidenceTest : public QObject {
    Q_OBJECT

  private slots:
    void stripsChosenForTheSession();
    // A slot whose name ends in _data fills a table for the slot of the same name, which Qt Test
    // then runs once for each row, with a fresh window every time.
    void interglacialsInRed_data();
    void interglacialsInRed();
    void coolInterglacialsByTheSmoothedCore_data();
    void coolInterglacialsByTheSmoothedCore();
    void twoCursorsCompared();
    void periodogramBetweenTheCursors();
    void periodogramPictureSavedAndCopied();
    void periodogramSaysWhyItHasNothing_data();
    void periodogramSaysWhyItHasNothing();
    void peaksLabelledToTheWindowsResolution_data();
    void peaksLabelledToTheWindowsResolution();
    void periodogramKeepsToTheScreen_data();
    void periodogramKeepsToTheScreen();
    void periodogramPictureCappedLikeThePanels();
    void brokenRecordLeavesTheRest_data();
    void brokenRecordLeavesTheRest();
    void iceModelsAgainstTheOceanRecord();
    void escapeTakesBAwayBeforeLeavingFullScreen();
};

void PaleoEvidenceTest::stripsChosenForTheSession() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    paleo::StripChoice* choice = panel->stripChoice();
    paleo::PaleoChart* chart = panel->chart();
    const std::vector<Quantity> first = {Quantity::Eccentricity, Quantity::Obliquity,   Quantity::Precession,
                                         Quantity::Insolation,   Quantity::Temperature, Quantity::Co2};
    QCOMPARE(chart->stripQuantities(), first);
    QVERIFY(chart->stripOf(Quantity::SeaLevel).isEmpty());
    // Reached with Tab from the curves.
    QVERIFY(choice->focusPolicy() & Qt::TabFocus);
    // Follows the Tab order from the chart for ten widgets at most. If the choice is not among
    // them, the loop stops elsewhere and the comparison fails.
    QWidget* w = chart;
    for (int i = 0; i < 10 && w != choice; ++i) {
        w = w->nextInFocusChain();
    }
    QCOMPARE(w, choice);

    // Triggering an action switches its curve over: sea level comes in and eccentricity goes. The
    // others keep their order, and the new strip stands at the bottom.
    choice->action(Quantity::SeaLevel)->trigger();
    choice->action(Quantity::Eccentricity)->trigger();
    const std::vector<Quantity> second = {Quantity::Obliquity,   Quantity::Precession, Quantity::Insolation,
                                          Quantity::Temperature, Quantity::Co2,        Quantity::SeaLevel};
    QCOMPARE(chart->stripQuantities(), second);
    // The boxes fill the chart, one under the other, without overlap.
    const std::vector<QRect> boxes = chart->strips();
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        // bottom() is the last row inside the box, so the next box has to start strictly below it.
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
    choice->action(Quantity::SeaLevel)->trigger();
    QVERIFY(choice->action(Quantity::SeaLevel)->isChecked());
    QCOMPARE(chart->stripQuantities(), std::vector<Quantity>{Quantity::SeaLevel});

    // Kept while another panel is shown.
    h.click(QStringLiteral("ob"));
    QCOMPARE(showPanel(h), panel);
    QCOMPARE(chart->stripQuantities(), std::vector<Quantity>{Quantity::SeaLevel});
}

void PaleoEvidenceTest::interglacialsInRed_data() {
    QTest::addColumn<int>("age");
    // False asks for more than the absence of red: the test then wants the column to be blue. A
    // column with both hues, or with neither, fails in either case.
    QTest::addColumn<bool>("red");
    QTest::newRow("Holocene") << 6000 << true;
    QTest::newRow("MIS 5e, 125 ka") << 125000 << true;
    QTest::newRow("MIS 11, 410 ka") << 410000 << true;
    QTest::newRow("last glacial maximum, 20 ka") << 20000 << false;
    QTest::newRow("140 ka") << 140000 << false;
    QTest::newRow("MIS 12, 440 ka") << 440000 << false;
    // One warm sample in a glacial does not paint an interglacial.
    QTest::newRow("noisy sample, 14.9 ka") << 14900 << false;
    QTest::newRow("noisy sample, 82.6 ka") << 82600 << false;
}

void PaleoEvidenceTest::interglacialsInRed() {
    QFETCH(int, age);
    QFETCH(bool, red);
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    // A negative age lies in the future. Cursor A has to stand somewhere, and there its line
    // cannot cross a column whose colours are counted.
    panel->timeline()->setCursor(-100000); // out of the way
    const QImage image = panel->chart()->grab().toImage();
    QCOMPARE(columnHas(image, panel->chart(), age, Hue::Red), red);
    // The exact opposite of the check before it, so one age cannot be painted in both colours.
    QCOMPARE(columnHas(image, panel->chart(), age, Hue::Blue), !red);
}

void PaleoEvidenceTest::coolInterglacialsByTheSmoothedCore_data() {
    // A range is given here and not a single age, because a brief warm spell could fall anywhere
    // within the stage.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("red");
    // MIS 13 and 17 pass the threshold in a sample or two only; MIS 15 for thousands of years.
    QTest::newRow("MIS 13") << 475000 << 535000 << false;
    QTest::newRow("MIS 15") << 560000 << 625000 << true;
    QTest::newRow("MIS 17") << 680000 << 715000 << false;
}

void PaleoEvidenceTest::coolInterglacialsByTheSmoothedCore() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, red);
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    // Moves the cursor's line out of the past, so that it is not mistaken for a coloured column.
    panel->timeline()->setCursor(-100000);
    const QImage image = panel->chart()->grab().toImage();
    bool any = false;
    // One column is read every 1 000 years, both ends included: 475 000 to 535 000 makes 61 of
    // them. A single red pixel is enough to make the result true, so the rows that expect false
    // ask for none at all in the columns read.
    for (int age = from; age <= to; age += 1000) {
        any = any || columnHas(image, panel->chart(), age, Hue::Red);
    }
    QCOMPARE(any, red);
}

void PaleoEvidenceTest::twoCursorsCompared() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    paleo::PaleoChart* chart = panel->chart();
    // The narrow no-break space that separates thousands in the program's French texts. An
    // ordinary space in the expected strings would not match.
    const QString nnbsp(QChar(0x202F));
    const int y = chart->strips()[2].center().y();
    // A plain click moves A and leaves B unset. With Shift, the same gesture further down places B
    // and leaves A where it is.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(int(std::round(chart->xOf(115000))), y));
    QVERIFY(!panel->timeline()->cursorB());
    // Kept to be compared with the strip under the axis once B is gone. The two can only be equal
    // if A is back at 115 000 by then.
    const QImage before = chart->grab(chart->intervalRect()).toImage();

    // What a screen reader is told, as the program raises it (offscreen, Qt forwards nothing).
    // AT-SPI passes a slider's value as a number only: what is heard is the description read when
    // it changes, which must be the moved cursor's sentence.
    static QStringList said;
    // Static variables, so that the lambda without captures can write to them. They outlive the
    // call, hence the clearing.
    said.clear();
    static QStringList heard;
    heard.clear();
    ui::setAnnouncementListener([](QAccessibleEvent& e) {
        if (e.type() == QAccessible::ValueChanged) {
            // The event's type has just been checked, which makes the cast valid: Qt uses this
            // class for value changes.
            said << static_cast<QAccessibleValueChangeEvent&>(e).value().toString();
        } else if (e.type() == QAccessible::DescriptionChanged &&
                   e.accessibleInterface()->role() == QAccessible::Slider) {
            heard << e.accessibleInterface()->text(QAccessible::Description);
        }
    });
    QTest::mouseClick(chart, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(int(std::round(chart->xOf(22000))), y));
    QVERIFY2(!said.isEmpty() &&
                 said.last().startsWith("Curseur B, il y a 22" + nnbsp + "000 ans : excentricité"),
             qPrintable(said.join(QLatin1Char('|'))));
    QCOMPARE(panel->timeline()->cursorB(), std::optional<int>(22000));
    QCOMPARE(panel->timeline()->cursor(), 115000);
    // An arrow moves a cursor by 1 000 years, to the right towards today. Two presses with Shift
    // take B from 22 000 to 20 000, and the distance from A becomes 115 000 − 20 000 = 95 000
    // years.
    QTest::keyClick(chart, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(chart, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(panel->timeline()->cursorB(), std::optional<int>(20000));
    QCOMPARE(panel->timeline()->cursor(), 115000);
    QVERIFY2(said.last().endsWith(" De A à B : 95" + nnbsp + "000 ans."), qPrintable(said.last()));
    QCOMPARE(heard.last(), said.last());
    QVERIFY(said.last().contains(QStringLiteral("CO₂ ")));
    // Without Shift the arrow moves A, and left is towards the past. The sentence spoken is now
    // that of A, although B is still there.
    QTest::keyClick(chart, Qt::Key_Left);
    QCOMPARE(panel->timeline()->cursor(), 116000);
    QVERIFY2(said.last().startsWith("Curseur A, il y a 116" + nnbsp + "000 ans"), qPrintable(said.last()));
    QCOMPARE(heard.last(), said.last());
    // Puts A back at 115 000. The dates, the table and the picture compared below all depend on
    // it.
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
    // CO₂ and sea level are optional values, absent where a record has no measure. Both dates used
    // here lie within the records, so they can be read directly.
    QVERIFY(text.contains(science::frenchNumber(*b.co2 - *a.co2, 0)));
    QVERIFY(text.contains(science::frenchNumber(*b.seaLevel - *a.seaLevel, 0)));
    // The same row once more in fixed figures, so that an error shared by the table and the
    // computation above would show: 475,0 − 440,1 = 34,9.
    QVERIFY(text.contains(QStringLiteral("Insol. (W/m²) : A 440,1 ; B 475,0 ; B\u00a0−\u00a0A 34,9")));
    QVERIFY(
        panel->readout()->text().contains(QStringLiteral("Périhélie : A 18 j, B 41 j après le solstice de "
                                                         "décembre")));
    // Screen readers read both dates and the table, as they read the first cursor's values.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(panel->comparison());
    QVERIFY(table != nullptr);
    QCOMPARE(table->text(QAccessible::Description), text);
    // The label was found as a const pointer, while the accessibility query takes an object it may
    // change.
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
    // The listener is set for the whole process, not for this window, so it is taken away as soon
    // as the last sentence has been checked.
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
    paleo::PaleoPanel* panel = showPanel(h);
    // The dialog is made at the first request and then kept: the pointer taken below is still used
    // after close().
    QVERIFY(panel->periodogram() == nullptr);
    panel->periodsButton()->click();
    paleo::PeriodogramDialog* dialog = panel->periodogram();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    // Without B, the whole record: the temperature's 100 000-year cycle.
    QCOMPARE(dialog->quantity(), Quantity::Temperature);
    const science::Spectrum& whole = dialog->view()->spectrum();
    QVERIFY(!whole.peaks.empty());
    // Periods in a spectrum are in thousands of years, unlike the cursors' ages, which are in
    // years.
    QVERIFY(whole.peaks[0].period > 90 && whole.peaks[0].period < 110);
    // The position in the list is the number of the Quantity, so the list has to follow the order
    // of the enumeration.
    dialog->quantityChoice()->setCurrentIndex(int(Quantity::Obliquity));
    QVERIFY(std::abs(dialog->view()->spectrum().peaks.at(0).period - 41) < 1);
    dialog->close();

    // Between the cursors: 300 000 years of obliquity still show its 41 000 years.
    panel->timeline()->setCursor(400000);
    panel->timeline()->setCursorB(100000);
    // Asking again from the panel starts over with temperature, even though obliquity was the
    // curve last chosen in the dialog.
    panel->analysePeriods();
    QCOMPARE(dialog->quantity(), Quantity::Temperature);
    dialog->quantityChoice()->setCurrentIndex(int(Quantity::Obliquity));
    // A wider tolerance than for the whole record, since a shorter window separates periods less
    // well. Half the resolution width is P²/2N: about 41² / 1600 = 1.05 thousand years over 800
    // 000 years, but 41² / 600 = 2.8 over 300 000.
    QVERIFY(std::abs(dialog->view()->spectrum().peaks.at(0).period - 41) < 1.5);
    // The younger limit comes first, whichever cursor stands there. Here A is the older one, at
    // 400 000, and comes second.
    QCOMPARE(paleo::analysisWindow(*panel->timeline()), std::make_pair(100000, 400000));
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
    paleo::PeriodogramView* view = dialog->view();
    const double x10 = view->xOf(10000);
    const double x100 = view->xOf(100000);
    const double x500 = view->xOf(500000);
    QVERIFY(x500 < x100 && x100 < x10);
    // 10 000 to 100 000 and 50 000 to 500 000 are both a factor of ten, so a logarithmic axis
    // gives them the same length, here to within one pixel. Long periods stand on the left.
    QVERIFY(std::abs((x10 - x100) - (view->xOf(50000) - view->xOf(500000))) < 1);
}

void PaleoEvidenceTest::periodogramPictureSavedAndCopied() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    panel->analysePeriods();
    paleo::PeriodogramDialog* dialog = panel->periodogram();
    QTemporaryDir dir;
    QString suggested;
    // Replaces the question about where to save, and keeps the name proposed, which carries the
    // curve and the type of file.
    dialog->askSavePath = [&](const QString& s) {
        suggested = s;
        return dir.filePath(QStringLiteral("p.png"));
    };
    dialog->saveImage();
    QVERIFY(suggested.endsWith(QStringLiteral("periodogramme-temperature.png")));
    QCOMPARE(ui::confirmationShown(dialog), QStringLiteral("Image du périodogramme enregistrée dans « %1 ».")
                                                .arg(dir.filePath(QStringLiteral("p.png"))));
    QImage saved(dir.filePath(QStringLiteral("p.png")));
    // The file is read back from disk, so this also shows that it is a valid image. The picture is
    // drawn at twice the view's size.
    QCOMPARE(saved.size(), dialog->view()->size() * 2);
    dialog->copyImage();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), saved.size());
    // The same picture on a PDF page, through the same question.
    dialog->askSavePath = [&](const QString& s) {
        suggested = s;
        return dir.filePath(QStringLiteral("p.pdf"));
    };
    dialog->exportPdf();
    QVERIFY(suggested.endsWith(QStringLiteral("periodogramme-temperature.pdf")));
    QFile pdf(dir.filePath(QStringLiteral("p.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray page = pdf.readAll();
    // The marks at the start and at the end of a PDF: a file cut short would lack the second. A
    // line break may follow it, hence the trimming.
    QVERIFY(page.startsWith("%PDF-") && page.trimmed().endsWith("%%EOF"));
    QVERIFY(h.platform.errors.isEmpty());
    // A folder that does not exist: the error names the file, nothing is written.
    dialog->askSavePath = [&](const QString&) { return dir.filePath(QStringLiteral("absent/p.png")); };
    dialog->saveImage();
    QCOMPARE(h.platform.errors.size(), 1);
    QVERIFY(h.platform.errors[0].contains(dir.filePath(QStringLiteral("absent/p.png"))));
}

void PaleoEvidenceTest::periodogramSaysWhyItHasNothing_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<QList<int>>("cursors"); // A, then B when there is one
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("reason"); // empty: a spectrum is drawn
    const QString thin(QChar(0x202F));
    // Negative ages lie after today. This record has nothing younger than 5 000 years, so a window
    // from 4 000 before to 20 000 after holds no value, and the text gives the cursors' own limits
    // with no count.
    QTest::newRow("sea level, younger than its 5 ka")
        << int(Quantity::SeaLevel) << 65 << QList<int>{4000, -20000}
        << "Fenêtre analysée : de 4" + thin + "000 ans avant à 20" + thin + "000 ans après aujourd'hui"
        << "Pas de valeurs de cette courbe entre A et B.";
    QTest::newRow("temperature in the future")
        << int(Quantity::Temperature) << 65 << QList<int>{-80000, -20000}
        << "Fenêtre analysée : de 20" + thin + "000 à 80" + thin + "000 ans après aujourd'hui"
        << "Pas de valeurs de cette courbe entre A et B.";
    // One value every 1 000 years, both ends included: 30 000 + 50 000 = 80 000 years make 81
    // values. The window runs across today without a break, since obliquity is known on both
    // sides.
    QTest::newRow("obliquity across today: measured")
        << int(Quantity::Obliquity) << 65 << QList<int>{30000, -50000}
        << "Fenêtre analysée : de 30" + thin + "000 ans avant à 50" + thin +
               "000 ans après aujourd'hui (81 valeurs)"
        << QString();
    QTest::newRow("insolation at 90° S in the June polar night, between A and B")
        << int(Quantity::Insolation) << -90 << QList<int>{100000, 300000}
        << "Fenêtre analysée : de 300" + thin + "000 à 100" + thin + "000 ans avant aujourd'hui (201 valeurs)"
        << "Cette courbe ne varie pas entre A et B : pas de période à mesurer.";
    // With A alone the whole record is analysed: 800 000 years, so 801 values. The reason speaks
    // of the window and not of "entre A et B", as there is no B.
    QTest::newRow("insolation at 90° S in the June polar night, whole record")
        << int(Quantity::Insolation) << -90 << QList<int>{100000}
        << "Fenêtre analysée : de 800" + thin + "000 ans avant aujourd'hui à aujourd'hui (801 valeurs)"
        << "Cette courbe ne varie pas dans la fenêtre analysée : pas de période à mesurer.";
    // This row and the next stand on either side of the limit: 19 000 years, or 20 values, are
    // refused, while 20 000 years, or 21 values, are enough.
    QTest::newRow("cursors 19 000 years apart")
        << int(Quantity::Obliquity) << 65 << QList<int>{100000, 119000}
        << "Fenêtre analysée : de 119" + thin + "000 à 100" + thin + "000 ans avant aujourd'hui (20 valeurs)"
        << "Fenêtre trop courte pour mesurer des périodes : écartez les deux curseurs d'au moins 20" + thin +
               "000 ans, ou retirez le curseur B (Échap).";
    QTest::newRow("cursors 20 000 years apart: measured")
        << int(Quantity::Obliquity) << 65 << QList<int>{100000, 120000}
        << "Fenêtre analysée : de 120" + thin + "000 à 100" + thin + "000 ans avant aujourd'hui (21 valeurs)"
        << QString();
    // The cursors are 23 000 years apart, which would do, but the record begins at 5 000. What is
    // left is 23 000 − 5 000 = 18 000 years, or 19 values. The reason therefore blames the values
    // and not the distance between the cursors.
    QTest::newRow("sea level over 18 000 of 23 000 years")
        << int(Quantity::SeaLevel) << 65 << QList<int>{0, 23000}
        << "Fenêtre analysée : de 23" + thin + "000 à 5" + thin + "000 ans avant aujourd'hui (19 valeurs)"
        << "Trop peu de valeurs de cette courbe entre A et B : elles couvrent moins de 20" + thin +
               "000 ans, il en faut au moins autant pour mesurer des périodes.";
}

void PaleoEvidenceTest::periodogramSaysWhyItHasNothing() {
    QFETCH(int, quantity);
    QFETCH(int, latitude);
    QFETCH(QList<int>, cursors);
    QFETCH(QString, window);
    QFETCH(QString, reason);
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    science::Timeline* timeline = panel->timeline();
    // Latitude and cursors are set before the dialog opens, so its first analysis already uses
    // them. The curve comes afterwards, because opening from the panel starts with temperature.
    timeline->setLatitude(latitude);
    timeline->setCursor(cursors[0]);
    if (cursors.size() > 1) {
        timeline->setCursorB(cursors[1]);
    }
    panel->analysePeriods();
    paleo::PeriodogramDialog* dialog = panel->periodogram();
    dialog->analyse(Quantity(quantity));
    const paleo::PeriodogramView* view = dialog->view();
    QCOMPARE(view->window(), window);
    QCOMPARE(view->reason(), reason);
    // A reason and a spectrum exclude each other: whenever nothing is drawn a reason is given, and
    // no reason is left beside a spectrum.
    QCOMPARE(view->spectrum().periods.empty(), !reason.isEmpty());
    if (!reason.isEmpty()) {
        QCOMPARE(view->accessibleDescription(), reason); // what a screen reader hears
    }
}

void PaleoEvidenceTest::peaksLabelledToTheWindowsResolution_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QList<int>>("cursors"); // A, then B when there is one
    QTest::addColumn<QStringList>("labels");
    // The astronomical periods drawn pale, in thousands of years: those of which the window does
    // not hold two full cycles. Two cycles of 405 take 810, more than the 800 of the whole record.
    QTest::addColumn<QList<double>>("faint");
    // The peaks of an independent computation (numpy, as in tests/science/tst_records.cpp:
    // temperature 94.53, 40.71, 169.69 kyr; eccentricity 420.95, 93.76, 128.35; 65° N June
    // insolation over 300-700 ka 23.23, 18.98, 40.86; obliquity over 0-150 ka 41.86), written to
    // the place of half the resolution width P²/2N.
    QTest::newRow("temperature, whole record")
        << int(Quantity::Temperature) << QList<int>{0} << QStringList{"≈ 95 ka", "≈ 41 ka", "≈ 170 ka"}
        << QList<double>{405};
    // For 420.95 the half width is 111, so the label is rounded to the hundred, 400. Twice 420.95
    // is 842, beyond the 800 of the record, hence the words in brackets.
    QTest::newRow("eccentricity, whole record: 405 kyr seen less than twice")
        << int(Quantity::Eccentricity) << QList<int>{0}
        << QStringList{"≈ 400 ka (vu moins de deux fois)", "≈ 94 ka", "≈ 130 ka"} << QList<double>{405};
    // Here N = 400. For 23.23 the half width is 0.67, which allows a tenth: 23,2. For 40.86 it is
    // 2.1, and the label goes back to the unit.
    QTest::newRow("insolation, 300-700 ka: to a tenth")
        << int(Quantity::Insolation) << QList<int>{300000, 700000}
        << QStringList{"≈ 23,2 ka", "≈ 19,0 ka", "≈ 41 ka"} << QList<double>{405};
    // With N = 150, two cycles of 100 take 200 and no longer fit, so that guide turns pale along
    // with 405.
    QTest::newRow("obliquity, 0-150 ka: two guides out of reach")
        << int(Quantity::Obliquity) << QList<int>{0, 150000} << QStringList{"≈ 42 ka"}
        << QList<double>{405, 100};
}

void PaleoEvidenceTest::peaksLabelledToTheWindowsResolution() {
    QFETCH(int, quantity);
    QFETCH(QList<int>, cursors);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, faint);
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    panel->timeline()->setCursor(cursors[0]);
    if (cursors.size() > 1) {
        panel->timeline()->setCursorB(cursors[1]);
    }
    panel->analysePeriods();
    paleo::PeriodogramDialog* dialog = panel->periodogram();
    dialog->analyse(Quantity(quantity));
    const paleo::PeriodogramView* view = dialog->view();
    QCOMPARE(view->labels(), labels);
    QCOMPARE(view->accessibleDescription(),
             QStringLiteral("Pics principaux : ") + labels.join(QStringLiteral(", ")));
    const std::vector<double> guides = view->faintGuides();
    QCOMPARE(QList<double>(guides.begin(), guides.end()), faint);
    // The note takes the singular for one pale guide and the plural for two, the two cases that
    // the table holds.
    QCOMPARE(
        view->guideNote(),
        faint.size() == 1
            ? QStringLiteral("En pâle, 405 ka : période trop longue pour être mesurée dans cette fenêtre (il "
                             "faut y voir au moins deux cycles).")
            : QStringLiteral("En pâle, 405 et 100 ka : périodes trop longues pour être mesurées dans cette "
                             "fenêtre (il faut y voir au moins deux cycles)."));
}

void PaleoEvidenceTest::periodogramKeepsToTheScreen_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("nextZoom");
    // Run on the offscreen platform's screen of each ctest run: its own 800 × 800, 640 × 480,
    // 1920 × 1080 at QT_SCALE_FACTOR 1 and 4, 7680 × 4320.
    QTest::newRow("100 %, then 300 %") << 1.0 << 3.0;
    QTest::newRow("300 %, then 100 %") << 3.0 << 1.0;
    QTest::newRow("400 %, then 150 %") << 4.0 << 1.5;
}

void PaleoEvidenceTest::periodogramKeepsToTheScreen() {
    QFETCH(double, zoom);
    QFETCH(double, nextZoom);
    WindowHarness h;
    // The zoom is set before the panel and the dialog are made, so the dialog opens at that scale
    // instead of being resized to it.
    h.window->zoomer().setStep(zoom);
    paleo::PaleoPanel* panel = showPanel(h);
    panel->analysePeriods();
    paleo::PeriodogramDialog* dialog = panel->periodogram();
    // The frame around the dialog is part of what has to fit, and its size is only known once the
    // window system has shown it.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QRect screen = dialog->screen()->availableGeometry();
    // Reads the geometry anew at each call, so a failure after a zoom step or a resize reports the
    // size at that moment.
    const auto onScreen = [&] {
        return QStringLiteral("%1 × %2 at %3, %4 on %5 × %6")
            .arg(dialog->frameGeometry().width())
            .arg(dialog->frameGeometry().height())
            .arg(dialog->frameGeometry().x())
            .arg(dialog->frameGeometry().y())
            .arg(screen.width())
            .arg(screen.height());
    };
    QVERIFY2(screen.contains(dialog->frameGeometry()), qPrintable(onScreen()));
    // What does not fit scrolls: every button can be reached.
    QScrollArea* scroll = dialog->scrollArea();
    const QSize content = scroll->widget()->minimumSizeHint();
    // For each direction, either the content fits in the visible part or its scroll bar has
    // somewhere to go. Content that is cut off without a way to reach it fails.
    QVERIFY(content.width() <= scroll->viewport()->width() || scroll->horizontalScrollBar()->maximum() > 0);
    QVERIFY(content.height() <= scroll->viewport()->height() || scroll->verticalScrollBar()->maximum() > 0);
    auto* close = dialog->findChild<QPushButton*>(QStringLiteral("close"));
    QVERIFY(close != nullptr);
    scroll->ensureWidgetVisible(close);
    // The button lives inside the scrolled content, so its position is turned into the dialog's
    // coordinates before the comparison.
    const QRect seen(close->mapTo(dialog, QPoint(0, 0)), close->size());
    QVERIFY(dialog->rect().contains(seen));

    // The next zoom step: still on screen, at the size its scale asks where that fits.
    h.window->zoomer().setStep(nextZoom);
    QCoreApplication::processEvents();
    QVERIFY2(screen.contains(dialog->frameGeometry()), qPrintable(onScreen()));
    // The thickness of the window's frame on each side, taken from the difference between the
    // outer and the inner rectangle. resize() and size() leave the frame out, so the room on the
    // screen has to be reduced by it.
    const QMargins frame(dialog->geometry().left() - dialog->frameGeometry().left(),
                         dialog->geometry().top() - dialog->frameGeometry().top(),
                         dialog->frameGeometry().right() - dialog->geometry().right(),
                         dialog->frameGeometry().bottom() - dialog->geometry().bottom());
    const ui::Scale next(nextZoom);
    // The dialog asks for 720 × 520 at the new scale, and each side is cut separately to what the
    // screen leaves. On a 640 × 480 screen both sides are cut even at 100 %.
    QCOMPARE(dialog->size(),
             QSize(next.scaled(720), next.scaled(520)).boundedTo(screen.size().shrunkBy(frame)));
    // A size the user gives it is kept across a zoom step.
    const QSize chosen = (screen.size() / 2).shrunkBy(frame);
    dialog->resize(chosen);
    QCoreApplication::processEvents();
    h.window->zoomer().setStep(zoom);
    QCoreApplication::processEvents();
    QCOMPARE(dialog->size(), chosen);
    QVERIFY2(screen.contains(dialog->frameGeometry()), qPrintable(onScreen()));
}

void PaleoEvidenceTest::periodogramPictureCappedLikeThePanels() {
    // Maximised at 300 %: on an 8K screen, twice the view would be some 15 000 pixels wide.
    WindowHarness h;
    h.window->zoomer().setStep(3.0);
    paleo::PaleoPanel* panel = showPanel(h);
    panel->analysePeriods();
    paleo::PeriodogramDialog* dialog = panel->periodogram();
    dialog->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCoreApplication::processEvents();
    // Read after the pending events, when the view has its maximised size. The picture is drawn
    // from that size.
    const QSize view = dialog->view()->size();
    QTemporaryDir dir;
    dialog->askSavePath = [&](const QString&) { return dir.filePath(QStringLiteral("p.png")); };
    dialog->saveImage();
    const QImage saved(dir.filePath(QStringLiteral("p.png")));
    QCOMPARE(saved, dialog->image());
    // Which branch runs depends on the screen of the run. Twice the view is the rule as long as
    // the longest side stays within the cap.
    if (std::max(view.width(), view.height()) * 2 <= ui::kMaxImageSide) {
        QCOMPARE(saved.size(), view * 2);
    } else {
        // The longest side at the cap, the proportions kept.
        QCOMPARE(std::max(saved.width(), saved.height()), ui::kMaxImageSide);
        const double scale =
            double(std::max(saved.width(), saved.height())) / std::max(view.width(), view.height());
        // The shorter side follows the same scale as the longer one. A pixel of difference is left
        // for rounding.
        QVERIFY(std::abs(std::min(saved.width(), saved.height()) -
                         std::min(view.width(), view.height()) * scale) <= 1);
    }
    // The picture is the whole periodogram: white ground, and the spectrum's fill just above the
    // plot's bottom.
    const QRect plot = dialog->view()->plotArea();
    // The plot area is in the view's coordinates and the picture is larger, so positions are
    // multiplied by this factor before a pixel is read.
    const double scale = double(saved.width()) / view.width();
    QCOMPARE(saved.pixelColor(1, 1), QColor(Qt::white));
    // A fiftieth of the plot's height above its bottom: close enough to the base for the fill to
    // be there under most of the curve, and clear of the axis itself.
    const int y = int((plot.bottom() - plot.height() / 50) * scale);
    int filled = 0;
    for (int x = int(plot.left() * scale); x < int(plot.right() * scale); ++x) {
        const QColor c = saved.pixelColor(x, y);
        // Adds up the differences of the three channels from the fill colour, and takes a total
        // under 8 as the same colour.
        filled += std::abs(c.red() - 250) + std::abs(c.green() - 200) + std::abs(c.blue() - 150) < 8 ? 1 : 0;
    }
    QVERIFY2(filled > plot.width() * scale / 2, qPrintable(QString::number(filled)));
}

void PaleoEvidenceTest::brokenRecordLeavesTheRest_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("line");
    // The text that is replaced begins with a line break, so it matches at the start of a row and
    // not in the middle of a number. The semicolon put in place of the comma makes that row
    // unreadable.
    QTest::addColumn<QByteArray>("broken");
    QTest::addColumn<Quantity>("quantity");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<Quantity>("record"); // the one the ice models are then set against
    QTest::newRow("CO₂") << QString::fromLatin1(science::kCo2File) << QByteArray("\n20168,")
                         << QByteArray("\n20168;") << Quantity::Co2 << QStringLiteral("CO₂ : pas de mesure")
                         << Quantity::Benthic;
    // Without the benthic curve, the ice models have lost the record they are normally set
    // against, and sea level takes its place.
    QTest::newRow("δ¹⁸O") << QString::fromLatin1(science::kBenthicFile) << QByteArray("\n20,4.99,")
                          << QByteArray("\n20,4.99;") << Quantity::Benthic
                          << QStringLiteral("δ¹⁸O benthique : pas de mesure") << Quantity::SeaLevel;
}

void PaleoEvidenceTest::brokenRecordLeavesTheRest() {
    QFETCH(QString, file);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, broken);
    QFETCH(Quantity, quantity);
    QFETCH(QString, missing);
    QFETCH(Quantity, record);
    WindowHarness h;
    QTemporaryDir dir;
    // All five files are copied, and one of them is damaged on the way, because the panel is given
    // this directory in place of the built-in data.
    for (const char* name : {science::kOrbitFile, science::kIceCoreFile, science::kCo2File,
                             science::kSeaLevelFile, science::kBenthicFile}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray content = resource(name);
        if (file == QLatin1String(name)) {
            // Makes sure that the row is really there. If the data changed, the copy would
            // otherwise stay intact and the test would check nothing.
            QVERIFY(content.contains(line));
            content.replace(line, broken);
        }
        f.write(content);
    }
    h.click(QStringLiteral("ans"));
    // A second panel, in the same frame as the window's own but reading the copied files. It can
    // still be used although one record is broken.
    paleo::PaleoPanel panel(h.platform, h.window->look(), h.widget(QStringLiteral("Frame21")), dir.path());
    QVERIFY(panel.hasData());
    // The message comes through the event loop, after the panel is made, so it is waited for. One
    // broken file gives one message.
    QTRY_COMPARE(h.platform.errors.size(), 1);
    const QString error = h.platform.errors[0];
    QVERIFY2(error.startsWith(QStringLiteral("Données illisibles dans le fichier « ") + file +
                              QStringLiteral(" », ligne ")) &&
                 error.endsWith(QStringLiteral("Le panneau continue sans cette courbe.")),
             qPrintable(error));
    QVERIFY(!panel.stripChoice()->action(quantity)->isEnabled());
    QVERIFY(panel.chart()->stripOf(quantity).isEmpty());
    QVERIFY(!panel.chart()->stripOf(Quantity::Temperature).isEmpty());
    QVERIFY2(panel.readout()->text().contains(missing), qPrintable(panel.readout()->text()));
    // The other records can still be shown, and the models run against those that remain.
    panel.stripChoice()->action(Quantity::SeaLevel)->trigger();
    QVERIFY(!panel.chart()->stripOf(Quantity::SeaLevel).isEmpty());
    panel.openIceModels();
    QVERIFY(!panel.chart()->stripOf(Quantity::GanopolskiIce).isEmpty());
    QCOMPARE(panel.iceModels()->record(), record);
    QVERIFY(panel.iceModels()->result()->text().contains(QStringLiteral(", r = ")));
}

// Ganopolski's model, with its published parameters and 65° N June forcing, follows the ocean's
// δ¹⁸O at r = 0,81 ± 0,03 and melts at its eight terminations; Imbrie's misses termination V
// (independent computation and the papers' own behaviour).
void PaleoEvidenceTest::iceModelsAgainstTheOceanRecord() {
    WindowHarness h;
    paleo::PaleoPanel* panel = showPanel(h);
    QVERIFY(panel->modelsButton()->focusPolicy() & Qt::TabFocus);
    panel->openIceModels();
    paleo::IceModelDialog* models = panel->iceModels();
    QVERIFY(models != nullptr && models->isVisible());
    QCOMPARE(models->model(), Quantity::GanopolskiIce);
    QCOMPARE(models->record(), Quantity::Benthic);
    // The model and its record come into sight beside each other.
    QVERIFY(!panel->chart()->stripOf(Quantity::GanopolskiIce).isEmpty());
    QVERIFY(!panel->chart()->stripOf(Quantity::Benthic).isEmpty());
    // Kept as a plain number, because the dialog's comparison is worked out again with every
    // change of a parameter. The later checks are set against it.
    const double published = models->comparison().r;
    QVERIFY2(std::abs(published - 0.81) <= 0.03, qPrintable(QString::number(published)));
    QCOMPARE(models->comparison().found.size(), std::size_t(8));
    const QString text = models->result()->text();
    QVERIFY2(text.contains(QStringLiteral("corrélation avec le δ¹⁸O benthique, r = 0,")) &&
                 text.contains(QStringLiteral("(8 sur 8)")),
             qPrintable(text));
    // Written beside the model's strip too, and read with it.
    const QStringList strips = panel->chart()->stripTexts();
    const auto ganopolski = std::find_if(strips.begin(), strips.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Glace simulée, Ganopolski (2024)"));
    });
    QVERIFY(ganopolski != strips.end());
    // Takes the two decimals that the dialog shows after "r = 0," and expects the same ones beside
    // the strip, so the two texts cannot disagree. An r of 0,81 gives "81".
    QVERIFY2(ganopolski->contains(QStringLiteral("r = 0,") +
                                  text.section(QStringLiteral("r = 0,"), 1).left(2) +
                                  QStringLiteral(" avec le δ¹⁸O benthique, 8 terminaisons sur 8")),
             qPrintable(*ganopolski));

    // A critical size the ice never reaches: no melt, and the model no longer follows the record.
    QDoubleSpinBox* vc = models->parameter(QStringLiteral("vc"));
    QVERIFY(vc->focusPolicy() & Qt::TabFocus);
    // The box is the only thing changed: the timeline receives the value and the comparison is
    // ready at once, without a button to press.
    vc->setValue(3);
    QVERIFY(panel->timeline()->ganopolski().vc == 3);
    QVERIFY(models->comparison().r < published - 0.2);
    QVERIFY(models->comparison().found.empty());
    models->publishedValues();
    QCOMPARE(vc->value(), 1.4);
    // The original correlation is back, so nothing of the changed parameter stays behind. QCOMPARE
    // allows doubles a tiny relative difference.
    QCOMPARE(models->comparison().r, published);

    models->setModel(Quantity::ImbrieIce);
    const double imbrie = models->comparison().r;
    QVERIFY2(imbrie >= 0.40 && imbrie <= 0.58, qPrintable(QString::number(imbrie)));
    const std::vector<int>& found = models->comparison().found;
    // The terminations are numbered from zero, so the fifth one is 4.
    QVERIFY(std::find(found.begin(), found.end(), 4) == found.end()); // termination V, 424 ka
    QVERIFY(!panel->chart()->stripOf(Quantity::ImbrieIce).isEmpty());

    // Between the cursors only.
    panel->timeline()->setCursor(0);
    QTest::keyClick(panel->chart(), Qt::Key_PageUp, Qt::ShiftModifier);
    // The ocean's record starts 1 000 years ago (its ages count from 1950).
    QVERIFY2(models->result()->text().contains(QStringLiteral("(de 1") + QChar(0x202F) +
                                               QStringLiteral("000 à 10") + QChar(0x202F) +
                                               QStringLiteral("000 ans avant aujourd'hui)")),
             qPrintable(models->result()->text()));
}

// In full screen, the window's Escape (leave full screen) must not take the key the chart needs first.
void PaleoEvidenceTest::escapeTakesBAwayBeforeLeavingFullScreen() {
    WindowHarness h;
    // The keys below have to reach the chart, and a widget only has the focus when its window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    paleo::PaleoPanel* panel = showPanel(h);
    h.window->displayMenu().setFullScreen(true);
    QVERIFY(h.window->isFullScreen());
    paleo::PaleoChart* chart = panel->chart();
    chart->setFocus();
    // With no B yet, Shift and an arrow make one from A, so the chart now has something for Escape
    // to remove.
    QTest::keyClick(chart, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(panel->timeline()->cursorB().has_value());
    QTest::keyClick(chart, Qt::Key_Escape);
    QVERIFY(!panel->timeline()->cursorB().has_value());
    QVERIFY(h.window->isFullScreen());
    // The same key on the same widget, but with B gone the chart has no use for it, and it goes on
    // to the window.
    QTest::keyClick(chart, Qt::Key_Escape);
    QVERIFY(!h.window->isFullScreen());
}

// Supplies main() for the tests above; the include after it brings in the code that moc makes for
// a class declared in a source file.
QTEST_MAIN(PaleoEvidenceTest)
#include "tst_paleoevidence.moc"
