// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the periodogram window ("Copier l'image", "Enregistrer l'image…", "Exporter
// en PDF…", "Imprimer…"), the window maximised at 300 % on the offscreen screen: its size, the
// time to draw it and the memory it takes at most. The largest case is an 8K screen:
//   printf '{"screens": [{"name": "8k", "width": 7680, "height": 4320}]}' > 8k.json
//   QT_QPA_PLATFORM=offscreen:configfile=8k.json bench_periodogram
// Usage: bench_periodogram [repeats]
#include "bench/stats.h"
#include "paleo/paleohost.h"
#include "paleo/paleopanel.h"
#include "paleo/periodogramdialog.h"
#include "support/windowharness.h"
#include "ui/zoomer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

long peakKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    variorbe::testing::WindowHarness h;
    h.window->zoomer().setStep(3.0);
    h.click(QStringLiteral("ans"));
    variorbe::paleo::PaleoPanel* panel = h.paleo->panel();
    panel->analysePeriods();
    variorbe::paleo::PeriodogramDialog* dialog = panel->periodogram();
    dialog->showMaximized();
    QCoreApplication::processEvents();

    const long before = peakKib();
    std::vector<qint64> ns;
    QSize size;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        size = dialog->image().size();
        ns.push_back(t.nsecsElapsed());
    }
    const Spread s = spreadOf(ns, 1e6);
    const QSize screen = dialog->screen()->geometry().size();
    std::printf("screen %d × %d, view %d × %d at 300 %%\n", screen.width(), screen.height(),
                dialog->view()->width(), dialog->view()->height());
    std::printf("picture %d × %d: median %.1f ms, slowest %.1f ms of %zu; peak memory %+ld Kio over "
                "the window's own\n",
                size.width(), size.height(), s.median, s.max, s.count, peakKib() - before);
    return 0;
}
