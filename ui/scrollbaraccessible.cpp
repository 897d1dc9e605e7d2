// SPDX-License-Identifier: GPL-3.0-or-later
#include "scrollbaraccessible.h"

#include "scrollbar.h"

#include <algorithm>
#include <cmath>

namespace variorbe::ui {

ScrollBarAccessible::ScrollBarAccessible(ScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

ScrollBar* ScrollBarAccessible::bar() const {
    return static_cast<ScrollBar*>(widget());
}

void* ScrollBarAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QString ScrollBarAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return bar()->valueText();
    }
    // AT-SPI passes only the number of the value: the words are read in the description, the
    // value text itself until a change gives the bar results to tell. A bar read as its bare number
    // has none: a description derived from the value would go stale in a screen reader's copy.
    if (t == QAccessible::Description && bar()->accessibleDescription().isEmpty()) {
        const QString words = bar()->valueText();
        return words != QString::number(bar()->modelValue()) ? words : QString();
    }
    return QAccessibleWidget::text(t);
}

QVariant ScrollBarAccessible::currentValue() const {
    return bar()->spokenValue();
}

void ScrollBarAccessible::setCurrentValue(const QVariant& value) {
    // In the unit read out; what is no number is ignored. Acts as the user would: the bar's Change follows.
    bool ok = false;
    const double asked = value.toDouble(&ok);
    if (!ok || !std::isfinite(asked)) {
        return;
    }
    const int low = std::min(bar()->modelMin(), bar()->modelMax());
    const int high = std::max(bar()->modelMin(), bar()->modelMax());
    const double steps = std::clamp(asked * bar()->valuePerUnit(), double(low), double(high));
    bar()->moveTo(int(std::lround(steps)));
}

QVariant ScrollBarAccessible::maximumValue() const {
    return double(std::max(bar()->modelMin(), bar()->modelMax())) / bar()->valuePerUnit();
}

QVariant ScrollBarAccessible::minimumValue() const {
    return double(std::min(bar()->modelMin(), bar()->modelMax())) / bar()->valuePerUnit();
}

QVariant ScrollBarAccessible::minimumStepSize() const {
    return double(bar()->singleStep()) / bar()->valuePerUnit();
}

} // namespace variorbe::ui
