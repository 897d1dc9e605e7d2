// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleo/curves.h"
#include "paleo/orbitsketch.h"
#include "paleo/paleochart.h"
#include "paleo/paleohost.h"
#include "paleo/paleopanel.h"
#include "paleo/typography.h"
#include "support/fuzzy.h"
#include "support/windowharness.h"
#include "support/workingfolder.h"
#include "ui/displaymenu.h"
#include "ui/focusring.h"
#include "ui/geometry.h"
#include "ui/qtplatform.h"
#include "ui/scrollbar.h"
#include "ui/zoom.h"
#include "ui/zoomer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace variorbe;
using variorbe::testing::rowRun;
using variorbe::testing::WindowHarness;

namespace {

// A box of the layout at `factor`, edges rounded as the layout's are: computed here from the twips.
QRect expectedBox(double left, double top, double width, double height, double factor) {
    const auto edge = [factor](double twips) { return qRound(twips * factor / 15); };
    return QRect(QPoint(edge(left), edge(top)), QPoint(edge(left + width) - 1, edge(top + height) - 1));
}

QRect expectedBox(const Control& c, double factor) {
    return expectedBox(c.left(), c.top(), c.width(), c.height(), factor);
}

// Where `w` lies in the surface of the form.
QRect inClient(QWidget* w, QWidget* client) {
    return QRect(w->mapTo(client, QPoint(0, 0)), w->size());
}

} // namespace

class ZoomTest : public QObject {
    Q_OBJECT

  private slots:
    void stepsGoUpAndDownTheMenuList();
    void layoutIsScaledFromItsTwips_data();
    void layoutIsScaledFromItsTwips();
    void fitFollowsTheWindow();
    void fontsOfOneFactorAreKept();
    void controlsAreUsableAt200();
    void yearsPanelScalesAndFillsItsFrame_data();
    void yearsPanelScalesAndFillsItsFrame();
    void yearsPanelTextsKeepClear_data();
    void yearsPanelTextsKeepClear();
    void picturesAreDecodedAtTheZoomedSize();
    void normalSizeIsTheLayoutsOwn();
    void focusedScrollBarShowsAFrame_data();
    void focusedScrollBarShowsAFrame();
    void schoolDefaultsAreApplied_data();
    void schoolDefaultsAreApplied();
    void stepsNeverGoTheWrongWayFromAFit_data();
    void stepsNeverGoTheWrongWayFromAFit();
    void fullScreenItemFollowsTheWindow_data();
    void fullScreenItemFollowsTheWindow();
    void bigPanelFillsTheScreen_data();
    void bigPanelFillsTheScreen();
    void bigPanelNeedsAPanel();
};

void ZoomTest::stepsGoUpAndDownTheMenuList() {
    QCOMPARE(ui::nextZoomStep(1), 1.1);
    QCOMPARE(ui::nextZoomStep(0.9), 1.0);
    QCOMPARE(ui::nextZoomStep(1.37), 1.5); // from a fitted factor
    QCOMPARE(ui::nextZoomStep(3), 3.0);
    QCOMPARE(ui::previousZoomStep(1), 0.9);
    QCOMPARE(ui::previousZoomStep(0.67), 0.5);
    QCOMPARE(ui::previousZoomStep(0.5), 0.5);
}

void ZoomTest::layoutIsScaledFromItsTwips_data() {
    QTest::addColumn<bool>("fitted");
    QTest::newRow("150 %") << false;
    QTest::newRow("fitted to 1400 x 900") << true;
}

void ZoomTest::layoutIsScaledFromItsTwips() {
    QFETCH(bool, fitted);
    WindowHarness h;
    ui::Zoomer& zoomer = h.window->zoomer();
    h.window->resize(1400, 900);
    if (fitted) {
        h.window->displayMenu().action(QStringLiteral("ajuster"))->trigger();
        QVERIFY(zoomer.fitted());
        QVERIFY(h.window->scale().factor() > 1.1 && h.window->scale().factor() < 1.3);
    } else {
        h.window->displayMenu().action(QStringLiteral("zoomAvant"))->trigger();
        h.window->displayMenu().action(QStringLiteral("zoomAvant"))->trigger();
        h.window->displayMenu().action(QStringLiteral("zoomAvant"))->trigger();
        QCOMPARE(h.window->scale().factor(), 1.5);
    }
    const double f = h.window->scale().factor();
    QWidget* client = h.window->zoomer().area()->widget();

    // The about box and its Sun, a circle of 800 twips inside a border of 1 pixel at 100 %.
    QCOMPARE(inClient(h.widget("Frame14"), client), expectedBox(h["Frame14"], f));
    const Control& sun = h["Shape21"];
    const QRect sunBox = expectedBox(sun, f);
    const QImage about = h.grab("Frame14");
    const auto across = rowRun(about, sunBox.center().y(), qRgb(255, 255, 0));
    const int border = qMax(1, qRound(f));
    QVERIFY2(qAbs(across.first - sunBox.left() - border) <= 1 &&
                 qAbs(across.second - sunBox.right() + border) <= 1,
             qPrintable(QStringLiteral("%1..%2").arg(across.first).arg(across.second)));

    // A label's box, with its text at the zoomed size.
    QCOMPARE(h.window->scale().paintedRect(h["Label24"]), expectedBox(h["Label24"], f));
    QCOMPARE(h.window->scale().font(h["Label24"].font()).pointSizeF(), h["Label24"].font().size * f);

    // A scroll bar in a panel, a field inside two frames, and a picture's box.
    h.click("influence");
    h.click("equinoxe");
    const QRect panel = expectedBox(h["Frame9"], f);
    QCOMPARE(inClient(h.widget("VScroll1"), client),
             expectedBox(h["VScroll1"], f).translated(panel.topLeft()));
    const QRect inner = expectedBox(h["Frame10"], f);
    QCOMPARE(inClient(h.widget("Text1"), client),
             expectedBox(h["Text1"], f).translated(panel.topLeft() + inner.topLeft()));
    QCOMPARE(h.window->scale().paintedRect(h["Image1"]), expectedBox(h["Image1"], f));
    QCOMPARE(h.widget("Combo1")->font().pointSizeF(), 8.25 * f);
    QCOMPARE(h.window->menuBar()->font().pointSizeF(), 8.25 * f);
}

void ZoomTest::fitFollowsTheWindow() {
    WindowHarness h;
    h.window->displayMenu().action(QStringLiteral("ajuster"))->trigger();
    QVERIFY(h.window->displayMenu().action(QStringLiteral("ajuster"))->isChecked());
    QScrollArea* area = h.window->zoomer().area();
    double before = 0;
    // From 1061 to 1062 pixels high the menu bar's font gains a pixel of height.
    for (const QSize size : {QSize(800, 560), QSize(1400, 900), QSize(1920, 1080), QSize(1920, 1061),
                             QSize(1920, 1062), QSize(1920, 700)}) {
        h.window->resize(size);
        QCoreApplication::processEvents();
        const double f = h.window->scale().factor();
        // Everything in view: the memo's right edge and the commentary strip's bottom.
        const QRect memo = inClient(h.widget("Frame13"), area->widget());
        const QRect strip = expectedBox(h["Frame5"], f);
        QVERIFY2(memo.right() < area->viewport()->width() && strip.bottom() < area->viewport()->height(),
                 qPrintable(QStringLiteral("%1 at %2 x %3").arg(f).arg(size.width()).arg(size.height())));
        // The largest such factor: one more step of 2 % no longer fits one way or the other.
        QVERIFY(memo.right() * 1.02 >= area->viewport()->width() - 20 ||
                strip.bottom() * 1.02 >= area->viewport()->height() - 20);
        QVERIFY(f != before);
        before = f;
        // The menu bar's height follows the factor; the factor must not follow it back.
        QCoreApplication::processEvents();
        QCOMPARE(h.window->scale().factor(), f);
        const QMenuBar* bar = h.window->menuBar();
        for (QAction* title : bar->actions()) {
            QVERIFY2(bar->rect().contains(bar->actionGeometry(title)), qPrintable(title->text()));
        }
    }
    // A zoom step leaves the fit.
    h.window->displayMenu().action(QStringLiteral("tailleNormale"))->trigger();
    QVERIFY(!h.window->displayMenu().action(QStringLiteral("ajuster"))->isChecked());
    QCOMPARE(h.window->scale().factor(), 1.0);
}

// A fitted window takes a new factor at each resize: the fonts built for the factors left
// behind are dropped, and a factor come back to has its own sizes again.
void ZoomTest::fontsOfOneFactorAreKept() {
    const FontSpec faces[] = {FontSpec{}, FontSpec{.size = 12, .bold = true},
                              FontSpec{.size = 9.75, .italic = true}};
    for (int i = 0; i < 300; ++i) {
        const ui::Scale scale(0.5 + i / 100.0);
        for (const FontSpec& face : faces) {
            QCOMPARE(scale.font(face).pointSizeF(), face.size * scale.factor());
        }
        QCOMPARE(ui::Scale::fontsKept(), std::size(faces));
    }
    const QFont again = ui::Scale(0.5).font(faces[1]);
    QCOMPARE(again.pointSizeF(), 6.0);
    QVERIFY(again.bold());
    QCOMPARE(ui::Scale::fontsKept(), std::size_t(1));
}

void ZoomTest::controlsAreUsableAt200() {
    WindowHarness h;
    h.window->resize(1400, 900);
    h.window->zoomer().setStep(2);
    h.click("influence");
    h.click("equinoxe");
    h["VScroll1"].setValue(45);
    h.app->flush();
    auto* bar = static_cast<ui::ScrollBar*>(h.widget("VScroll1"));
    QCOMPARE(bar->size(), expectedBox(h["VScroll1"], 2).size());
    // The arrows grew with the bar: a click a quarter of its width from the end is on the arrow.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() / 4));
    QCOMPARE(h["VScroll1"].value(), 44);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->width() / 4));
    QCOMPARE(h["VScroll1"].value(), 45);
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Down);
    QCOMPARE(h["VScroll1"].value(), 44);

    // The memo's list: picked with the mouse in its popup, then with the keyboard.
    auto* combo = static_cast<QComboBox*>(h.widget("Combo1"));
    auto* definition = static_cast<QPlainTextEdit*>(h.widget("Text5"));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->font().pointSizeF(), 8.25 * 2);
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QVERIFY(second.height() >= 2 * 12);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(h["Combo1"].text(), combo->itemText(1));
    const QString shown = definition->toPlainText();
    QVERIFY(!shown.isEmpty());
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(h["Combo1"].text(), combo->itemText(2));
    QVERIFY(definition->toPlainText() != shown);
}

void ZoomTest::yearsPanelScalesAndFillsItsFrame_data() {
    QTest::addColumn<bool>("fitted");
    QTest::newRow("200 %") << false;
    QTest::newRow("fitted to 1920 x 1080") << true;
}

void ZoomTest::yearsPanelScalesAndFillsItsFrame() {
    QFETCH(bool, fitted);
    WindowHarness h;
    h.window->resize(1920, 1080);
    h.click("ans");
    paleo::PaleoPanel* panel = h.paleo->panel();
    QVERIFY(panel != nullptr && panel->hasData());
    QWidget* frame = h.widget("Frame21");
    QCoreApplication::processEvents();
    // What the chart's strips cover of the frame at 100 %.
    const auto covered = [&] {
        const std::vector<QRect> strips = panel->chart()->strips();
        const QRect area =
            strips.front().united(strips.back()).translated(panel->chart()->mapTo(frame, QPoint()));
        return QSizeF(double(area.width()) / frame->width(), double(area.bottom()) / frame->height());
    };
    const QSizeF at100 = covered();
    const double readoutAt100 = panel->readout()->font().pointSizeF();

    if (fitted) {
        h.window->displayMenu().action(QStringLiteral("ajuster"))->trigger();
    } else {
        h.window->zoomer().setStep(2);
    }
    QCoreApplication::processEvents();
    const ui::Scale& scale = h.window->scale();
    QVERIFY(scale.factor() > 1.3);
    QCOMPARE(frame->size(), expectedBox(h["Frame21"], scale.factor()).size());

    QCOMPARE(panel->readout()->font().pointSizeF(), readoutAt100 * scale.factor());
    // The frame's caption stays above the panel, and nothing of the panel leaves the frame.
    QVERIFY(QFontMetrics(scale.font(h["Frame21"].font())).height() <= panel->y());
    QVERIFY(frame->rect().contains(panel->geometry()));
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(panel->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
    // The day field and the button are tall and wide enough for their texts, the read-out for its lines.
    for (QWidget* w : std::initializer_list<QWidget*>{panel->dayChoice(), panel->exportButton()}) {
        QVERIFY2(w->height() >= w->sizeHint().height(), qPrintable(w->objectName()));
    }
    QVERIFY(panel->exportButton()->width() >= panel->exportButton()->sizeHint().width());
    QVERIFY(panel->readout()->height() >= panel->readout()->sizeHint().height());
    QVERIFY(!panel->chart()->geometry().intersects(panel->readout()->geometry()));
    // The curves fill the frame as they do at 100 %: no empty half below them.
    const QSizeF zoomed = covered();
    QVERIFY2(qAbs(zoomed.width() - at100.width()) < 0.03 && qAbs(zoomed.height() - at100.height()) < 0.03,
             qPrintable(QStringLiteral("%1 x %2 against %3 x %4")
                            .arg(zoomed.width())
                            .arg(zoomed.height())
                            .arg(at100.width())
                            .arg(at100.height())));
}

void ZoomTest::yearsPanelTextsKeepClear_data() {
    QTest::addColumn<double>("step"); // 0: fitted
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("big"); // "Panneau en grand"
    for (const int percent : ui::kZoomSteps) {
        QTest::addRow("%d %%", percent) << percent / 100.0 << QSize(1400, 900) << false;
    }
    QTest::newRow("fitted to 1920 x 1080") << 0.0 << QSize(1920, 1080) << false;
    QTest::newRow("fitted to 1400 x 900") << 0.0 << QSize(1400, 900) << false;
    QTest::newRow("fitted to 1024 x 768") << 0.0 << QSize(1024, 768) << false;
    QTest::newRow("panel shown large") << 1.0 << QSize(1400, 900) << true;
}

// The red value of today over the CO2 strip, and the names on the orbit sketch, at every date of a
// precession cycle: each text whole, inside its drawing, clear of the others.
void ZoomTest::yearsPanelTextsKeepClear() {
    QFETCH(double, step);
    QFETCH(QSize, window);
    QFETCH(bool, big);
    WindowHarness h;
    h.window->resize(window);
    if (step == 0) {
        h.window->displayMenu().action(QStringLiteral("ajuster"))->trigger();
    } else {
        h.window->zoomer().setStep(step);
    }
    h.click("ans");
    h["Frame14"].setVisible(false);
    h.app->flush();
    if (big) {
        h.window->displayMenu().action(QStringLiteral("panneauEnGrand"))->trigger();
    }
    QCoreApplication::processEvents();
    paleo::PaleoPanel* panel = h.paleo->panel();
    QVERIFY(panel != nullptr && panel->hasData());
    paleo::PaleoChart* chart = panel->chart();

    // Today's CO2: its box inside the chart, and its red ink inside the box with white to its left,
    // as the text is when no letter is cut off.
    const QRectF box = chart->todayLabelBox(science::Quantity::Co2);
    QVERIFY(!box.isEmpty());
    QVERIFY(QRectF(chart->rect()).contains(box));
    const QImage img = chart->grab().toImage();
    const auto red = [&img](int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return c.red() > 110 && c.red() - c.green() > 70 && c.red() - c.blue() > 70;
    };
    // The arrow stands right of the box; from a box's width left of it to its right end.
    int inkLeft = img.width(), inkRight = -1;
    const int right = qFloor(box.right()) - 1;
    for (int y = qCeil(box.top()); y < qFloor(box.bottom()); ++y) {
        for (int x = std::max(0, qFloor(box.left() - box.width())); x <= right; ++x) {
            if (red(x, y)) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    // A text cut off ends at the box's edge; a whole one leaves a column of white before it.
    QVERIFY2(inkLeft > qCeil(box.left()) && inkRight <= right,
             qPrintable(QStringLiteral("ink %1..%2, box %3..%4")
                            .arg(inkLeft)
                            .arg(inkRight)
                            .arg(box.left())
                            .arg(box.right())));
    // As wide as the text's own ink, in the bold face of the panel's texts at this zoom: no letter missing.
    const QString today = paleo::rowText(paleo::curve(science::Quantity::Co2).todayText);
    const double wanted =
        QFontMetricsF(h.window->scale().font(paleo::kLessonPoints, true)).tightBoundingRect(today).width();
    QVERIFY2(
        inkRight - inkLeft + 1 >= wanted - 2,
        qPrintable(QStringLiteral("ink %1 px wide, text %2 px").arg(inkRight - inkLeft + 1).arg(wanted)));

    // The orbit's names at each date of a precession cycle, the perihelion going all the way round.
    paleo::OrbitSketch* sketch = panel->sketch();
    for (int age = 0; age <= 24000; age += 1000) {
        chart->setCursorAge(age);
        const auto labels = sketch->labels();
        // From 100 % the drawing has room for all seven: the title, four seasons, the perihelion, the tilt.
        if (h.window->scale().factor() >= 1) {
            QVERIFY2(labels.size() == 7,
                     qPrintable(QStringLiteral("%1 texts at %2 years").arg(labels.size()).arg(age)));
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QVERIFY2(QRectF(sketch->rect()).contains(labels[i].box),
                     qPrintable(QStringLiteral("%1 at %2 years").arg(labels[i].text).arg(age)));
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                QVERIFY2(!labels[i].box.intersects(labels[j].box),
                         qPrintable(QStringLiteral("%1 over %2 at %3 years")
                                        .arg(labels[i].text, labels[j].text)
                                        .arg(age)));
            }
        }
    }
}

void ZoomTest::picturesAreDecodedAtTheZoomedSize() {
    WindowHarness h;
    ui::QtPlatform platform;
    platform.setWindow(h.window.get(), h.window->scale());
    h.window->zoomer().setStep(1.5);
    const PictureLoad loaded = [&] {
        const testing::WorkingFolder pictures(QStringLiteral(VARIORBE_PICTURE_DIR));
        return platform.loadPicture(QStringLiteral("oblic20.jpg"), QSize(569, 353));
    }();
    QVERIFY2(loaded.ok(), qPrintable(loaded.error));
    QCOMPARE(loaded.image.size(), QSize(854, 530));
}

void ZoomTest::normalSizeIsTheLayoutsOwn() {
    WindowHarness h;
    h.window->zoomer().setStep(2.5);
    h.window->displayMenu().action(QStringLiteral("tailleNormale"))->trigger();
    QCOMPARE(h.window->scale().factor(), 1.0);
    QCOMPARE(h.widget("Frame13")->geometry(), QRect(800, 8, 201, 529));
    QCOMPARE(h.widget("Combo1")->font().pointSizeF(), 8.25);
    QCOMPARE(h.window->scale().figureRect(h["Shape21"]), QRect(80, 88, 53, 53));
}

void ZoomTest::focusedScrollBarShowsAFrame_data() {
    QTest::addColumn<double>("step");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("200 %") << 2.0;
}

void ZoomTest::focusedScrollBarShowsAFrame() {
    QFETCH(double, step);
    WindowHarness h;
    h.window->zoomer().setStep(step);
    h.click("influence");
    h.click("equinoxe");
    auto* bar = static_cast<ui::ScrollBar*>(h.widget("VScroll1"));
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    const int width = qRound(2 * step);
    QCOMPARE(bar->focusFrameWidth(), width);
    const auto edges = [&](const QImage& img) {
        int marked = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const bool edge =
                    x < width || y < width || x >= img.width() - width || y >= img.height() - width;
                marked += edge && img.pixelColor(x, y) == highlight ? 1 : 0;
            }
        }
        return marked;
    };
    QCOMPARE(edges(bar->grab().toImage()), 0);
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    bar->setFocus(Qt::TabFocusReason);
    QVERIFY(bar->hasFocus());
    const QImage focused = bar->grab().toImage();
    const int perimeter = 2 * width * (focused.width() + focused.height()) - 4 * width * width;
    QCOMPARE(edges(focused), perimeter);
    // The frame leaves the bar usable: the arrows still answer.
    h["VScroll1"].setValue(45);
    h.app->flush();
    QTest::keyClick(bar, Qt::Key_Down);
    QCOMPARE(h["VScroll1"].value(), 44);
}

void ZoomTest::schoolDefaultsAreApplied_data() {
    QTest::addColumn<QString>("lines"); // of the [affichage] group
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<bool>("contrast");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("warning"); // in the one line for the administrator; empty: no line
    QTest::newRow("silent") << "" << 1.0 << false << false << false << QString();
    QTest::newRow("all four") << "ajuster=true\nzoom=150\ncontraste=true\nplein_ecran=true" << 1.5 << true
                              << true << true << QString();
    QTest::newRow("zoom alone") << "zoom=200" << 2.0 << false << false << false << QString();
    QTest::newRow("zoom out of range is ignored")
        << "zoom=1000\ncontraste=true" << 1.0 << false << true << false << "zoom=1000";
    QTest::newRow("zoom not a number is ignored")
        << "zoom=grand" << 1.0 << false << false << false << "zoom=grand";
    QTest::newRow("oui, TRUE and 1 are yes")
        << "ajuster=oui\ncontraste=TRUE\nplein_ecran=1" << 1.0 << true << true << true << QString();
    QTest::newRow("non, False and 0 are no")
        << "ajuster=non\ncontraste=False\nplein_ecran=0" << 1.0 << false << false << false << QString();
    QTest::newRow("Non and NON are no")
        << "plein_ecran=Non\ncontraste=NON" << 1.0 << false << false << false << QString();
    QTest::newRow("faux is no yes/no word: ignored")
        << "contraste=faux" << 1.0 << false << false << false << "contraste=faux";
    QTest::newRow("peut-etre is ignored, the zoom still read")
        << "ajuster=peut-etre\nzoom=150" << 1.5 << false << false << false << "ajuster=peut-etre";
    QTest::newRow("empty value is ignored")
        << "plein_ecran=" << 1.0 << false << false << false << "plein_ecran=";
    QTest::newRow("as the README writes them, comments after the values")
        << "ajuster=true        ; ajuster à la fenêtre au démarrage\nzoom=150            ; palier de départ\n"
           "contraste=true      ; contraste renforcé\nplein_ecran=true    ; démarrer en plein écran"
        << 1.5 << true << true << true << QString();
}

void ZoomTest::schoolDefaultsAreApplied() {
    QFETCH(QString, lines);
    QFETCH(double, step);
    QFETCH(bool, fit);
    QFETCH(bool, contrast);
    QFETCH(bool, fullScreen);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Variorbe.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(("[affichage]\n" + lines + "\n").toUtf8());
    file.close();
    const QSettings store(path, QSettings::IniFormat);
    const Settings settings = Settings::from(store);
    if (warning.isEmpty()) {
        QVERIFY2(settings.warnings.isEmpty(), qPrintable(settings.warnings.join('\n')));
    } else {
        QCOMPARE(settings.warnings.size(), 1);
        QVERIFY2(settings.warnings.front().contains(QStringLiteral("[affichage] ") + warning) &&
                     settings.warnings.front().contains(path),
                 qPrintable(settings.warnings.front()));
    }
    WindowHarness h(settings);
    const ui::DisplayMenu& menu = h.window->displayMenu();
    QCOMPARE(h.window->zoomer().step(), step);
    QCOMPARE(h.window->zoomer().fitted(), fit);
    QCOMPARE(menu.action(QStringLiteral("ajuster"))->isChecked(), fit);
    QCOMPARE(menu.action(QStringLiteral("contraste"))->isChecked(), contrast);
    QCOMPARE(h.window->look().strongContrast, contrast);
    if (!fit) {
        QCOMPARE(h.window->scale().factor(), step);
    }
    // The window keeps the layout's own size, whatever the zoom it starts at.
    QCOMPARE(h.window->size(), QSize(1085, 764));
    h.window->showStarted();
    QCOMPARE(h.window->isFullScreen(), fullScreen);
    if (fit) {
        // Fitted to the shown window, not to the size widgets have before it is laid out.
        const QScrollArea* area = h.window->zoomer().area();
        QTRY_VERIFY(qAbs(h.window->scale().factor() -
                         ui::fitZoom(QSize(area->width(), area->height() + h.window->menuBar()->height()),
                                     QSizeF(1017, 689), 0)) < 0.06);
    }
    QCOMPARE(menu.action(QStringLiteral("pleinEcran"))->isChecked(), fullScreen);
    if (fullScreen) {
        QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
        QTest::keyClick(h.window.get(), Qt::Key_Escape);
        QVERIFY(!h.window->isFullScreen());
        QVERIFY(!menu.action(QStringLiteral("pleinEcran"))->isChecked());
    }
    // The menu changes the session, never the file.
    menu.action(QStringLiteral("zoomAvant"))->trigger();
    QFile again(path);
    QVERIFY(again.open(QIODevice::ReadOnly));
    QCOMPARE(again.readAll(), ("[affichage]\n" + lines + "\n").toUtf8());
}

void ZoomTest::stepsNeverGoTheWrongWayFromAFit_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("expected"); // 0: the fitted factor is kept, and the fit
    QTest::newRow("zoom in from a fit above the top step (8K screen)")
        << QSize(7680, 4320) << "zoomAvant" << 0.0;
    QTest::newRow("zoom out from a fit below the lowest step") << QSize(320, 240) << "zoomArriere" << 0.0;
    QTest::newRow("zoom in from a fit of about 125 %: the next step")
        << QSize(1400, 900) << "zoomAvant" << 1.5;
    QTest::newRow("zoom out from a fit above the top step") << QSize(7680, 4320) << "zoomArriere" << 3.0;
}

void ZoomTest::stepsNeverGoTheWrongWayFromAFit() {
    QFETCH(QSize, window);
    QFETCH(QString, action);
    QFETCH(double, expected);
    WindowHarness h;
    h.window->resize(window);
    h.window->displayMenu().action(QStringLiteral("ajuster"))->trigger();
    QCoreApplication::processEvents();
    const double fitted = h.window->scale().factor();
    h.window->displayMenu().action(action)->trigger();
    if (expected == 0) {
        QCOMPARE(h.window->scale().factor(), fitted);
        QVERIFY(h.window->zoomer().fitted());
        QVERIFY(h.window->displayMenu().action(QStringLiteral("ajuster"))->isChecked());
    } else {
        QCOMPARE(h.window->scale().factor(), expected);
        QVERIFY(!h.window->zoomer().fitted());
    }
    // Whatever the way, never the wrong one.
    QVERIFY2(action == u"zoomAvant" ? h.window->scale().factor() >= fitted
                                    : h.window->scale().factor() <= fitted,
             qPrintable(QStringLiteral("%1 -> %2").arg(fitted).arg(h.window->scale().factor())));
}

// F11 held down asks the window manager for full screen and back faster than it
// answers; its answers then come late, each one a change of the window's state.
void ZoomTest::fullScreenItemFollowsTheWindow_data() {
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("lateAnswer"); // the full-screen state the window is finally put in
    QTest::newRow("even burst, full screen comes last") << 8 << true;
    QTest::newRow("odd burst, normal comes last") << 7 << false;
    QTest::newRow("one request, refused") << 1 << false;
}

void ZoomTest::fullScreenItemFollowsTheWindow() {
    QFETCH(int, requests);
    QFETCH(bool, lateAnswer);
    WindowHarness h;
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QAction* item = h.window->displayMenu().action(QStringLiteral("pleinEcran"));
    for (int i = 0; i < requests; ++i) {
        item->trigger();
    }
    h.window->setWindowState(lateAnswer ? Qt::WindowFullScreen : Qt::WindowNoState);
    QCOMPARE(h.window->isFullScreen(), lateAnswer);
    QCOMPARE(item->isChecked(), lateAnswer);
    // One F11 turns it over; Escape always leaves full screen.
    QTest::keyClick(h.window.get(), Qt::Key_F11);
    QCOMPARE(h.window->isFullScreen(), !lateAnswer);
    QCOMPARE(item->isChecked(), !lateAnswer);
    if (!lateAnswer) {
        QTest::keyClick(h.window.get(), Qt::Key_Escape);
        QVERIFY(!h.window->isFullScreen());
        QVERIFY(!item->isChecked());
    }
}

void ZoomTest::bigPanelFillsTheScreen_data() {
    QTest::addColumn<QStringList>("menus"); // the title and item that show the panel
    QTest::addColumn<QString>("panel");     // its frame
    QTest::addColumn<bool>("strip");        // the commentary strip shown
    QTest::addColumn<bool>("fitted");       // the zoom before: fitted, or 150 %
    QTest::newRow("a lesson, at 150 %") << QStringList{"prec", "modif"} << "Frame4" << false << false;
    QTest::newRow("a lesson with the strip, fitted")
        << QStringList{"influence", "equinoxe"} << "Frame9" << true << true;
    QTest::newRow("the 700 000 years, fitted") << QStringList{"ans"} << "Frame21" << false << true;
    QTest::newRow("the 700 000 years with the strip, at 150 %")
        << QStringList{"ans"} << "Frame21" << true << false;
}

// On a screen of 1920 x 1080 in its ctest run (tst_zoom_full_hd), of the offscreen platform's size here.
void ZoomTest::bigPanelFillsTheScreen() {
    QFETCH(QStringList, menus);
    QFETCH(QString, panel);
    QFETCH(bool, strip);
    QFETCH(bool, fitted);
    WindowHarness h;
    h.window->resize(1400, 900);
    ui::DisplayMenu& display = h.window->displayMenu();
    if (fitted) {
        display.action(QStringLiteral("ajuster"))->trigger();
    } else {
        h.window->zoomer().setStep(1.5);
    }
    for (const QString& menu : menus) {
        h.click(menu);
    }
    h["Frame5"].setVisible(strip);
    h["Frame14"].setVisible(false); // the about box lies over the panels
    h.app->flush();
    QCoreApplication::processEvents();
    QScrollArea* area = h.window->zoomer().area();
    QWidget* client = area->widget();
    const double factorBefore = h.window->scale().factor();
    const QRect panelBefore = inClient(h.widget(panel), client);
    const QRect memoBefore = inClient(h.widget("Frame13"), client);

    // The focus in the panel, or in the memo that is set aside.
    QWidget* focused = panel == u"Frame21" ? h.paleo->panel()->chart() : nullptr;
    h.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
    QWidget* focusedBefore = focused != nullptr ? focused : h.widget("Combo1");
    focusedBefore->setFocus(Qt::TabFocusReason);
    QTest::keyClick(h.window.get(), Qt::Key_F5);
    QCoreApplication::processEvents();
    QVERIFY(display.action(QStringLiteral("panneauEnGrand"))->isChecked());
    if (focused != nullptr) {
        // The focus ring moved with the panel.
        const ui::FocusRing& ring = h.window->focusRing();
        QVERIFY(ring.isVisible());
        QVERIFY(ring.geometry().contains(inClient(focused, client)));
        QVERIFY(ring.geometry().width() <= focused->width() + 2 * ring.ringWidth() + 2);
    }
    QVERIFY(h.window->isFullScreen());
    QCOMPARE(h.window->size(), h.window->screen()->geometry().size());
    const QRect room = area->viewport()->rect();
    QCOMPARE(client->size(), room.size());
    const QRect big = inClient(h.widget(panel), client);
    QVERIFY(!h.widget("Frame13")->isVisible());
    QRect stage = big;
    if (strip) {
        const QRect under = inClient(h.widget("Frame5"), client);
        QVERIFY(h.widget("Frame5")->isVisible());
        QVERIFY2(under.top() > big.bottom(), "the strip lies under the panel");
        QVERIFY(room.contains(under));
        stage |= under;
    }
    // Nothing clipped, and the stage fills the screen one way: its width or its height, the
    // margins of the layout apart.
    QVERIFY(room.contains(stage));
    const double f = h.window->scale().factor();
    // Around the stage, and between the panel and the strip.
    const int margins = (strip ? 3 : 2) * qCeil(8 * f) + 2;
    QVERIFY2(stage.width() >= room.width() - margins || stage.height() >= room.height() - margins,
             qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                            .arg(stage.width())
                            .arg(stage.height())
                            .arg(room.width())
                            .arg(room.height())));
    if (panel == u"Frame21") {
        // The panel that lays itself out takes the whole width, and its widgets stay inside it.
        QVERIFY(big.width() >= room.width() - margins);
        paleo::PaleoPanel* years = h.paleo->panel();
        QVERIFY(years != nullptr && years->hasData());
        QVERIFY(h.widget(panel)->rect().contains(years->geometry()));
        for (QWidget* child : years->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(!child->isVisible() || years->rect().contains(child->geometry()),
                     qPrintable(child->objectName()));
        }
        QVERIFY(years->chart()->width() > big.width() / 2);
        // Escape takes cursor B away first, then leaves the large panel.
        years->chart()->setFocus();
        QTest::keyClick(years->chart(), Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(years->timeline()->cursorB().has_value());
        QTest::keyClick(years->chart(), Qt::Key_Escape);
        QVERIFY(!years->timeline()->cursorB().has_value());
        QVERIFY(display.action(QStringLiteral("panneauEnGrand"))->isChecked());
    } else {
        // Every control of the panel inside it, at the panel's own proportions.
        QCOMPARE(big.size(), expectedBox(h[panel], f).size());
        for (QWidget* child : h.widget(panel)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QVERIFY2(!child->isVisible() || h.widget(panel)->rect().contains(child->geometry()),
                     qPrintable(child->objectName()));
        }
        // Another panel chosen meanwhile takes the stage in its turn.
        h.click(QStringLiteral("ob"));
        QCoreApplication::processEvents();
        QVERIFY(!h.widget(panel)->isVisible());
        QVERIFY(room.contains(inClient(h.widget("Frame3"), client)));
        for (const QString& menu : menus) {
            h.click(menu);
        }
        QCoreApplication::processEvents();
    }
    // The zoom cannot change while the panel is large: its end brings the one of before back.
    QVERIFY(!display.action(QStringLiteral("zoomAvant"))->isEnabled());
    QVERIFY(!display.action(QStringLiteral("ajuster"))->isEnabled());

    QTest::keyClick(h.window.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!display.action(QStringLiteral("panneauEnGrand"))->isChecked());
    QVERIFY(!h.window->isFullScreen());
    QCOMPARE(h.window->zoomer().fitted(), fitted);
    QCOMPARE(display.action(QStringLiteral("ajuster"))->isChecked(), fitted);
    QVERIFY(display.action(QStringLiteral("zoomAvant"))->isEnabled());
    QCOMPARE(h.window->scale().factor(), factorBefore);
    QCOMPARE(inClient(h.widget(panel), client), panelBefore);
    QVERIFY(h.widget("Frame13")->isVisible());
    QCOMPARE(inClient(h.widget("Frame13"), client), memoBefore);
    QCOMPARE(h.widget(panel)->width(), expectedBox(h[panel], factorBefore).width());
    QVERIFY(focusedBefore->hasFocus());
}

// Before any panel is chosen there is nothing to show large: the window says so and stays as it is.
void ZoomTest::bigPanelNeedsAPanel() {
    WindowHarness h;
    QString said;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    h.window->displayMenu().action(QStringLiteral("panneauEnGrand"))->trigger();
    QVERIFY2(said.contains(QStringLiteral("Aucun panneau")), qPrintable(said));
    QVERIFY(!h.window->displayMenu().action(QStringLiteral("panneauEnGrand"))->isChecked());
    QVERIFY(!h.window->isFullScreen());
    QCOMPARE(h.window->scale().factor(), 1.0);
}

QTEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
