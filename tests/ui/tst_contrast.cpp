// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleo/paleochart.h"
#include "paleo/paleohost.h"
#include "paleo/paleopanel.h"
#include "pictures/drawing.h"
#include "support/windowharness.h"
#include "ui/contrast.h"
#include "ui/displaymenu.h"
#include "ui/geometry.h"
#include "ui/look.h"
#include "ui/zoomer.h"

#include <QPainter>
#include <QScreen>
#include <QTest>

using namespace variorbe;
using variorbe::testing::WindowHarness;

namespace {

// A system colour (high bit set) is the platform's own pair, left to it.
bool isSystemColor(Color c) {
    return (c & 0x80000000u) != 0;
}

// Hues in degrees, compared round the circle.
double hueDistance(const QColor& a, const QColor& b) {
    const double d = std::abs(a.hslHueF() - b.hslHueF()) * 360;
    return std::min(d, 360 - d);
}

// The darkest pixel of `area`, that is the text's own colour where glyphs are solid.
QColor darkest(const QImage& img, const QRect& area) {
    QColor found = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.lightnessF() < found.lightnessF()) {
                found = c;
            }
        }
    }
    return found;
}

// The part of the window's screen image that `w` covers, once pending repaints are done.
QImage onScreen(WindowHarness& h, const QWidget* w) {
    QCoreApplication::processEvents();
    const QPoint at = w->mapTo(h.window.get(), QPoint(0, 0));
    return h.window->screen()
        ->grabWindow(h.window->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

  private slots:
    void shadeReachesTheRatioWithTheSameHue_data();
    void shadeReachesTheRatioWithTheSameHue();
    void everyColouredLabelOfTheLayoutReachesTheRatio();
    void menuRedrawsLabelsAndLeavesShapes();
    void eachWindowKeepsItsOwnContrast();
    void chartRedrawsItsTextWithTheMenu();
    void todaysValueReachesTheRatio();
    void picturesTextReachesTheRatio_data();
    void picturesTextReachesTheRatio();
};

void ContrastTest::shadeReachesTheRatioWithTheSameHue_data() {
    QTest::addColumn<QColor>("fore");
    QTest::addColumn<QColor>("back");
    QTest::addColumn<bool>("changed");
    QTest::newRow("pale green on white") << QColor(0, 255, 0) << QColor(Qt::white) << true;
    QTest::newRow("olive on white") << QColor(0xC0, 0xC0, 0) << QColor(Qt::white) << true;
    QTest::newRow("orange on white") << QColor(0xFF, 0x80, 0) << QColor(Qt::white) << true;
    QTest::newRow("blue on button grey") << QColor(0, 0, 0xFF) << QColor(0xF0, 0xF0, 0xF0) << false;
    QTest::newRow("red on button grey") << QColor(0xFF, 0, 0) << QColor(0xF0, 0xF0, 0xF0) << true;
    QTest::newRow("dark blue on black is lightened") << QColor(0, 0, 0x80) << QColor(Qt::black) << true;
    QTest::newRow("black on white stays") << QColor(Qt::black) << QColor(Qt::white) << false;
}

void ContrastTest::shadeReachesTheRatioWithTheSameHue() {
    QFETCH(QColor, fore);
    QFETCH(QColor, back);
    QFETCH(bool, changed);
    const ui::Look normal;
    const ui::Look strong{.scale = ui::Scale(), .strongContrast = true};
    QCOMPARE(normal.textColor(fore, back), fore);
    const QColor shade = strong.textColor(fore, back);
    QCOMPARE(shade != fore, changed);
    // Measured on the colour as painted, 8 bits a channel.
    const QColor painted(shade.rgb());
    QVERIFY2(ui::contrastRatio(painted, back) >= 7, qPrintable(shade.name()));
    // The nearest such shade: hardly more than the ratio asked for.
    if (changed) {
        QVERIFY2(ui::contrastRatio(painted, back) < 7.4, qPrintable(shade.name()));
        QVERIFY2(hueDistance(shade, fore) <= 3, qPrintable(shade.name()));
        QVERIFY((shade.lightnessF() < fore.lightnessF()) == (back.lightnessF() > 0.5));
    }
}

void ContrastTest::everyColouredLabelOfTheLayoutReachesTheRatio() {
    WindowHarness h;
    const ui::Look strong{.scale = ui::Scale(), .strongContrast = true};
    int darkened = 0;
    for (const auto& c : h.app->form().controls()) {
        if (c->kind() != Kind::Label || isSystemColor(c->foreColor())) {
            continue;
        }
        const QColor fore = ui::toQColor(c->foreColor());
        const QColor back = ui::toQColor(c->backColor());
        const QColor shade = strong.textColor(fore, back);
        QVERIFY2(ui::contrastRatio(QColor(shade.rgb()), back) >= 7,
                 qPrintable(c->name() + QLatin1Char(' ') + shade.name()));
        if (fore.hslSaturationF() > 0) {
            QVERIFY2(hueDistance(shade, fore) <= 3, qPrintable(c->name()));
        }
        darkened += shade != fore ? 1 : 0;
    }
    QVERIFY(darkened >= 10);
}

void ContrastTest::menuRedrawsLabelsAndLeavesShapes() {
    WindowHarness h;
    h.click("influence");
    h.click("equinoxe");
    const Control& label = h["Label16"]; // "Durée de l'ensoleillement", olive on white
    const QRect box = ui::Scale().paintedRect(label).translated(ui::Scale().boxRect(h["Frame10"]).topLeft());
    const QColor before = darkest(h.grab("Frame9"), box);
    QVERIFY(ui::contrastRatio(before, Qt::white) < 3);

    QAction* contrast = h.window->displayMenu().action(QStringLiteral("contraste"));
    QVERIFY(!h.window->look().strongContrast); // off by default
    contrast->trigger();
    QVERIFY(contrast->isChecked());
    QVERIFY(h.window->look().strongContrast);
    const QImage shown = h.grab("Frame9");
    const QColor after = darkest(shown, box);
    // Antialiased strokes of small text blend with the ground: below the 7 of the pen, well above before.
    QVERIFY2(ui::contrastRatio(after, Qt::white) >= 4.2, qPrintable(after.name()));
    QVERIFY(ui::contrastRatio(after, Qt::white) > ui::contrastRatio(before, Qt::white) + 1.5);
    QVERIFY(hueDistance(after, before) <= 3);
    // The yellow of the sunlight is a shape: unchanged.
    const QRect sunlight = ui::Scale().figureRect(h["Shape9"]);
    QCOMPARE(shown.pixelColor(sunlight.center() + QPoint(sunlight.width() / 4, 0)), QColor(0xFF, 0xFF, 0));

    contrast->trigger();
    QCOMPARE(darkest(h.grab("Frame9"), box), before);
}

// Two windows side by side, as the tests build them: the contrast is each one's own.
void ContrastTest::eachWindowKeepsItsOwnContrast() {
    Settings strongByDefault = Settings::defaults();
    strongByDefault.display.strongContrast = true;
    WindowHarness normal;
    WindowHarness strong(strongByDefault);
    WindowHarness later;
    for (WindowHarness* h : {&normal, &strong, &later}) {
        h->click("influence");
        h->click("equinoxe");
    }
    const QRect box = ui::Scale()
                          .paintedRect(normal["Label16"])
                          .translated(ui::Scale().boxRect(normal["Frame10"]).topLeft());
    const QColor plain = darkest(normal.grab("Frame9"), box);
    const QColor reinforced = darkest(strong.grab("Frame9"), box);
    QVERIFY(ui::contrastRatio(reinforced, Qt::white) > ui::contrastRatio(plain, Qt::white) + 1.5);
    // A window built after another turned it on starts without it, and the other keeps it.
    QVERIFY(!later.window->look().strongContrast);
    QCOMPARE(darkest(later.grab("Frame9"), box), plain);
    QCOMPARE(darkest(strong.grab("Frame9"), box), reinforced);
}

// The chart keeps its curves and their text in an image of its own, drawn again only when
// something it shows changes: the contrast is one of them.
void ContrastTest::chartRedrawsItsTextWithTheMenu() {
    WindowHarness h;
    h.click("ans");
    const paleo::PaleoPanel* panel = h.paleo->panel();
    QVERIFY(panel != nullptr && panel->chart() != nullptr);
    paleo::PaleoChart* chart = panel->chart();
    h["Frame14"].setVisible(false); // the about box lies over the panels
    h.app->flush();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    // The repaints posted while the window was shown are done: the screen changes only as asked.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QImage before = chart->grab().toImage();
    QCOMPARE(onScreen(h, chart), before.convertToFormat(QImage::Format_RGB32));

    QAction* contrast = h.window->displayMenu().action(QStringLiteral("contraste"));
    contrast->trigger();
    const QImage after = chart->grab().toImage();
    // What the window shows: the menu's repaint reaches the chart inside its frame.
    QCOMPARE(onScreen(h, chart), after.convertToFormat(QImage::Format_RGB32));
    chart->rescaled();
    QCOMPARE(after, chart->grab().toImage());
    QVERIFY(after != before); // today's CO2 value is written in a red below 7:1

    contrast->trigger();
    QCOMPARE(chart->grab().toImage(), before);
}

// Today's CO2, written in red over its strip: at 200 %, where its strokes are solid, its ink reaches 7:1
// in strong contrast, and stays the lesson's red without it.
void ContrastTest::todaysValueReachesTheRatio() {
    WindowHarness h;
    h.window->zoomer().setStep(2);
    h.click("ans");
    const paleo::PaleoPanel* panel = h.paleo->panel();
    QVERIFY(panel != nullptr && panel->hasData());
    paleo::PaleoChart* chart = panel->chart();
    const QRect box = chart->todayLabelBox(science::Quantity::Co2).toAlignedRect() & chart->rect();
    QVERIFY(!box.isEmpty());
    const QColor plain = darkest(chart->grab().toImage(), box);
    QVERIFY2(ui::contrastRatio(plain, Qt::white) < 7, qPrintable(plain.name()));
    h.window->displayMenu().action(QStringLiteral("contraste"))->trigger();
    const QColor strong = darkest(chart->grab().toImage(), box);
    QVERIFY2(ui::contrastRatio(strong, Qt::white) >= 7, qPrintable(strong.name()));
    QVERIFY2(strong.red() > 2 * strong.green() && strong.red() > 2 * strong.blue(),
             qPrintable(strong.name()));
}

// The texts drawn into the teaching pictures, in the colours and on the grounds the pictures use.
void ContrastTest::picturesTextReachesTheRatio_data() {
    using namespace variorbe::pictures;
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("halo");
    QTest::newRow("season of a hemisphere, highlight orange")
        << palette::kHighlight << QColor(Qt::white) << false;
    QTest::newRow("26 000 ans, highlight orange with a halo over the night side")
        << palette::kHighlight << palette::kNight << true;
    QTest::newRow("angle, red with a halo over the day side") << palette::kAngle << palette::kDay << true;
    QTest::newRow("orbit's plane, guide blue") << palette::kGuide << QColor(Qt::white) << false;
    QTest::newRow("the Sun's rays, brown") << QColor(160, 90, 0) << QColor(Qt::white) << false;
    QTest::newRow("the orbit's plane, green with a halo")
        << QColor(40, 110, 40) << QColor(120, 200, 120) << true;
    QTest::newRow("the months, orbit blue with a halo")
        << palette::kOrbit.darker(140) << palette::kOrbit << true;
    QTest::newRow("a polar circle's name") << palette::kPolarCircle.darker(130) << QColor(Qt::white) << false;
    QTest::newRow("the Sun's name on the Sun") << QColor(150, 90, 0) << QColor(255, 215, 40) << false;
    QTest::newRow("black ink stays black") << palette::kInk << QColor(Qt::white) << false;
}

void ContrastTest::picturesTextReachesTheRatio() {
    using namespace variorbe::pictures;
    QFETCH(QColor, colour);
    QFETCH(QColor, ground);
    QFETCH(bool, halo);
    QImage img(400, 120, QImage::Format_RGB32);
    img.fill(ground);
    QPainter p(&img);
    const QString text = QStringLiteral("HN : été");
    const QFont font = captionFont(40, true);
    drawLabel(p, {20, 20}, text, font, colour, Qt::AlignLeft | Qt::AlignTop, halo,
              halo ? QColor(Qt::white) : ground);
    p.end();
    // Around each glyph: the ground, or the white halo. The glyphs' own pixels are those of the
    // colour's hue; the darkest of them is their ink.
    const QColor around = halo ? QColor(Qt::white) : ground;
    const bool hued = colour.hslSaturationF() > 0.2;
    const QRect inked = labelRect({20, 20}, text, font, Qt::AlignLeft | Qt::AlignTop).toAlignedRect();
    QColor ink = around;
    for (int y = inked.top(); y <= inked.bottom(); ++y) {
        for (int x = inked.left(); x <= inked.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if ((!hued || (c.hslSaturationF() > 0.2 && hueDistance(c, colour) <= 10)) &&
                c.lightnessF() < ink.lightnessF()) {
                ink = c;
            }
        }
    }
    QVERIFY2(ui::contrastRatio(ink, around) >= 7, qPrintable(ink.name()));
    if (hued) {
        QVERIFY2(hueDistance(ink, colour) <= 3, qPrintable(ink.name()));
    }
}

QTEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
