// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/app.h"
#include "../paleo/investigationmenu.h"
#include "../paleo/paleohost.h"
#include "../ui/mainwindow.h"
#include "../ui/qtplatform.h"
#include "../ui/qttimerdriver.h"

#include <functional>
#include <memory>

class QApplication;

namespace variorbe {

// Everything the running program is made of, in the order it is built.
struct Program {
    ui::QtPlatform platform;
    std::unique_ptr<App> app;
    std::unique_ptr<ui::MainWindow> window;
    std::unique_ptr<paleo::PaleoHost> paleo; // the 700 000-year panel, in its frame of the window
    std::unique_ptr<paleo::InvestigationMenu> investigations; // the "Enquêtes" menu, on that panel
    std::unique_ptr<ui::QtTimerDriver> timers;
};

// Creates the window from its layout, runs Load and shows it. A QApplication must exist.
// `baseZoom`: the zoom at 100 %, as ui::prepareScreenScale() returned it.
std::unique_ptr<Program> startProgram(double baseZoom = 1);

// The whole run: the checks of the environment, the application object, the window, the event
// loop; returns the program's exit status. `onApplication`, when given, is called as soon as the
// application object exists (the start-up bench watches for the first frame from there).
int runProgram(int argc, char* argv[], const std::function<void(QApplication&)>& onApplication = {});

} // namespace variorbe
