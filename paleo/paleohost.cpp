// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleohost.h"

#include "paleochart.h"
#include "paleopanel.h"
#include "ui/view.h"

#include "form/layout.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTimer>

#include <algorithm>

namespace variorbe::paleo {

namespace {
// Room at 100 % between the frame's caption and the panel, and between its border and the panel.
constexpr int kBelowCaption = 5;
constexpr int kBorder = 6;
} // namespace

PaleoHost::PaleoHost(App& app, const ui::View& view)
    : app_(app), view_(view), frame_(app[QString::fromLatin1(layout::kPaleoPanel)]) {
    app_.addObserver(this);
}

PaleoHost::~PaleoHost() {
    app_.removeObserver(this);
}

void PaleoHost::sync(const std::vector<Control*>& changed) {
    if (std::find(changed.begin(), changed.end(), &frame_) == changed.end()) {
        return;
    }
    const bool shown = frame_.isShown();
    if (shown && panel_ == nullptr) {
        frameWidget_ = view_.widgetOf(frame_);
        if (frameWidget_ == nullptr) {
            return;
        }
        panel_ = new PaleoPanel(app_.platform(), view_.look(), frameWidget_);
        connect(&view_, &ui::View::rescaled, panel_, [this] {
            panel_->rescale();
            place();
        });
        // Listed among the frame's children for assistive technologies, though no control stands for it.
        panel_->setProperty("variorbeView", true);
        frameWidget_->installEventFilter(this);
        place();
        panel_->show();
    }
    if (shown && !wasShown_ && panel_ != nullptr && panel_->chart() != nullptr) {
        // The arrows move the time cursor as soon as the panel is chosen; once more after the event,
        // for a menu bar that took the focus back when its access key (Alt+7) chose the panel.
        panel_->chart()->setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(0, panel_->chart(), [chart = panel_->chart()] {
            if (chart->isVisible()) {
                chart->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    wasShown_ = shown;
}

bool PaleoHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frameWidget_ && event->type() == QEvent::Resize) {
        place();
    }
    return false;
}

void PaleoHost::place() {
    const ui::Scale& scale = view_.scale();
    const int caption = QFontMetrics(scale.font(frame_.font())).height() + scale.scaled(kBelowCaption);
    const int border = scale.scaled(kBorder);
    const QRect inside = frameWidget_->rect().adjusted(border, caption, -border, -border);
    panel_->setGeometry(inside);
}

} // namespace variorbe::paleo
