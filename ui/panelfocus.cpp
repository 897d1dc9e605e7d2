// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelfocus.h"

#include "../form/layout.h"
#include "panelimage.h"
#include "panelreader.h"
#include "stacking.h"
#include "view.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace variorbe::ui {

namespace {

bool isTopicPanel(const Control& c) {
    const auto panels = layout::topicPanels();
    return std::find(panels.begin(), panels.end(), c.name()) != panels.end();
}

bool lies(const Control& c, const Control& container) {
    for (const Control* p = &c; p != nullptr; p = p->container()) {
        if (p == &container) {
            return true;
        }
    }
    return false;
}

// A change the pupil sees in a topic panel, or the about box shown or hidden. The timers of
// the panels change nothing on screen.
bool showsSomethingElse(const Control& c, const Control& aboutBox) {
    if (c.kind() == Kind::Timer) {
        return false;
    }
    for (const Control* p = &c; p != nullptr; p = p->container()) {
        if (p == &aboutBox || isTopicPanel(*p)) {
            return true;
        }
    }
    return false;
}

} // namespace

PanelFocus::PanelFocus(App& app, View& view, QWidget* surface)
    : app_(app), view_(view), surface_(surface), aboutBox_(app[QString::fromLatin1(layout::kAboutBox)]) {
    aboutShown_ = aboutBox_.isShown();
    keepReaders();
    app_.addObserver(this);
    // Escape on a title without items (the menu bar walked with the arrows) closes no menu: the menu
    // bar gives the focus back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (chosen_ && old != nullptr && old == menuBar()) {
            placeWhenMenusClosed();
        }
    });
}

PanelFocus::~PanelFocus() {
    app_.removeObserver(this);
}

void PanelFocus::sync(const std::vector<Control*>& changed) {
    const bool panelsChanged = std::any_of(changed.begin(), changed.end(), [this](const Control* c) {
        return showsSomethingElse(*c, aboutBox_);
    });
    if (panelsChanged) {
        keepReaders();
    }
    if (choosing_ && panelsChanged) {
        chosen_ = true;
    }
    if (std::any_of(changed.begin(), changed.end(),
                    [](const Control* c) { return c->kind() == Kind::Frame; })) {
        emit framesChanged();
    }
    const bool aboutShown = aboutBox_.isShown();
    // Closed with its button: the pupil goes on in the panel behind it.
    if (aboutShown_ && !aboutShown && !choosing_ && shownPanel() != nullptr) {
        place();
    }
    aboutShown_ = aboutShown;
}

void PanelFocus::raiseFromMenu(const QString& menu) {
    choosing_ = true;
    app_.raise(menu, Event::Click);
    choosing_ = false;
    if (chosen_) {
        placeWhenMenusClosed();
    }
}

void PanelFocus::menuClosed() {
    if (chosen_) {
        placeWhenMenusClosed();
    }
}

// A title's Click runs while its menu opens, and the menu bar gives the focus back where it was
// when the menu closes: the focus moves after that, once no menu is left open.
void PanelFocus::placeWhenMenusClosed() {
    QTimer::singleShot(0, this, [this] {
        // The menu bar walked with the arrows keeps the focus until the user leaves it.
        const QWidget* bar = menuBar();
        if (!chosen_ || QApplication::activePopupWidget() != nullptr || (bar != nullptr && bar->hasFocus())) {
            return;
        }
        chosen_ = false;
        place();
    });
}

void PanelFocus::place() {
    QWidget* to = target();
    if (to != nullptr && !to->hasFocus()) {
        to->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* PanelFocus::target() const {
    if (aboutBoxOnScreen()) {
        if (QWidget* button = firstFocusable(aboutBox_)) {
            return button;
        }
    }
    const Control* panel = shownPanel();
    if (panel == nullptr) {
        return nullptr;
    }
    if (QWidget* first = firstFocusable(*panel)) {
        return first;
    }
    const auto it = readers_.find(panel);
    return it == readers_.end() ? nullptr : it->second;
}

PanelReader* PanelFocus::readerOf(const QString& panel) const {
    const auto it = readers_.find(app_.form().find(panel));
    return it == readers_.end() ? nullptr : it->second;
}

QWidget* PanelFocus::menuBar() const {
    auto* window = qobject_cast<QMainWindow*>(surface_->window());
    return window != nullptr ? window->menuBar() : nullptr;
}

const Control* PanelFocus::shownPanel() const {
    return ui::shownPanel(app_.form());
}

bool PanelFocus::aboutBoxOnScreen() const {
    const QWidget* box = view_.widgetOf(aboutBox_);
    return aboutBox_.isShown() && box != nullptr && !isCovered(box, surface_);
}

bool PanelFocus::takesTab(const QWidget* w) const {
    return w->isVisibleTo(surface_->window()) && w->isEnabled() && w->focusProxy() == nullptr &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

QWidget* PanelFocus::firstFocusable(const Control& container) const {
    std::vector<const Control*> order;
    for (const auto& c : app_.form().controls()) {
        if (c->tabIndex() >= 0 && c->isShown() && lies(*c, container)) {
            order.push_back(c.get());
        }
    }
    std::ranges::sort(order, {}, &Control::tabIndex);
    for (const Control* c : order) {
        QWidget* w = view_.widgetOf(*c);
        if (w != nullptr && takesTab(w)) {
            return w;
        }
    }
    // A panel drawn by Qt: its own first widget in the order of Tab.
    QWidget* inside = view_.widgetOf(container);
    if (inside == nullptr) {
        return nullptr;
    }
    for (QWidget* w = inside->nextInFocusChain(); w != inside; w = w->nextInFocusChain()) {
        if (inside->isAncestorOf(w) && qobject_cast<PanelReader*>(w) == nullptr && takesTab(w)) {
            return w;
        }
    }
    return nullptr;
}

// Each topic panel once built has its reader; the shown panel's reads its texts again and
// takes the focus from Tab only while the panel has nothing else that does.
void PanelFocus::keepReaders() {
    for (const char* name : layout::topicPanels()) {
        const Control& panel = app_[QString::fromLatin1(name)];
        QWidget* panelWidget = view_.widgetOf(panel);
        if (panelWidget == nullptr) {
            continue;
        }
        PanelReader*& reader = readers_[&panel];
        if (reader == nullptr) {
            reader = new PanelReader(panel, panelWidget);
        }
        const bool shown = panel.isShown();
        if (shown) {
            reader->refresh();
        }
        reader->setFocusPolicy(shown && firstFocusable(panel) == nullptr ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool PanelFocus::skippingCovered(const std::function<bool()>& move) {
    // For the length of one move, the controls hidden in part take no focus from Tab.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> held;
    for (QWidget* w : surface_->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->isHidden() && isCovered(w, surface_)) {
            held.emplace_back(w, w->focusPolicy());
            w->setFocusPolicy(Qt::NoFocus);
        }
    }
    const bool moved = move();
    for (const auto& [w, policy] : held) {
        w->setFocusPolicy(policy);
    }
    return moved;
}

} // namespace variorbe::ui
