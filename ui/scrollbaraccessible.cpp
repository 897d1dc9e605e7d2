// SPDX-License-Identifier: GPL-3.0-or-later
#include "scrollbaraccessible.h"

#include "scrollbar.h"

#include <algorithm>
#include <cstdlib>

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
    return QAccessibleWidget::text(t);
}

QVariant ScrollBarAccessible::currentValue() const {
    return bar()->modelValue();
}

void ScrollBarAccessible::setCurrentValue(const QVariant& value) {
    // Acts as the user would: the bar's Change follows.
    const int v = std::clamp(value.toInt(), minimumValue().toInt(), maximumValue().toInt());
    bar()->setValue(std::abs(v - bar()->modelMin()));
}

QVariant ScrollBarAccessible::maximumValue() const {
    return std::max(bar()->modelMin(), bar()->modelMax());
}

QVariant ScrollBarAccessible::minimumValue() const {
    return std::min(bar()->modelMin(), bar()->modelMax());
}

QVariant ScrollBarAccessible::minimumStepSize() const {
    return bar()->singleStep();
}

} // namespace variorbe::ui
