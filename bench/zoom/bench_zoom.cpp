// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a change of zoom in the real window, offscreen: the new mapping, every
// widget placed and its font set again, the shown pictures read again at their new
// size, and the whole window repainted. Prints the median and the slowest tenth of
// many changes, for a few panels.
#include "bench/stats.h"
#include "composition/variorbe.h"
#include "folderplatform.h"
#include "paintcounter.h"
#include "support/manualclock.h"
#include "ui/mainwindow.h"
#include "ui/zoom.h"
#include "ui/zoomer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

struct Scene {
    const char* title;
    std::vector<const char*> clicks;
};

} // namespace

int main(int argc, char* argv[]) {
    paintOffscreenAtOnce();
    QApplication qtApp(argc, argv);
    PaintCounter counter;
    qtApp.installEventFilter(&counter);
    FolderPlatform platform(argc, argv);
    constexpr int kRounds = 8;

    const Scene scenes[] = {
        {"at start-up (about box, memo)", {}},
        {"day-length calculator", {"influence", "equinoxe"}},
        {"obliquity with its picture", {"ob", "oblmax"}},
        {"precession slideshow", {"prec", "ex1"}},
        {"700 000 years (curves redrawn)", {"ans"}},
    };
    for (const Scene& s : scenes) {
        auto app = variorbe::makeVariorbe(platform, variorbe::Settings::defaults());
        variorbe::ui::MainWindow window(*app);
        variorbe::testing::ManualClock clock(*app);
        app->raise(QStringLiteral("Form1"), variorbe::Event::Load);
        window.resize(1920, 1080);
        window.show();
        for (const char* name : s.clicks) {
            app->raise(QString::fromLatin1(name), variorbe::Event::Click);
        }
        QApplication::processEvents();

        std::vector<double> ms;
        for (int round = 0; round < kRounds; ++round) {
            for (const int step : variorbe::ui::kZoomSteps) {
                QElapsedTimer t;
                t.start();
                const int before = counter.paints;
                window.zoomer().setStep(step / 100.0);
                for (int turn = 0; turn < 3 && counter.paints == before; ++turn) {
                    QApplication::processEvents();
                }
                if (round > 0) { // the first round fills the font and label caches
                    ms.push_back(t.nsecsElapsed() / 1e6);
                }
            }
        }
        const Spread spread = spreadOf(ms);
        std::printf("%-40s median %6.2f ms   9th decile %6.2f ms   worst %6.2f ms   (%zu changes)\n", s.title,
                    spread.median, spread.decile9, spread.max, spread.count);
    }
    return 0;
}
