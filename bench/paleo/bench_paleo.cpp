// SPDX-License-Identifier: GPL-3.0-or-later
// The 700 000-year panel, offscreen: its first show (reading the embedded data, computing the
// curves, painting), the same with every curve shown, then, each as the event loop would paint
// it, a move of the time cursor (alone, then with a second cursor), a change of latitude and a
// change of day, beside a bare repaint of the same panel; a move of the cursor whose accessibility
// events are read as a screen reader reads them (value and summary); last, the periodogram of every
// curve over 0-800 000 years, computed alone and shown in its dialog.
// Usage: bench_paleo [repeats]
#include "bench/stats.h"
#include "paleo/icemodeldialog.h"
#include "paleo/paleochart.h"
#include "paleo/paleohost.h"
#include "paleo/paleopanel.h"
#include "paleo/periodogramdialog.h"
#include "paleo/stripchoice.h"
#include "science/icesheet.h"
#include "science/insolation.h"
#include "science/paleodata.h"
#include "science/periodogram.h"
#include "support/windowharness.h"
#include "ui/accessibility.h"
#include "ui/scrollbar.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// What a screen reader asks of the object an event names; kept so that nothing is left out.
qsizetype gHeard = 0;
void readAloud(QAccessibleEvent& event) {
    QAccessibleInterface* iface = event.accessibleInterface();
    if (iface != nullptr) {
        gHeard += iface->text(QAccessible::Value).size() + iface->text(QAccessible::Description).size();
    }
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QCoreApplication::sendEvent(w, &press);
}

// One change and the paint it causes, as many times as asked.
double measure(int repeats, const std::function<void(int)>& change) {
    std::vector<qint64> ns;
    QElapsedTimer t;
    for (int i = 0; i < repeats; ++i) {
        t.start();
        change(i);
        QCoreApplication::processEvents();
        ns.push_back(t.nsecsElapsed());
    }
    return spreadOf(ns, 1e6).median;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    variorbe::testing::WindowHarness h;
    QCoreApplication::processEvents();

    QElapsedTimer t;
    t.start();
    h.click(QStringLiteral("ans"));
    variorbe::paleo::PaleoPanel* panel = h.paleo->panel();
    QCoreApplication::processEvents();
    const double firstShow = t.nsecsElapsed() / 1e6;

    QWidget* chart = panel->chart();
    QWidget* bar = panel->latitudeBar();
    const double bare = measure(repeats, [&](int) { panel->update(); });
    const double cursor =
        measure(repeats, [&](int i) { key(chart, (i / 50) % 2 ? Qt::Key_Right : Qt::Key_Left); });
    variorbe::ui::setAnnouncementListener(readAloud);
    const double spoken =
        measure(repeats, [&](int i) { key(chart, (i / 50) % 2 ? Qt::Key_Right : Qt::Key_Left); });
    variorbe::ui::setAnnouncementListener(nullptr);
    const double latitude =
        measure(repeats, [&](int i) { key(bar, (i / 20) % 2 ? Qt::Key_Right : Qt::Key_Left); });
    const double day = measure(repeats, [&](int i) { panel->dayChoice()->setCurrentIndex(i % 4); });
    panel->timeline()->setCursor(115000);
    key(chart, Qt::Key_PageDown, Qt::ShiftModifier);
    const double cursorA =
        measure(repeats, [&](int i) { key(chart, (i / 50) % 2 ? Qt::Key_Right : Qt::Key_Left); });
    const double cursorB = measure(
        repeats, [&](int i) { key(chart, (i / 50) % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier); });

    // A second panel of the same size with every curve chosen before its first paint: the data is
    // read already, so its reading time is added back.
    using variorbe::science::Quantity;
    QWidget* frame = panel->parentWidget();
    t.start();
    auto* full = new variorbe::paleo::PaleoPanel(h.platform, h.window->look(), frame);
    for (int q = 0; q < variorbe::science::kQuantityCount; ++q) {
        full->stripChoice()->setShown(Quantity(q), true);
    }
    full->setGeometry(panel->geometry());
    panel->hide();
    full->show();
    QCoreApplication::processEvents();
    const double everyStrip = t.nsecsElapsed() / 1e6;

    // Each curve's periodogram over 0-800 000 years; the slowest counts.
    double slowestAlone = 0;
    double slowestShown = 0;
    const variorbe::science::Timeline& timeline = *full->timeline();
    full->analysePeriods();
    variorbe::paleo::PeriodogramDialog* dialog = full->periodogram();
    QCoreApplication::processEvents();
    for (int q = 0; q < variorbe::science::kQuantityCount; ++q) {
        const double alone = measure(repeats / 10 + 1, [&](int) {
            const variorbe::science::Resampled r =
                variorbe::science::resample(timeline, Quantity(q), 0, 800000);
            variorbe::science::periodogram(r.values, 10, 500);
        });
        const double shown = measure(repeats / 10 + 1, [&](int) {
            dialog->analyse(Quantity(q));
            dialog->view()->repaint();
        });
        slowestAlone = std::max(slowestAlone, alone);
        slowestShown = std::max(slowestShown, shown);
    }

    // The two models of the ice sheets over 0-800 000 years, alone; then a parameter moved in the
    // dialog to the chart drawn again with the model and the new r.
    std::vector<double> forcing;
    for (int age = variorbe::science::kModelOldest; age >= 0; age -= 1000) {
        forcing.push_back(
            variorbe::science::dailyInsolation(*variorbe::science::orbitAtAge(timeline.data(), age), 65, 90));
    }
    const double imbrie = measure(
        repeats, [&](int) { variorbe::science::runImbrie(forcing, variorbe::science::ImbrieParameters{}); });
    const double ganopolski = measure(repeats, [&](int) {
        variorbe::science::runGanopolski(forcing, variorbe::science::GanopolskiParameters{});
    });
    full->openIceModels();
    QCoreApplication::processEvents();
    QDoubleSpinBox* vc = full->iceModels()->parameter(QStringLiteral("vc"));
    const double parameter = measure(repeats, [&](int i) {
        vc->setValue(i % 2 ? 1.4 : 1.5);
        full->chart()->repaint();
    });

    // Reading the files again, alone: the part of the first show that the data takes.
    t.start();
    const variorbe::science::PaleoLoad again = variorbe::science::loadPaleoData(QStringLiteral(":/data"));
    const double reading = t.nsecsElapsed() / 1e6;

    std::printf("first show of the panel (reading, computing, painting): %.1f ms\n", firstShow);
    std::printf("  of which reading the data files: %.1f ms%s\n", reading, again.data ? "" : " (failed)");
    std::printf("bare repaint of the panel        : median %.2f ms of %d\n", bare, repeats);
    std::printf("cursor move + repaint            : median %.2f ms\n", cursor);
    std::printf("cursor move + accessibility read : median %.2f ms (%lld characters read)\n", spoken,
                static_cast<long long>(gHeard));
    std::printf("change of latitude + repaint     : median %.2f ms\n", latitude);
    std::printf("change of day + repaint          : median %.2f ms\n", day);
    std::printf("two cursors, move of A           : median %.2f ms\n", cursorA);
    std::printf("two cursors, move of B           : median %.2f ms\n", cursorB);
    std::printf("first show, every curve          : %.1f ms (of which %.1f ms reading, added)\n",
                everyStrip + reading, reading);
    std::printf("periodogram over 0-800 000 years, slowest curve: %.1f ms (computing), %.1f ms "
                "(computing and drawing in its dialog)\n",
                slowestAlone, slowestShown);
    std::printf("ice-sheet models over 0-800 000 years: Imbrie median %.3f ms, Ganopolski median %.3f ms\n",
                imbrie, ganopolski);
    std::printf("model parameter moved, chart redrawn and r again: median %.2f ms\n", parameter);
    return 0;
}
