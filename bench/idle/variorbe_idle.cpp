// SPDX-License-Identifier: GPL-3.0-or-later
// The program left alone after start-up: only the about box's dot turns.
#include "idlemeter.h"

#include "composition/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    IdleMeter meter("variorbe", 2000, measureMsFrom(argc, argv));
    const auto program = variorbe::startProgram();
    return QApplication::exec();
}
