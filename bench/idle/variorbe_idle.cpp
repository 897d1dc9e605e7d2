// The program left alone after start-up: only the about box's dot turns.
#include "idlemeter.h"

#include "ui/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    variorbe::ui::prepareFonts();
    QApplication qtApp(argc, argv);
    IdleMeter meter("variorbe", 2000, measureMsFrom(argc, argv));
    const auto program = variorbe::ui::startProgram();
    return QApplication::exec();
}
