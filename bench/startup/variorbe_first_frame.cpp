// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, ended at its first painted frame.
#include "firstframe.h"

#include "composition/program.h"
#include "ui/fonts.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    variorbe::ui::FontPreload fonts;
    QApplication qtApp(argc, argv);
    fonts.applicationReady();
    QuitOnFirstPaint quit;
    qtApp.installEventFilter(&quit);
    const auto program = variorbe::startProgram();
    const int status = QApplication::exec();
    fonts.finish();
    return status;
}
