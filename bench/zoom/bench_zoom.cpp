// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a change of zoom in the real window, offscreen: the new mapping, every
// widget placed and its font set again, the shown pictures read again at their new
// size, and the whole window repainted. Prints the median and the slowest tenth of
// many changes, for a few panels.
#include "composition/variorbe.h"
#include "folderplatform.h"
#include "paintcounter.h"
#include "support/manualclock.h"
#include "ui/mainwindow.h"
#include "ui/zoom.h"
#include "ui/zoomer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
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
        {"au démarrage (boîte A propos, mémo)", {}},
        {"calculateur de durée du jour", {"influence", "equinoxe"}},
        {"obliquité avec son image", {"ob", "oblmax"}},
        {"diaporama de la précession", {"prec", "ex1"}},
        {"les 700 000 ans (courbes redessinées)", {"ans"}},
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
        std::sort(ms.begin(), ms.end());
        std::printf("%-40s médiane %6.2f ms   9e décile %6.2f ms   pire %6.2f ms   (%zu changements)\n",
                    s.title, ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.back(), ms.size());
    }
    return 0;
}
