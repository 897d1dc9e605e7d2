// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintedaccessible.h"

#include "accessibility.h"
#include "containerwidget.h"
#include "geometry.h"

#include <QWindow>

namespace variorbe::ui {

// The surface is held through a QPointer, which turns null when the widget is destroyed, so the
// methods here test it before use. The control is kept by plain reference and has to outlive this
// object.
PaintedAccessible::PaintedAccessible(ContainerWidget* surface, const Control& c)
    : surface_(surface), control_(c) {}

bool PaintedAccessible::isValid() const {
    return surface_ != nullptr;
}

QWindow* PaintedAccessible::window() const {
    // Also null while the surface's top-level widget has no native window yet.
    return surface_ != nullptr ? surface_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* PaintedAccessible::parent() const {
    return surface_ != nullptr ? QAccessible::queryAccessibleInterface(surface_.data()) : nullptr;
}

QString PaintedAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        if (control_.kind() == Kind::Label) {
            return shownCaption(control_.caption());
        }
        // What the picture box shows, as the layout describes it.
        return control_.accessibleName().isEmpty() ? QStringLiteral("Image") : control_.accessibleName();
    }
    if (t == QAccessible::Description && control_.kind() == Kind::Image) {
        // A picture file may describe itself (a JPEG comment reads as its "Description").
        return control_.picture().text(QStringLiteral("Description"));
    }
    return {};
}

QRect PaintedAccessible::rect() const {
    if (surface_ == nullptr) {
        return {};
    }
    // The box is in the surface's own coordinates, while accessibility clients work in screen
    // coordinates: the corner is mapped and the size kept.
    const QRect r = surface_->scale().boxRect(control_);
    return QRect(surface_->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role PaintedAccessible::role() const {
    return control_.kind() == Kind::Label ? QAccessible::StaticText : QAccessible::Graphic;
}

QAccessible::State PaintedAccessible::state() const {
    QAccessible::State s;
    s.readOnly = true;
    // Once the surface is gone the first test settles the answer, and the control is not read.
    s.invisible = surface_ == nullptr || !control_.isShown();
    return s;
}

} // namespace variorbe::ui
