// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace variorbe::ui {

// The dotted rectangle that follows the pointer while a frame is dragged.
class DragOutline : public QWidget {
    Q_OBJECT
  public:
    explicit DragOutline(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace variorbe::ui
