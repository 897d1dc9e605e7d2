// SPDX-License-Identifier: GPL-3.0-or-later
#include "bigpanel.h"

#include "../form/layout.h"
#include "geometry.h"
#include "panelimage.h"
#include "view.h"
#include "zoomer.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace variorbe::ui {

namespace {

// Around the stage and between the panel and the strip, at 100 %: the layout's own margin.
constexpr int kMargin = 8;

// Gives null both when the form has no such control and when it is hidden, so callers test one
// pointer for "no strip".
const Control* shownStrip(const Form& form) {
    const Control* strip = form.find(QString::fromLatin1(layout::kCommentaryStrip));
    return strip != nullptr && strip->visible() ? strip : nullptr;
}

} // namespace

// Counts in unscaled pixels, twips divided by kTwipsPerPixel. With a strip there are three margins
// in height: above the panel, between the two, and below the strip. A panel of 400 x 300 with a
// strip of 500 x 60 gives 516 x 384; without the strip, 416 x 316.
QSizeF stageSize(const Control& panel, const Control* strip) {
    const QSizeF p(panel.width() / kTwipsPerPixel, panel.height() / kTwipsPerPixel);
    if (strip == nullptr) {
        return p + QSizeF(2 * kMargin, 2 * kMargin);
    }
    const QSizeF s(strip->width() / kTwipsPerPixel, strip->height() / kTwipsPerPixel);
    return {std::max(p.width(), s.width()) + 2 * kMargin, p.height() + s.height() + 3 * kMargin};
}

StagePlaces stagePlaces(const Control& panel, const Control* strip, bool wide, const Scale& scale,
                        QSize room) {
    const int margin = scale.scaled(kMargin);
    QSize p = scale.boxRect(panel).size();
    if (wide) {
        // Only ever widens: in a room of 1000 with margins of 8, a panel of 600 becomes 984, while
        // one of 1100 keeps its width.
        p.setWidth(std::max(p.width(), room.width() - 2 * margin));
    }
    const QSize s = strip != nullptr ? scale.boxRect(*strip).size() : QSize();
    const int height = p.height() + (strip != nullptr ? margin + s.height() : 0);
    // Centred in height, but never nearer the top than the margin: contents of 500 start at 100 in
    // a room of 700, and at 8 rather than 5 in a room of 510.
    const int top = std::max(margin, (room.height() - height) / 2);
    StagePlaces places;
    places.panel = QRect(QPoint((room.width() - p.width()) / 2, top), p);
    if (strip != nullptr) {
        places.strip = QRect(QPoint((room.width() - s.width()) / 2, top + p.height() + margin), s);
    }
    // Measured between top left corners, after any widening, so a box over the panel keeps its
    // distance from the panel's left and top edges.
    places.shift = places.panel.topLeft() - scale.boxRect(panel).topLeft();
    return places;
}

BigPanel::BigPanel(App& app, View& view, Zoomer& zoomer) : app_(app), view_(view), zoomer_(zoomer) {
    // The destructor takes this registration back through the same reference, so the App has to
    // outlive this object.
    app_.addObserver(this);
    // A new factor, or a new size of the window at the same factor: the stage is laid out again.
    connect(&zoomer_, &Zoomer::changed, this, [this] {
        if (on_) {
            view_.setStage([this](const Control& frame) { return placeOf(frame); });
        }
    });
}

BigPanel::~BigPanel() {
    app_.removeObserver(this);
}

// Asking for the state already in force counts as success and leaves the saved scroll position and
// focus untouched.
bool BigPanel::setOn(bool on) {
    if (on == on_) {
        return true;
    }
    if (on && shownPanel(app_.form()) == nullptr) {
        return false;
    }
    QScrollArea* area = zoomer_.area();
    // Set before the stage calls below: a Zoomer::changed sent during them then sees the new
    // state, and switching off does not install the stage again.
    on_ = on;
    if (on) {
        scrolledBefore_ = {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
        focusedBefore_ = QApplication::focusWidget();
        fit();
    } else {
        view_.setStage({});
        zoomer_.setStage(std::nullopt);
        // A scroll bar clamps its value to its current range, so the positions go back only after
        // the stage has been lifted from the view and the zoomer.
        area->horizontalScrollBar()->setValue(scrolledBefore_.x());
        area->verticalScrollBar()->setValue(scrolledBefore_.y());
        if (focusedBefore_ != nullptr && focusedBefore_->isVisible()) {
            focusedBefore_->setFocus(Qt::OtherFocusReason);
        }
    }
    return true;
}

void BigPanel::sync(const std::vector<Control*>& changed) {
    if (!on_) {
        return;
    }
    // Another panel chosen, the strip shown or hidden: the stage takes another size.
    const Control* form = &app_.form().window();
    // Only controls lying directly on the form count; a change inside a frame does not alter the
    // size of the stage.
    if (std::ranges::any_of(changed, [form](const Control* c) { return c->container() == form; })) {
        fit();
    }
}

void BigPanel::fit() {
    const Control* panel = shownPanel(app_.form());
    // With no panel shown, the stage stays as it was last set.
    if (panel == nullptr) {
        return;
    }
    view_.setStage([this](const Control& frame) { return placeOf(frame); });
    zoomer_.setStage(stageSize(*panel, shownStrip(app_.form())));
}

std::optional<QRect> BigPanel::placeOf(const Control& frame) const {
    const Control* panel = shownPanel(app_.form());
    if (panel == nullptr) {
        return view_.scale().boxRect(frame);
    }
    const Control* strip = shownStrip(app_.form());
    const bool wide = panel->name() == QLatin1String(layout::kPaleoPanel);
    // Worked out afresh for each frame from the current scale, so no place is kept across a zoom.
    // maximumViewportSize() leaves scroll bars out of account, so their coming and going does not
    // move the stage.
    const StagePlaces places =
        stagePlaces(*panel, strip, wide, view_.scale(), zoomer_.area()->maximumViewportSize());
    if (&frame == panel) {
        return places.panel;
    }
    if (strip != nullptr && &frame == strip) {
        return places.strip;
    }
    // A box over the panel in the layout (the about box) stays over it; what lies beside the
    // panels (the memo), and the panels hidden behind the one shown, are set aside.
    const QRect box = view_.scale().boxRect(frame);
    const auto topics = layout::topicPanels();
    const bool topic = std::find(topics.begin(), topics.end(), frame.name()) != topics.end();
    // The overlap is tested between boxes of the ordinary layout, and the shift applied
    // afterwards; testing the moved box against the old panel would compare two different layouts.
    if (!topic && frame.visible() && box.intersects(view_.scale().boxRect(*panel))) {
        return box.translated(places.shift);
    }
    return std::nullopt;
}

} // namespace variorbe::ui
