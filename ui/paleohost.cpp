// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleohost.h"

#include "paleochart.h"
#include "paleopanel.h"
#include "view.h"

#include "../form/layout.h"

#include <QEvent>

#include <algorithm>

namespace variorbe::ui {

namespace {
// Room for the frame's caption above the panel and its border around it.
constexpr int kCaptionHeight = 18;
constexpr int kBorder = 6;
} // namespace

PaleoHost::PaleoHost(App& app, const View& view)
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
        panel_ = new PaleoPanel(app_.platform(), frameWidget_);
        // Listed among the frame's children for assistive technologies, though no control stands for it.
        panel_->setProperty("variorbeView", true);
        frameWidget_->installEventFilter(this);
        place();
        panel_->show();
    }
    if (shown && !wasShown_ && panel_ != nullptr && panel_->chart() != nullptr) {
        // The arrows move the time cursor as soon as the panel is chosen.
        panel_->chart()->setFocus(Qt::OtherFocusReason);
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
    const QRect inside = frameWidget_->rect().adjusted(kBorder, kCaptionHeight, -kBorder, -kBorder);
    panel_->setGeometry(inside);
}

} // namespace variorbe::ui
