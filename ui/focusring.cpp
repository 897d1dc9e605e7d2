// SPDX-License-Identifier: GPL-3.0-or-later
#include "focusring.h"

#include "containerwidget.h"
#include "contrast.h"
#include "stacking.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace variorbe::ui {

namespace {
// At 100 %; the ring lies outside the control, over the ground around it.
constexpr int kRingWidth = 2;
// These two are the only candidates; colourAround() picks between them by contrast with the
// ground.
const QColor kDarkRing(0x00, 0x00, 0x80);
const QColor kLightRing(0xFF, 0xFF, 0x00);
} // namespace

FocusRing::FocusRing(QWidget* surface, const Scale& scale)
    : QWidget(surface), surface_(surface), scale_(scale) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // The signal covers the whole application, so focusChanged() has to sort out which widgets
    // concern this surface.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

int FocusRing::ringWidth() const {
    return scale_.scaled(kRingWidth);
}

// The ring lies outside the target, so the parent's ground decides the colour, not the target's
// own; a tie goes to the dark ring.
QColor FocusRing::colourAround(const QWidget* target) {
    const QWidget* around = target->parentWidget();
    QColor ground = around != nullptr ? around->palette().color(QPalette::Window) : QColor(Qt::white);
    // A container's ground is read from its control in the model, which takes precedence over the
    // palette.
    if (const auto* surface = qobject_cast<const ContainerWidget*>(around)) {
        ground = toQColor(surface->control().backColor());
    }
    return contrastRatio(kDarkRing, ground) >= contrastRatio(kLightRing, ground) ? kDarkRing : kLightRing;
}

// Moves the event filter from the old target to the new one, so that one control at most is
// watched. The pointer clears itself if the target is destroyed, hence the null tests here and in
// follow() and paintEvent().
void FocusRing::focusChanged(QWidget* now) {
    if (target_ != nullptr) {
        target_->removeEventFilter(this);
    }
    // Only the controls of the window's surface; menus and dialogs keep the style's marks.
    target_ = now != nullptr && surface_->isAncestorOf(now) ? now : nullptr;
    if (target_ != nullptr) {
        target_->installEventFilter(this);
    }
    follow();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
    }
    // The event is only observed; returning true would keep it from the control.
    return false;
}

void FocusRing::follow() {
    // Visible as soon as the window is: the ring may be placed before the window is shown.
    if (target_ == nullptr || !target_->isVisibleTo(window())) {
        hide();
        return;
    }
    const int w = ringWidth();
    const QRect around =
        QRect(target_->mapTo(surface_, QPoint(0, 0)), target_->size()).adjusted(-w, -w, w, w);
    // Never over a frame in front of the control's own (the about box over a panel).
    const QRegion hidden = framesInFront(target_, surface_) & around;
    const QRegion drawn = QRegion(around) - hidden;
    if (drawn.isEmpty()) {
        hide();
        return;
    }
    if (geometry() != around) {
        setGeometry(around);
    }
    if (hidden.isEmpty()) {
        clearMask();
    } else {
        setMask(drawn.translated(-around.topLeft()));
    }
    show();
    raise();
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (target_ == nullptr) {
        return;
    }
    // Four bands rather than a stroked outline: plain fills, with none of the stroker's work
    // and memory in the first frame.
    QPainter p(this);
    const int w = ringWidth();
    const QColor colour = colourAround(target_);
    const QRect r = rect();
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    p.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), colour);
    p.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), colour);
}

} // namespace variorbe::ui
