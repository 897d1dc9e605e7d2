// SPDX-License-Identifier: GPL-3.0-or-later
// Loads "prec1.jpg" into the slideshow's image box as a tick does, then paints
// the panel into an image as the window would; prints the median of many runs.
#include "app/pictures.h"
#include "bench/stats.h"
#include "composition/variorbe.h"
#include "folderplatform.h"
#include "ui/geometry.h"
#include "ui/painting.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qtApp(argc, argv);
    // Declared before the app that is built on it, so it is destroyed after the app.
    FolderPlatform platform(argc, argv);
    auto app = variorbe::makeVariorbe(platform, variorbe::Settings::defaults());
    app->raise(QStringLiteral("prec"), variorbe::Event::Click);
    app->raise(QStringLiteral("ex1"), variorbe::Event::Click);
    variorbe::Control& panel = (*app)["Frame4"];
    // Made once, outside the timing, at the panel's size in pixels under the default scale.
    QImage canvas(variorbe::ui::Scale().px(panel.width()), variorbe::ui::Scale().px(panel.height()),
                  QImage::Format_RGB32);

    constexpr int kRuns = 200;
    std::vector<double> ms;
    ms.reserve(kRuns);
    for (int i = 0; i < kRuns + 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        // A picture that fails to load ends the program with code 1 before any result is printed.
        if (!variorbe::loadPictureInto(*app, QStringLiteral("Image3"), QStringLiteral("prec1.jpg"))) {
            return 1;
        }
        QPainter p(&canvas);
        variorbe::ui::paintContainer(p, panel, canvas.rect(), variorbe::ui::Look());
        // Ends the painting before the clock is read; the destructor would do it only after.
        p.end();
        if (i >= 5) { // the first runs warm the caches
            ms.push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    // The values are milliseconds already, so no unit is passed; of 200, the median is the sorted
    // value at index 100.
    const Spread spread = spreadOf(ms);
    // The file is decoded again here, after the timing, to print its own size beside that of the
    // picture the image box holds.
    std::printf("Slide (prec1.jpg %dx%d, read at %dx%d then painted): median %.2f ms, min %.2f ms, "
                "max %.2f ms over %d runs\n",
                QImage(platform.dir().filePath(QStringLiteral("prec1.jpg"))).width(),
                QImage(platform.dir().filePath(QStringLiteral("prec1.jpg"))).height(),
                (*app)["Image3"].picture().width(), (*app)["Image3"].picture().height(), spread.median,
                spread.min, spread.max, kRuns);
    return 0;
}
