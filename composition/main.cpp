// SPDX-License-Identifier: GPL-3.0-or-later
#include "../ui/environment.h"
#include "../ui/fonts.h"
#include "../ui/zoomer.h"
#include "program.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[]) {
    if (!variorbe::ui::checkEnvironment(argc, argv)) {
        return 1;
    }
    variorbe::ui::FontPreload fonts;
    const double baseZoom = variorbe::ui::prepareScreenScale();
    auto guard = std::make_unique<variorbe::ui::ScreenFailureGuard>();
    QApplication qtApp(argc, argv);
    guard.reset();
    fonts.applicationReady();
    const auto program = variorbe::startProgram(baseZoom);
    const int status = QApplication::exec();
    fonts.finish();
    return status;
}
