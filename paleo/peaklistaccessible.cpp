// SPDX-License-Identifier: GPL-3.0-or-later
#include "peaklistaccessible.h"

#include "periodogramdialog.h"
#include "ui/accessibility.h"
#include "ui/leafaccessible.h"

#include <QPointer>
#include <QWindow>

namespace variorbe::paleo {

namespace {

// One peak, read as its period and its height; made once per place in the list, read afresh.
class PeakAccessible : public ui::LeafAccessible {
  public:
    // The index is a place in the list, not a fixed peak: after a new analysis the same object
    // reads whatever peak now stands there.
    PeakAccessible(PeriodogramView* view, int index) : view_(view), index_(index) {}

    // Qt's registry holds this object by id, so it can outlast the view; the QPointer then turns
    // null, and each method that uses the view tests it first.
    bool isValid() const override { return view_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        // The view's own window() is the years it analysed.
        return view_ != nullptr ? view_->QWidget::window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        // `value()` gives an empty string when the list has become shorter than this place.
        return t == QAccessible::Name && view_ != nullptr ? view_->peakTexts().value(index_) : QString();
    }
    QRect rect() const override {
        if (view_ == nullptr) {
            return {};
        }
        const QRect r = view_->peakRect(index_);
        return QRect(view_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = true;
        // An item stays registered when the list shrinks: with 3 peaks left, the one at index 4
        // reports itself invisible instead of vanishing.
        s.invisible = view_ == nullptr || !view_->isVisible() || index_ >= int(view_->peakTexts().size());
        s.focused = view_ != nullptr && view_->hasFocus() && view_->currentPeak() == index_;
        return s;
    }

  private:
    QPointer<PeriodogramView> view_;
    int index_;
};

} // namespace

// Call it once the view's current peak has changed, since the peak is read back through
// `focusChild()`. Without keyboard focus on the view nothing is announced.
void announceCurrentPeak(PeriodogramView* view) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface* peak = iface != nullptr ? iface->focusChild() : nullptr;
    if (peak != nullptr) {
        // Built from the interface, because a peak has no QObject to name as the event's source.
        QAccessibleEvent focused(peak, QAccessible::Focus);
        ui::announce(focused);
    }
}

PeakListAccessible::PeakListAccessible(PeriodogramView* view) : QAccessibleWidget(view, QAccessible::List) {}

PeakListAccessible::~PeakListAccessible() {
    // Registered interfaces belong to Qt's registry, so they are deleted by id. 0 marks a place
    // never asked for.
    for (QAccessible::Id id : items_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

PeriodogramView* PeakListAccessible::view() const {
    return static_cast<PeriodogramView*>(widget());
}

int PeakListAccessible::childCount() const {
    return int(view()->peakTexts().size());
}

QAccessibleInterface* PeakListAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // Grows on demand and never shrinks: asking first for index 3 gives four slots, the first
    // three still 0.
    if (items_.size() <= std::size_t(index)) {
        items_.resize(std::size_t(index) + 1, 0);
    }
    QAccessible::Id& id = items_[std::size_t(index)];
    // Registered once and then reused, so a screen reader gets the same object for the same place
    // at each call.
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(new PeakAccessible(view(), index));
    }
    return QAccessible::accessibleInterface(id);
}

int PeakListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Compares identities among the items already made; it creates none, so a place never
        // asked for cannot match.
        if (items_[i] != 0 && QAccessible::accessibleInterface(items_[i]) == child) {
            return int(i);
        }
    }
    return -1;
}

QAccessibleInterface* PeakListAccessible::childAt(int x, int y) const {
    // Qt passes screen coordinates, while `peakRect()` is in the view's own.
    const QPoint p = view()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i) {
        if (view()->peakRect(i).contains(p)) {
            return child(i);
        }
    }
    return nullptr;
}

QAccessibleInterface* PeakListAccessible::focusChild() const {
    // `child()` checks the range, so a current peak outside the list gives null too.
    return view()->hasFocus() ? child(view()->currentPeak()) : nullptr;
}

} // namespace variorbe::paleo
