// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkbox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace variorbe::ui {

// Draws the style's indicator and then the caption by hand, wrapped in the width left beside it,
// with a focus frame around the text alone. Hit testing covers the whole widget, so a click on any
// line of the caption toggles the box.
void CheckBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    QStyleOptionButton indicator = opt;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

    // The gap follows the zoom; with the indicator's right edge at 12 and a gap of 5, the text
    // starts at 17.
    const QRect textArea = rect().adjusted(indicator.rect.right() + scale_.scaled(5), 0, 0, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textArea, flags, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Clipped to the widget, since a caption too long for its box has bounds that reach
        // outside it.
        focus.rect = fontMetrics().boundingRect(textArea, flags, text()).adjusted(-1, 0, 1, 0) & rect();
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool CheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace variorbe::ui
