// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/timeline.h"

#include <QPushButton>

#include <vector>

class QAction;
class QMenu;

namespace variorbe::paleo {

// The teacher's choice of the curves shown on the 700 000-year panel: a button whose menu
// lists every curve with a check mark, from the keyboard (Space opens it, the arrows and
// Enter tick) as with the mouse. At least one curve stays shown.
class StripChoice : public QPushButton {
    Q_OBJECT
  public:
    explicit StripChoice(QWidget* parent);

    // In the order of the strips, from the top.
    std::vector<science::Quantity> shown() const;
    bool isShown(science::Quantity q) const;
    void setShown(science::Quantity q, bool shown);
    // The record of `q` could not be read: it cannot be chosen.
    void setAvailable(science::Quantity q, bool available);
    QAction* action(science::Quantity q) const { return actions_[std::size_t(q)]; }

    // Five of the program's first curves and the CO₂.
    static std::vector<science::Quantity> defaultStrips();

  signals:
    void changed();

  private:
    void toggled(science::Quantity q, bool on);

    QMenu* menu_ = nullptr;
    std::vector<QAction*> actions_;
};

} // namespace variorbe::paleo
