// The program's own start-up, ended at its first painted frame.
#include "firstframe.h"

#include "ui/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    variorbe::ui::prepareFonts();
    QApplication qtApp(argc, argv);
    QuitOnFirstPaint quit;
    qtApp.installEventFilter(&quit);
    const auto program = variorbe::ui::startProgram();
    return QApplication::exec();
}
