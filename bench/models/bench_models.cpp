// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the median and 90th percentile cost of the calculator and plot handlers,
// alone and with the offscreen window synced and repainted after each event.
#include "bench/stats.h"
#include "support/fakeplatform.h"
#include "support/procstatus.h"
#include "ui/mainwindow.h"
#include "ui/painting.h"
#include "ui/view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

using namespace variorbe;
using variorbe::testing::Harness;
using variorbe::testing::statusKiB;

namespace {

// Dividing nanoseconds by 1000 gives microseconds. Of 5000 runs, the median is the sorted value at
// index 2500 and p90 the one at index 4500.
void report(const char* what, std::vector<qint64> ns) {
    const Spread spread = spreadOf(ns, 1000.0);
    std::printf("%-58s median %9.1f us   p90 %9.1f us   (%zu runs)\n", what, spread.median, spread.decile9,
                spread.count);
}

// Each run is timed on its own and gets its index, so that a step can pick a value unlike the one
// before. The clock is read before the result is stored, so storing it is not counted.
std::vector<qint64> measure(int runs, const std::function<void(int)>& step) {
    std::vector<qint64> ns;
    ns.reserve(runs);
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        step(i);
        ns.push_back(t.nsecsElapsed());
    }
    return ns;
}

// The user moves a bar to `value` and its Change runs.
void change(App& app, const QString& bar, int value) {
    app[bar].setValue(value);
    app.raise(bar, Event::Change);
}

} // namespace

int main(int argc, char* argv[]) {
    // The platform has to be chosen before the QApplication is built; one already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qtApp(argc, argv);
    const QString obliquity = QStringLiteral("HScroll4");
    const QString distance = QStringLiteral("HScroll3");
    constexpr int kRuns = 5000;

    {
        Harness h;
        // The value climbs from 200 to 250, then starts again at 200, so no two runs in a row set
        // the same one.
        report("calculator update, model only",
               measure(kRuns, [&](int i) { change(*h.app, obliquity, 200 + i % 51); }));
    }
    {
        Harness h;
        // Declared after the harness, so the window is destroyed before the app it was built on.
        ui::MainWindow window(*h.app);
        h.click(QStringLiteral("influence"));
        h.click(QStringLiteral("equinoxe"));
        window.show();
        QCoreApplication::processEvents();
        report("calculator update, synced and repainted", measure(kRuns, [&](int i) {
                   change(*h.app, obliquity, 200 + i % 51);
                   QCoreApplication::processEvents();
               }));
    }
    {
        Harness h;
        const qint64 before = statusKiB("VmRSS");
        report("plot change, model only, 0 to 30000 points",
               measure(30000, [&](int i) { change(*h.app, distance, 1 + i % 40); }));
        std::printf("resident memory for 30000 points: %lld KiB\n", statusKiB("VmRSS") - before);
    }
    {
        Harness h;
        ui::MainWindow window(*h.app);
        h.click(QStringLiteral("influence"));
        h.click(QStringLiteral("distance"));
        window.show();
        QCoreApplication::processEvents();
        // Filled untimed; the single pass of the event loop afterwards takes up the pending
        // repaint, which would otherwise fall into the first timed run.
        for (int i = 0; i < 30000; ++i) {
            change(*h.app, distance, 1 + i % 40);
        }
        QCoreApplication::processEvents();
        // As 7 and 40 share no factor, 40 runs in a row visit each distance from 1 to 40 once, in
        // jumps: 1, 8, 15, 22, 29, 36, 3. The 2000 runs add 50 points to the 750 each distance
        // has, hence the 800 below.
        report("plot change with 30000 points, synced and repainted", measure(2000, [&](int i) {
                   change(*h.app, distance, 1 + (i * 7) % 40);
                   QCoreApplication::processEvents();
               }));

        QWidget* frame = window.view().widgetOf(QStringLiteral("Frame8"));
        report("full repaint of the plot frame, 32000 points", measure(200, [&](int) { frame->repaint(); }));

        const Control& plot = h.app->form()[QStringLiteral("Frame8")];
        QImage image(frame->size(), QImage::Format_RGB32);
        // Where the 800 points of distance 40 lie on one another, and where no point lies.
        const QRect stacked(528, 428, 10, 10);
        // Building the painter is timed here and in the next case alike, so the two differ by the
        // cost of drawing the points.
        report("paint a 10x10 rect over 800 stacked points", measure(kRuns, [&](int) {
                   QPainter p(&image);
                   p.setClipRect(stacked);
                   ui::paintContainer(p, plot, stacked, ui::Look());
               }));
        const QRect empty(100, 300, 10, 10);
        report("paint a 10x10 rect without points (walk only)", measure(kRuns, [&](int) {
                   QPainter p(&image);
                   p.setClipRect(empty);
                   ui::paintContainer(p, plot, empty, ui::Look());
               }));

        // The loop ends because each change adds a point: from 32000 it takes 767 more.
        while (h.app->npoints < 32767) {
            change(*h.app, distance, 1 + h.app->npoints % 40);
        }
        QCoreApplication::processEvents();
        report("change past the last point (adds nothing)", measure(kRuns, [&](int i) {
                   change(*h.app, distance, 1 + i % 40);
                   QCoreApplication::processEvents();
               }));
    }
    return 0;
}
