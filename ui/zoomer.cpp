// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoomer.h"

#include "containerwidget.h"
#include "geometry.h"
#include "view.h"
#include "zoom.h"
#include "zoomstyle.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace variorbe::ui {

namespace {

// Right and bottom edges of the form's frames, plus the margin they leave at the left and top.
QSizeF layoutExtent(const Control& form) {
    double right = 0, bottom = 0, left = form.width(), top = form.height();
    for (const Control* c : form.children()) {
        if (c->kind() == Kind::Frame) {
            right = std::max(right, c->left() + c->width());
            bottom = std::max(bottom, c->top() + c->height());
            left = std::min(left, c->left());
            top = std::min(top, c->top());
        }
    }
    return {(right + left) / kTwipsPerPixel, (bottom + top) / kTwipsPerPixel};
}

} // namespace

double prepareScreenScale() {
    bool ok = false;
    const double asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (ok && asked > 0 && asked < 1) {
        qputenv("QT_SCALE_FACTOR", "1");
        return asked;
    }
    return 1;
}

Zoomer::Zoomer(QMainWindow& window, ContainerWidget* client, View& view, Scale& scale, double baseZoom)
    : QObject(&window), window_(window), client_(client), view_(view), scale_(scale), baseZoom_(baseZoom),
      area_(new QScrollArea(&window)) {
    area_->setFrameShape(QFrame::NoFrame);
    // A container without a name of its own: the keyboard focus goes to the controls inside it.
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setWidget(client_);
    // The surface paints every pixel itself, and it always covers the viewport.
    client_->setAutoFillBackground(false);
    area_->viewport()->setAutoFillBackground(false);
    window_.setCentralWidget(area_);
    area_->installEventFilter(this);
    layout_ = layoutExtent(client_->control());
    menuBarAt100_ = window_.menuBar()->sizeHint().height();
    // The style outlives a window (tests build many): start it from this one's scale.
    if (auto* style = qobject_cast<ZoomStyle*>(QApplication::style())) {
        style->setFactor(scale_.factor());
    }
}

void Zoomer::setStep(double step) {
    fitted_ = false;
    step_ = step;
    apply();
}

// Past the end of the steps (a fit on a very large or very small window), the nearest step
// would go the wrong way: the zoom stays as it is.
void Zoomer::zoomIn() {
    const double from = fitted_ ? scale_.factor() : step_;
    if (nextZoomStep(from) > from) {
        setStep(nextZoomStep(from));
    }
}

void Zoomer::zoomOut() {
    const double from = fitted_ ? scale_.factor() : step_;
    if (previousZoomStep(from) < from) {
        setStep(previousZoomStep(from));
    }
}

void Zoomer::setFitted(bool fitted) {
    fitted_ = fitted;
    apply();
}

void Zoomer::setStage(std::optional<QSizeF> at100) {
    stage_ = at100;
    apply();
}

bool Zoomer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize && !applying_) {
        if (fitted_ || stage_) {
            apply();
        } else {
            sizeClient();
        }
    }
    return QObject::eventFilter(watched, event);
}

void Zoomer::apply() {
    // The fit needs the window's real size: it comes with the first resize once shown.
    const bool followsWindow = fitted_ || stage_;
    if (followsWindow && !window_.isVisible()) {
        emit changed();
        return;
    }
    // The whole client area, menu bar included: the main window lays out the area before the
    // menu bar, so their sum mid-layout would mix old and new heights and the fit would swing.
    const QSize client = window_.contentsRect().size();
    const double factor = stage_    ? stageFactor(client)
                          : fitted_ ? fitZoom(client, layout_, menuBarAt100_)
                                    : step_ * baseZoom_;
    area_->setHorizontalScrollBarPolicy(followsWindow ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(followsWindow ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (factor != scale_.factor()) {
        applying_ = true;
        scale_ = Scale(factor);
        scaleMenus(factor);
        view_.rescale();
        applying_ = false;
    } else if (stage_) {
        // Back from the factors tried.
        scaleMenus(factor);
    }
    sizeClient();
    emit changed();
}

void Zoomer::scaleMenus(double factor) {
    ZoomStyle::installed().setFactor(factor);
    const QFont menuFont = Scale(factor).font(FontSpec{});
    window_.menuBar()->setFont(menuFont);
    for (QMenu* menu : window_.menuBar()->findChildren<QMenu*>()) {
        menu->setFont(menuFont);
    }
}

// The menu bar grows by whole pixels of its font and margins, not in proportion: measured at each
// factor tried, so that the stage takes the whole height left and never more.
double Zoomer::stageFactor(QSize client) {
    const auto fitting = [&](double factor) {
        scaleMenus(factor);
        const int bar = window_.menuBar()->sizeHint().height();
        return std::min(client.width() / stage_->width(), (client.height() - bar) / stage_->height());
    };
    double factor = fitZoom(client, *stage_, menuBarAt100_);
    for (int i = 0; i < 3; ++i) {
        factor = fitting(factor);
    }
    // A smaller factor never has a taller menu bar: this one fits.
    return std::max(0.1, std::min(factor, fitting(factor)));
}

void Zoomer::sizeClient() {
    if (stage_) {
        client_->resize(area_->maximumViewportSize());
        return;
    }
    const QSize content(qCeil(layout_.width() * scale_.factor()), qCeil(layout_.height() * scale_.factor()));
    const QSize room = area_->maximumViewportSize();
    const int barWidth = area_->verticalScrollBar()->sizeHint().width();
    const int barHeight = area_->horizontalScrollBar()->sizeHint().height();
    bool across = !fitted_ && content.width() > room.width();
    const bool down = !fitted_ && content.height() > room.height() - (across ? barHeight : 0);
    across = across || (down && content.width() > room.width() - barWidth);
    const QSize shown = room - QSize(down ? barWidth : 0, across ? barHeight : 0);
    client_->resize(content.expandedTo(shown));
}

} // namespace variorbe::ui
