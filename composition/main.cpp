#include "../ui/fonts.h"
#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    variorbe::ui::prepareFonts();
    QApplication qtApp(argc, argv);
    const auto program = variorbe::startProgram();
    return QApplication::exec();
}
