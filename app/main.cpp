/*
 * Prepares fonts and screen scale before creating QApplication, then runs the program's event
 * loop.
 */
#include "../ui/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    variorbe::ui::prepareFonts();
    variorbe::ui::prepareScreenScale();
    QApplication qtApp(argc, argv);
    // Held until exec() returns, so what it owns outlives the event loop.
    const auto program = variorbe::ui::startProgram();
    return QApplication::exec();
}
