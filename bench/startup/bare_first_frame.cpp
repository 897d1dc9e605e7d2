// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline: a bare Qt window with a menu bar and a label, ended at its first frame.
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    traceMark("main");
    QApplication app(argc, argv);
    traceMark("application made");
    QuitOnFirstPaint quit;
    app.installEventFilter(&quit);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (const char* title : {"&Un", "&Deux", "&Trois", "&Quatre", "&Cinq", "&Six", "&Sept"}) {
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("Article"));
    }
    window.setCentralWidget(new QLabel(QStringLiteral("Bonjour"), &window));
    window.resize(1085, 764);
    traceMark("window made");
    window.showMaximized();
    traceMark("window shown");
    return QApplication::exec();
}
