// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, ended at its first painted frame.
#include "firstframe.h"

#include "composition/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    traceMark("main");
    QuitOnFirstPaint quit;
    return variorbe::runProgram(argc, argv, [&quit](QApplication& app) {
        traceMark("application made");
        app.installEventFilter(&quit);
    });
}
