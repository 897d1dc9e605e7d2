#pragma once

#include "../app/app.h"
#include "mainwindow.h"
#include "qtplatform.h"
#include "qttimerdriver.h"
#include "zoomer.h"

#include <memory>

namespace variorbe::ui {

// Everything the running program is made of, in the order it is built.
struct Program {
    QtPlatform platform;
    std::unique_ptr<App> app;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QtTimerDriver> timers;
};

// Font substitutions; call before the QApplication exists.
void prepareFonts();
// Creates the window from its layout, runs Load and shows it. A QApplication must exist.
std::unique_ptr<Program> startProgram();

} // namespace variorbe::ui
