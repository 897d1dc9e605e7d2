// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleochartaccessible.h"

#include "comparisontable.h"
#include "comparisontableaccessible.h"
#include "paleochart.h"
#include "peaklistaccessible.h"
#include "periodogramdialog.h"
#include "science/frenchtext.h"
#include "ui/accessibility.h"
#include "ui/leafaccessible.h"

#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace variorbe::paleo {

namespace {

// A painted part of the chart, without children of its own: a strip or a cursor.
class ChartPartAccessible : public ui::LeafAccessible {
  public:
    explicit ChartPartAccessible(PaleoChart* chart) : chart_(chart) {}

    // The QPointer turns null when the chart is destroyed, so a part that an assistive technology
    // still holds becomes invalid, and its null tests keep it off the dead widget.
    bool isValid() const override { return chart_ != nullptr; }
    // A part has no QObject of its own, so events about it are built from its interface, as
    // announceCursorMoved does.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        // The native window belongs to the chart's top-level widget, and its handle is null until
        // that window has been created.
        return chart_ != nullptr ? chart_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return chart_ != nullptr ? QAccessible::queryAccessibleInterface(chart_.data()) : nullptr;
    }

  protected:
    QPointer<PaleoChart> chart_;
};

// One strip of the chart: painted, so read through its title and scale.
class StripAccessible : public ChartPartAccessible {
  public:
    StripAccessible(PaleoChart* chart, int index) : ChartPartAccessible(chart), index_(index) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || chart_ == nullptr) {
            return {};
        }
        // value() gives an empty string past the end of the list, so a strip that is no longer
        // shown is read as nothing.
        return chart_->stripTexts().value(index_);
    }
    QRect rect() const override {
        // A strip the teacher has taken away has no place any more.
        if (chart_ == nullptr || std::size_t(index_) >= chart_->strips().size()) {
            return {};
        }
        const QRect r = chart_->strips()[std::size_t(index_)];
        // The boxes are in the chart's coordinates while accessibility works in those of the
        // screen: the corner is mapped and the size kept.
        return QRect(chart_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = chart_ == nullptr || !chart_->isVisible();
        return s;
    }

  private:
    int index_;
};

// One of the two cursors: a slider over the time axis, its value the date in years before today.
class CursorAccessible : public ChartPartAccessible, public QAccessibleValueInterface {
  public:
    CursorAccessible(PaleoChart* chart, bool b) : ChartPartAccessible(chart), b_(b) {}

    QString text(QAccessible::Text t) const override {
        if (chart_ == nullptr) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            return b_ ? QStringLiteral("Curseur B") : QStringLiteral("Curseur A");
        case QAccessible::Value:
            return science::ageText(age());
        case QAccessible::Description:
            return b_ ? chart_->summaryB() : chart_->summary();
        default:
            return {};
        }
    }
    QRect rect() const override {
        if (chart_ == nullptr || !placed()) {
            return {};
        }
        const QRect area = chart_->plotArea();
        const int x = int(std::lround(chart_->xOf(age())));
        // Five pixels centred on the cursor's line: at x = 100 the box covers columns 98 to 102.
        return QRect(chart_->mapToGlobal(QPoint(x - 2, area.top())), QSize(5, area.height()));
    }
    QAccessible::Role role() const override { return QAccessible::Slider; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.invisible = chart_ == nullptr || !chart_->isVisible() || !placed();
        // bMovedLast() equals b_ for one of the two cursors and not the other, so they cannot both
        // claim the focus.
        s.focused = chart_ != nullptr && chart_->hasFocus() && chart_->bMovedLast() == b_;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        // Qt finds the slider's value through this call. The cast matters: the value interface is
        // the second base class, whose address differs from that of the object's first base.
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    }

    QVariant currentValue() const override { return age(); }
    void setCurrentValue(const QVariant& value) override {
        // Checked as the keys are: a date of the axis, on its grid of 1000 years; what is no number is
        // ignored. B is placed by the first value it is given, as by Shift and an arrow.
        bool ok = false;
        const double asked = value.toDouble(&ok);
        if (chart_ == nullptr || !ok || !std::isfinite(asked)) {
            return;
        }
        using science::Timeline;
        // Clamped before rounding, which also keeps an enormous number within the range of an int.
        // The division below is a real one: 21 400 / 1000 rounds to 21 and gives 21 000, while 21
        // 600 gives 22 000.
        const double onAxis = std::clamp(asked, double(Timeline::kNewest), double(Timeline::kOldest));
        const int age = int(std::lround(onAxis / Timeline::kStep)) * Timeline::kStep;
        if (b_) {
            chart_->setCursorBAge(age);
        } else {
            chart_->setCursorAge(age);
        }
    }
    // Ages are counted backwards from today, so the greatest value is the oldest date, at the left
    // end of the axis.
    QVariant maximumValue() const override { return science::Timeline::kOldest; }
    QVariant minimumValue() const override { return science::Timeline::kNewest; }
    QVariant minimumStepSize() const override { return science::Timeline::kStep; }

  private:
    bool placed() const { return !b_ || chart_->cursorBAge().has_value(); }
    // B, not placed yet, would start where A stands.
    int age() const { return b_ ? chart_->cursorBAge().value_or(chart_->cursorAge()) : chart_->cursorAge(); }

    bool b_;
};

// Qt offers the names of the object's class and then of its base classes until a factory answers,
// so each cast holds for a subclass too. Null leaves the object to the other factories.
QAccessibleInterface* panelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(PaleoChart::staticMetaObject.className())) {
        return new PaleoChartAccessible(static_cast<PaleoChart*>(object));
    }
    if (className == QLatin1String(ComparisonTable::staticMetaObject.className())) {
        return new ComparisonTableAccessible(static_cast<ComparisonTable*>(object));
    }
    if (className == QLatin1String(PeriodogramView::staticMetaObject.className())) {
        return new PeakListAccessible(static_cast<PeriodogramView*>(object));
    }
    return nullptr;
}

} // namespace

void installPanelAccessibility() {
    // A local static is initialised once, so building several panels still installs a single
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(panelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceCursorMoved(PaleoChart* chart, bool b, bool focus) {
    // The cast gives null when there is no interface or when it is of another kind, and then
    // nothing is announced.
    auto* iface = dynamic_cast<PaleoChartAccessible*>(QAccessible::queryAccessibleInterface(chart));
    if (iface == nullptr) {
        return;
    }
    QAccessibleInterface* cursor = iface->cursor(b);
    // The description first: a screen reader's copy of it is brought up to date before the focus or
    // the value change asks for it.
    QAccessibleEvent described(cursor, QAccessible::DescriptionChanged);
    ui::announce(described);
    if (focus) {
        QAccessibleEvent focused(cursor, QAccessible::Focus);
        ui::announce(focused);
    }
    // The new value is sent as the sentence read at the date, not as the number that
    // currentValue() gives.
    QAccessibleValueChangeEvent moved(cursor, cursor->text(QAccessible::Description));
    ui::announce(moved);
}

PaleoChartAccessible::PaleoChartAccessible(PaleoChart* chart)
    : QAccessibleWidget(chart, QAccessible::Chart) {}

PaleoChartAccessible::~PaleoChartAccessible() {
    // The parts are registered with QAccessible, so they are deleted through their ids and not
    // directly. An id of 0 marks a place whose part was not asked for.
    for (QAccessible::Id id : children_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

PaleoChart* PaleoChartAccessible::chart() const {
    return static_cast<PaleoChart*>(widget());
}

QString PaleoChartAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Help) {
        return chart()->accessibleDescription();
    }
    return QAccessibleWidget::text(t);
}

int PaleoChartAccessible::childCount() const {
    // The count follows the strips shown now, while children_ may be longer after some were
    // hidden; callers must take the number of children from here.
    return kCursors + int(chart()->stripQuantities().size());
}

QAccessibleInterface* PaleoChartAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // The list grows and does not shrink. A strip's part knows a position and not a curve, so when
    // the choice changes the same part reads whatever curve now stands there. Index 4, for
    // example, is strip 2, the third from the top.
    if (children_.size() <= std::size_t(index)) {
        children_.resize(std::size_t(index) + 1, 0);
    }
    // A reference into the vector: the resize above has to come first, since it may move the
    // elements.
    QAccessible::Id& id = children_[std::size_t(index)];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(
            index < kCursors ? static_cast<QAccessibleInterface*>(new CursorAccessible(chart(), index == 1))
                             : new StripAccessible(chart(), index - kCursors));
    }
    return QAccessible::accessibleInterface(id);
}

int PaleoChartAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Compared with the parts already made, without making new ones: a part that was not
        // handed out cannot be the one looked for.
        if (children_[i] != 0 && QAccessible::accessibleInterface(children_[i]) == child) {
            return int(i);
        }
    }
    return -1;
}

QAccessibleInterface* PaleoChartAccessible::childAt(int x, int y) const {
    // The point comes in screen coordinates. Only the strips are searched, so a point on a
    // cursor's line gives the strip beneath it, and one between two strips gives null.
    const QPoint p = chart()->mapFromGlobal(QPoint(x, y));
    const std::vector<QRect> strips = chart()->strips();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        if (strips[i].contains(p)) {
            return child(kCursors + int(i));
        }
    }
    return nullptr;
}

QAccessibleInterface* PaleoChartAccessible::focusChild() const {
    return chart()->hasFocus() ? cursor(chart()->bMovedLast()) : nullptr;
}

} // namespace variorbe::paleo
