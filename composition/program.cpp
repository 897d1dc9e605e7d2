// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include "../ui/environment.h"
#include "../ui/fonts.h"
#include "../ui/geometry.h"
#include "../ui/translations.h"
#include "../ui/zoomer.h"
#include "variorbe.h"

#include <QApplication>
#include <QFont>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace variorbe {

std::unique_ptr<Program> startProgram(double baseZoom) {
    QApplication::setOrganizationName(QStringLiteral("Variorbe"));
    QApplication::setApplicationName(QStringLiteral("Variorbe"));
    ui::installQtTranslations(*qApp);
    // Menus and dialogs in the face of the controls: one font family to load at
    // start rather than two (the desktop's default face would be the second).
    QApplication::setFont(ui::Scale().font(FontSpec{}));
    // Qt's painting hands every fill of more than 96 lines (a long scroll bar's groove, its handle,
    // their edges) in pieces to its pool, a thread a piece up to one a core. Waking a dozen threads
    // for a scroll bar costs more than the fill: with two, the view's scroll bars take 1,7 ms instead
    // of 3 at the first frame on fifteen cores, and a 4 096-pixel picture takes a sixth longer.
    QThreadPool::globalInstance()->setMaxThreadCount(std::min(2, QThread::idealThreadCount()));

    auto program = std::make_unique<Program>();
    Settings settings = Settings::load();
    for (const QString& warning : settings.warnings) {
        qWarning("%s", qUtf8Printable(warning));
    }
    program->app = makeVariorbe(program->platform, std::move(settings));
    // Loaded before the window is made, so that the window is built with what the start screen
    // shows (the about box, the memo's words) and draws its labels ahead while it is made.
    program->app->raise(QStringLiteral("Form1"), Event::Load);
    ui::keepNoDialogHistory();
    program->window = std::make_unique<ui::MainWindow>(*program->app, baseZoom);
    program->paleo = std::make_unique<paleo::PaleoHost>(*program->app, program->window->view());
    program->investigations = std::make_unique<paleo::InvestigationMenu>(
        *program->app, *program->window->menuBar(), *program->paleo);
    program->platform.setWindow(program->window.get(), program->window->scale());
    // The about box's clock counts from the creation of the window.
    program->timers = std::make_unique<ui::QtTimerDriver>(*program->app);
    program->window->showStarted();
    return program;
}

int runProgram(int argc, char* argv[], const std::function<void(QApplication&)>& onApplication) {
    if (!ui::checkEnvironment(argc, argv)) {
        return 1;
    }
    ui::FontPreload fonts;
    const double baseZoom = ui::prepareScreenScale();
    auto guard = std::make_unique<ui::ScreenFailureGuard>();
    QApplication qtApp(argc, argv);
    guard.reset();
    fonts.applicationReady();
    if (onApplication) {
        onApplication(qtApp);
    }
    const auto program = startProgram(baseZoom);
    const int status = QApplication::exec();
    fonts.finish();
    return status;
}

} // namespace variorbe
