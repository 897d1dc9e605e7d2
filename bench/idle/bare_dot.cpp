// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline: a bare Qt window with a menu bar whose only work is a 9-pixel dot
// moved every 50 ms along a circle, repainting the old and new places only.
#include "idlemeter.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace {

class DotWidget : public QWidget {
  public:
    DotWidget() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start(50);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::black);
        p.setBrush(QColor(0xC0, 0xFF, 0xFF));
        p.drawEllipse(dot_);
    }

  private:
    void step() {
        const QRect old = dot_;
        dot_.moveTo(qRound(200 + 48 * std::cos(angle_)), qRound(200 - 48 * std::sin(angle_)));
        angle_ += 0.1;
        update(old.united(dot_));
    }

    QTimer timer_;
    QRect dot_{248, 200, 9, 9};
    double angle_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    IdleMeter meter("point", 2000, measureMsFrom(argc, argv));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    for (const char* title : {"&Un", "&Deux", "&Trois", "&Quatre", "&Cinq", "&Six", "&Sept"}) {
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("Article"));
    }
    window.setCentralWidget(new DotWidget);
    window.resize(1085, 764);
    window.showMaximized();
    return QApplication::exec();
}
