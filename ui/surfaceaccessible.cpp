// SPDX-License-Identifier: GPL-3.0-or-later
#include "surfaceaccessible.h"

#include "accessibility.h"
#include "containerwidget.h"
#include "geometry.h"
#include "paintedaccessible.h"

#include <algorithm>

namespace variorbe::ui {

namespace {

// Entries whose tops lie this close are read as one line, left to right.
constexpr int kRowTolerance = 8;

} // namespace

SurfaceAccessible::SurfaceAccessible(ContainerWidget* surface)
    : QAccessibleWidget(surface, surface->control().kind() == Kind::Frame ? QAccessible::Grouping
                                                                          : QAccessible::Client) {}

SurfaceAccessible::~SurfaceAccessible() {
    // The painted interfaces were registered in Qt's cache by paintedInterface(), so they are
    // released by id; a plain delete would leave the cache with dangling entries.
    for (const auto& [control, id] : painted_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

const Control& SurfaceAccessible::container() const {
    return static_cast<ContainerWidget*>(widget())->control();
}

QString SurfaceAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        const QString caption = shownCaption(container().caption());
        // Frames drawn without a caption are named in the layout after what they hold.
        return caption.isEmpty() ? container().accessibleName() : caption;
    }
    return QAccessibleWidget::text(t);
}

// Built anew on each call, so it follows what is shown at that moment. An index from child() or
// indexOfChild() therefore holds only until a control is shown, hidden or moved.
std::vector<SurfaceAccessible::Entry> SurfaceAccessible::entries() const {
    const QRect area = widget()->rect();
    std::vector<Entry> found;
    for (const Control* c : container().children()) {
        if (isWindowed(c->kind())) {
            // The widget carries the control's name as its object name. Only direct children are
            // searched: what lies in a nested frame belongs to that frame's own interface.
            QWidget* w = widget()->findChild<QWidget*>(c->name(), Qt::FindDirectChildrenOnly);
            if (w != nullptr && !w->isHidden()) {
                found.push_back({w->geometry(), nullptr, w});
            }
            continue;
        }
        if (!c->visible()) {
            continue;
        }
        const bool readable = (c->kind() == Kind::Label && !shownCaption(c->caption()).isEmpty()) ||
                              (c->kind() == Kind::Image && !c->picture().isNull());
        const QRect r = static_cast<const ContainerWidget*>(widget())->scale().boxRect(*c);
        // Painted items wholly outside the surface are left out, even when their control is marked
        // visible.
        if (readable && r.intersects(area)) {
            found.push_back({r, c, nullptr});
        }
    }
    // Views that stand for no control of the layout (the curves over the science module).
    for (QWidget* w : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->property("variorbeView").toBool() && !w->isHidden()) {
            found.push_back({w->geometry(), nullptr, w});
        }
    }
    // Reading order: lines from the top, each from the left.
    std::stable_sort(found.begin(), found.end(),
                     [](const Entry& a, const Entry& b) { return a.rect.top() < b.rect.top(); });
    // The tolerance counts from the first entry of a line, not from the one before. With tops 10,
    // 14, 17 and 18, the first three form a line (below 10 + 8) and 18 starts the next. The first
    // entry never meets the end condition itself, so each pass advances.
    for (auto line = found.begin(); line != found.end();) {
        const int top = line->rect.top();
        auto end = std::find_if(line, found.end(),
                                [top](const Entry& e) { return e.rect.top() >= top + kRowTolerance; });
        std::stable_sort(line, end,
                         [](const Entry& a, const Entry& b) { return a.rect.left() < b.rect.left(); });
        line = end;
    }
    return found;
}

// One interface is kept per control, so repeated queries give the same object, as a client
// comparing children expects.
QAccessibleInterface* SurfaceAccessible::paintedInterface(const Control& c) const {
    const auto it = painted_.find(&c);
    if (it != painted_.end()) {
        return QAccessible::accessibleInterface(it->second);
    }
    auto* iface = new PaintedAccessible(static_cast<ContainerWidget*>(widget()), c);
    painted_[&c] = QAccessible::registerAccessibleInterface(iface);
    return iface;
}

QAccessibleInterface* SurfaceAccessible::interfaceOf(const Entry& e) const {
    return e.widget != nullptr ? QAccessible::queryAccessibleInterface(e.widget)
                               : paintedInterface(*e.painted);
}

int SurfaceAccessible::childCount() const {
    return int(entries().size());
}

QAccessibleInterface* SurfaceAccessible::child(int index) const {
    const std::vector<Entry> all = entries();
    if (index < 0 || index >= int(all.size())) {
        return nullptr;
    }
    return interfaceOf(all[std::size_t(index)]);
}

int SurfaceAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) {
        return -1;
    }
    // Painted items are matched by their control, widgets by their QObject. A painted item of
    // another surface matches no entry and gives -1.
    const auto* painted = dynamic_cast<const PaintedAccessible*>(child);
    const std::vector<Entry> all = entries();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool same = painted != nullptr ? all[i].painted == &painted->control()
                                             : all[i].widget != nullptr && all[i].widget == child->object();
        if (same) {
            return int(i);
        }
    }
    return -1;
}

QAccessibleInterface* SurfaceAccessible::childAt(int x, int y) const {
    const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
    const std::vector<Entry> all = entries();
    // Widgets lie above the painting; among painted texts the first listed is in front.
    for (const Entry& e : all) {
        if (e.widget != nullptr && e.rect.contains(p)) {
            return interfaceOf(e);
        }
    }
    // The entries are in reading order, which says nothing about depth, so the container's own
    // list, front first, decides between overlapping painted items.
    for (const Control* c : container().children()) {
        for (const Entry& e : all) {
            if (e.painted == c && e.rect.contains(p)) {
                return interfaceOf(e);
            }
        }
    }
    return nullptr;
}

} // namespace variorbe::ui
