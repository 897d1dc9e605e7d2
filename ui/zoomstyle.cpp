// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoomstyle.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

namespace variorbe::ui {

ZoomStyle::ZoomStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

ZoomStyle& ZoomStyle::installed() {
    auto* style = qobject_cast<ZoomStyle*>(QApplication::style());
    if (style == nullptr) {
        // Goes by name, not by pointer: setStyle deletes the style it replaces, so the proxy needs
        // a base instance of its own.
        style = new ZoomStyle(QApplication::style()->name());
        QApplication::setStyle(style);
    }
    return *style;
}

// The nearest match decides: a dialog whose parent is the main window meets the QDialog test first
// and stays unzoomed. A null widget gives false.
bool ZoomStyle::zoomed(const QWidget* widget) {
    // Menus are windows of their own whose parent is the menu bar: follow parents, not windows.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const QMainWindow*>(w) != nullptr) {
            return true;
        }
        if (qobject_cast<const QDialog*>(w) != nullptr) {
            return false;
        }
    }
    return false;
}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    // Zero and negative metrics pass through unscaled. Otherwise 13 at a factor of 1.5 gives 19.5,
    // rounded to 20.
    if (factor_ == 1 || base <= 0 || !zoomed(widget)) {
        return base;
    }
    return qRound(base * factor_);
}

} // namespace variorbe::ui
