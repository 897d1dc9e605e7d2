// SPDX-License-Identifier: GPL-3.0-or-later
// The 700 000-year panel, offscreen: its first show (reading the embedded data, computing the
// curves, painting), then, each as the event loop would paint it, a move of the time cursor, a
// change of latitude and a change of day, beside a bare repaint of the same panel; and a move of
// the cursor whose accessibility events are read as a screen reader reads them (value and summary).
// Usage: bench_paleo [repeats]
#include "bench/stats.h"
#include "science/paleodata.h"
#include "support/windowharness.h"
#include "ui/accessibility.h"
#include "ui/paleochart.h"
#include "ui/paleohost.h"
#include "ui/paleopanel.h"
#include "ui/scrollbar.h"

#include <QApplication>
#include <QComboBox>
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
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(event.object());
    gHeard += iface->text(QAccessible::Value).size() + iface->text(QAccessible::Description).size();
}

void key(QWidget* w, Qt::Key k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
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
    variorbe::ui::PaleoPanel* panel = h.window->paleo().panel();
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

    // Reading the two files again, alone: the part of the first show that the data takes.
    t.start();
    const variorbe::science::PaleoLoad again = variorbe::science::loadPaleoData(QStringLiteral(":/data"));
    const double reading = t.nsecsElapsed() / 1e6;

    std::printf("first show of the panel (reading, computing, painting): %.1f ms\n", firstShow);
    std::printf("  of which reading the two data files: %.1f ms%s\n", reading, again.data ? "" : " (failed)");
    std::printf("bare repaint of the panel        : median %.2f ms of %d\n", bare, repeats);
    std::printf("cursor move + repaint            : median %.2f ms\n", cursor);
    std::printf("cursor move + accessibility read : median %.2f ms (%lld characters read)\n", spoken,
                static_cast<long long>(gHeard));
    std::printf("change of latitude + repaint     : median %.2f ms\n", latitude);
    std::printf("change of day + repaint          : median %.2f ms\n", day);
    return 0;
}
