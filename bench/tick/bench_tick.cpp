// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one tick of each animation in the real window, offscreen: the
// handler, the sync of the view and the repaint of what changed. Prints the
// median and the slowest tenth of many ticks of each.
#include "app/app.h"
#include "bench/stats.h"
#include "composition/variorbe.h"
#include "folderplatform.h"
#include "paintcounter.h"
#include "support/manualclock.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Animation {
    const char* title;
    const char* timer;
    std::vector<const char*> start; // menus or controls clicked first
    const char* word = nullptr;     // a glossary word chosen first
};

} // namespace

int main(int argc, char* argv[]) {
    paintOffscreenAtOnce();
    QApplication qtApp(argc, argv);
    PaintCounter counter;
    qtApp.installEventFilter(&counter);
    FolderPlatform platform(argc, argv);
    constexpr int kTicks = 400;

    const Animation animations[] = {
        {"about box (Timer6)", "Timer6", {}},
        {"memo, \"Cercle polaire\" (Timer5)", "Timer5", {}, "Cercle polaire"},
        {"eccentricity, elliptic orbit (Timer1)", "Timer1", {"ex", "max"}},
        {"eccentricity, circular orbit (Timer1)", "Timer1", {"ex", "Nul"}},
        {"precession slideshow (Timer3)", "Timer3", {"prec", "ex1"}},
    };
    for (const Animation& a : animations) {
        auto app = variorbe::makeVariorbe(platform, variorbe::Settings::defaults());
        variorbe::ui::MainWindow window(*app);
        variorbe::testing::ManualClock clock(*app); // never moved: the ticks below are raised one by one
        app->raise(QStringLiteral("Form1"), variorbe::Event::Load);
        // Large enough for the memo panel at the right, whatever the offscreen screen's size.
        window.resize(1100, 800);
        window.show();
        for (const char* name : a.start) {
            app->raise(QString::fromLatin1(name), variorbe::Event::Click);
        }
        if (a.word != nullptr) {
            (*app)["Combo1"].setText(QString::fromUtf8(a.word));
            app->raise(QStringLiteral("Combo1"), variorbe::Event::Click);
        }
        QApplication::processEvents();

        std::vector<double> ms;
        int unpainted = 0;
        for (int i = 0; i < kTicks + 20; ++i) {
            QElapsedTimer t;
            t.start();
            const int before = counter.paints;
            app->raise(QString::fromLatin1(a.timer), variorbe::Event::Timer);
            // The repaint of what changed; a tick may change nothing that shows.
            for (int turn = 0; turn < 3 && counter.paints == before; ++turn) {
                QApplication::processEvents();
            }
            unpainted += counter.paints == before ? 1 : 0;
            if (i >= 20) { // the first ones fill the caches
                ms.push_back(t.nsecsElapsed() / 1e6);
            }
        }
        const Spread spread = spreadOf(ms);
        std::printf("%-44s median %6.3f ms   9th decile %6.3f ms   (%d of %d unpainted)\n", a.title,
                    spread.median, spread.decile9, unpainted, kTicks + 20);
    }
    return 0;
}
