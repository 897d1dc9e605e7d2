// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleochartaccessible.h"

#include "paleochart.h"
#include "science/frenchtext.h"

#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace variorbe::paleo {

namespace {

// One strip of the chart: painted, so read through its title and scale.
class StripAccessible : public QAccessibleInterface {
  public:
    StripAccessible(PaleoChart* chart, int index) : chart_(chart), index_(index) {}

    bool isValid() const override { return chart_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return chart_ != nullptr ? chart_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return chart_ != nullptr ? QAccessible::queryAccessibleInterface(chart_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || chart_ == nullptr) {
            return {};
        }
        return chart_->stripTexts().value(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // A strip the teacher has taken away has no place any more.
        if (chart_ == nullptr || std::size_t(index_) >= chart_->strips().size()) {
            return {};
        }
        const QRect r = chart_->strips()[std::size_t(index_)];
        return QRect(chart_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = chart_ == nullptr || !chart_->isVisible();
        return s;
    }
    int index() const { return index_; }

  private:
    QPointer<PaleoChart> chart_;
    int index_;
};

QAccessibleInterface* chartFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(PaleoChart::staticMetaObject.className())) {
        return new PaleoChartAccessible(static_cast<PaleoChart*>(object));
    }
    return nullptr;
}

} // namespace

void installChartAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

PaleoChartAccessible::PaleoChartAccessible(PaleoChart* chart)
    : QAccessibleWidget(chart, QAccessible::Slider) {}

PaleoChartAccessible::~PaleoChartAccessible() {
    for (QAccessible::Id id : strips_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

PaleoChart* PaleoChartAccessible::chart() const {
    return static_cast<PaleoChart*>(widget());
}

void* PaleoChartAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QString PaleoChartAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Value:
        return science::ageText(chart()->cursorAge());
    case QAccessible::Description:
        return chart()->spoken();
    case QAccessible::Help:
        return chart()->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

int PaleoChartAccessible::childCount() const {
    return int(chart()->stripQuantities().size());
}

QAccessibleInterface* PaleoChartAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    if (strips_.size() <= std::size_t(index)) {
        strips_.resize(std::size_t(index) + 1, 0);
    }
    QAccessible::Id& id = strips_[std::size_t(index)];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(new StripAccessible(chart(), index));
    }
    return QAccessible::accessibleInterface(id);
}

int PaleoChartAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* strip = dynamic_cast<const StripAccessible*>(child);
    return strip != nullptr && strip->parent() == this ? strip->index() : -1;
}

QAccessibleInterface* PaleoChartAccessible::childAt(int x, int y) const {
    const QPoint p = chart()->mapFromGlobal(QPoint(x, y));
    const std::vector<QRect> strips = chart()->strips();
    for (std::size_t i = 0; i < strips.size(); ++i) {
        if (strips[i].contains(p)) {
            return child(int(i));
        }
    }
    return nullptr;
}

QVariant PaleoChartAccessible::currentValue() const {
    return chart()->cursorAge();
}

void PaleoChartAccessible::setCurrentValue(const QVariant& value) {
    // Checked as the keys are: a date of the axis, on its grid of 1000 years; what is no number is ignored.
    bool ok = false;
    const double age = value.toDouble(&ok);
    if (!ok || !std::isfinite(age)) {
        return;
    }
    using science::Timeline;
    const double onAxis = std::clamp(age, double(Timeline::kNewest), double(Timeline::kOldest));
    chart()->setCursorAge(int(std::lround(onAxis / Timeline::kStep)) * Timeline::kStep);
}

QVariant PaleoChartAccessible::maximumValue() const {
    return science::Timeline::kOldest;
}

QVariant PaleoChartAccessible::minimumValue() const {
    return science::Timeline::kNewest;
}

QVariant PaleoChartAccessible::minimumStepSize() const {
    return science::Timeline::kStep;
}

} // namespace variorbe::paleo
