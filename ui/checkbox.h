// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"

#include <QCheckBox>

namespace variorbe::ui {

// A check box whose caption wraps within its box, beside the indicator,
// centred vertically like the other captions of the window.
class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    CheckBox(const Scale& scale, QWidget* parent) : QCheckBox(parent), scale_(scale) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    const Scale& scale_;
};

} // namespace variorbe::ui
