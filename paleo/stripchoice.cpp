// SPDX-License-Identifier: GPL-3.0-or-later
#include "stripchoice.h"

#include "curves.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace variorbe::paleo {

using science::Quantity;

// Offers the curves as checkable menu actions and reports each change of choice through one
// signal. The actions themselves hold the state: there is one per Quantity, stored at the index of
// its enum value, and the queries read the ticks back from them. A curve counts as shown only when
// its action is both ticked and enabled. Ticks from the menu and from setShown take the same path
// through toggled, which keeps the last curve.
std::vector<Quantity> StripChoice::defaultStrips() {
    return {Quantity::Eccentricity, Quantity::Obliquity,   Quantity::Precession,
            Quantity::Insolation,   Quantity::Temperature, Quantity::Co2};
}

StripChoice::StripChoice(QWidget* parent) : QPushButton(QStringLiteral("Courbes affichées…"), parent) {
    setAccessibleName(QStringLiteral("Courbes affichées"));
    setAccessibleDescription(QStringLiteral("Choisir les courbes du panneau, au moins une"));
    menu_ = new QMenu(this);
    const std::vector<Quantity> initial = defaultStrips();
    for (int i = 0; i < science::kQuantityCount; ++i) {
        auto* a = menu_->addAction(rowText(curve(Quantity(i)).menuName));
        a->setCheckable(true);
        // Ticked before the connection below, so filling the menu emits no changed().
        a->setChecked(std::find(initial.begin(), initial.end(), Quantity(i)) != initial.end());
        connect(a, &QAction::toggled, this, [this, i](bool on) { toggled(Quantity(i), on); });
        actions_.push_back(a);
    }
    setMenu(menu_);
}

// Walks the enum in order, so the result does not depend on the order of ticking.
std::vector<Quantity> StripChoice::shown() const {
    std::vector<Quantity> out;
    for (int i = 0; i < science::kQuantityCount; ++i) {
        if (actions_[std::size_t(i)]->isChecked() && actions_[std::size_t(i)]->isEnabled()) {
            out.push_back(Quantity(i));
        }
    }
    return out;
}

bool StripChoice::isShown(Quantity q) const {
    const QAction* a = actions_[std::size_t(q)];
    return a->isChecked() && a->isEnabled();
}

// Emits changed() only if the tick really flips, as QAction::toggled does.
void StripChoice::setShown(Quantity q, bool shown) {
    actions_[std::size_t(q)]->setChecked(shown);
}

void StripChoice::setAvailable(Quantity q, bool available) {
    QAction* a = actions_[std::size_t(q)];
    a->setEnabled(available);
    if (!available) {
        a->setText(a->text() + QStringLiteral(" (fichier illisible)"));
    }
}

void StripChoice::toggled(Quantity q, bool on) {
    // The action is already unticked when this runs, so an empty list means it was the last one.
    // Ticking it again re-enters this method with `on` true, and that call emits changed().
    if (!on && shown().empty()) {
        // The last curve stays: a panel without curves would show nothing to read.
        actions_[std::size_t(q)]->setChecked(true);
        return;
    }
    emit changed();
}

} // namespace variorbe::paleo
