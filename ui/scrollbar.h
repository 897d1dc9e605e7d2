// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"

#include <QScrollBar>

#include <functional>

namespace variorbe::ui {

// A scroll bar whose Min may be larger than its Max. Qt needs min <= max and
// moves an inverted thumb the wrong way, so the Qt value is the distance from
// the Min end: |value - Min|, in 0..|Max - Min|.
class ScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    // Its focus frame is drawn at `scale`.
    ScrollBar(Qt::Orientation orientation, const Scale& scale, QWidget* parent);

    void setBounds(int min, int max, int smallChange, int largeChange);
    void setModelValue(int value);
    int modelValue() const;
    int modelMin() const { return min_; }
    int modelMax() const { return max_; }
    // How assistive technologies read the value, when the number alone says too little.
    void setValueText(std::function<QString()> text) { valueText_ = std::move(text); }
    QString valueText() const { return valueText_ ? valueText_() : QString::number(modelValue()); }

    // Width of the frame a focused bar shows along its edges.
    int focusFrameWidth() const;

  signals:
    // Once per change of value made by the user: arrows, track, keys, thumb released.
    void changedByUser(int modelValue);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The style draws no focus mark on scroll bars: a frame in the highlight colour shows it.
    void paintEvent(QPaintEvent* event) override;

  private:
    const Scale& scale_;
    int min_ = 0;
    int max_ = 0;
    bool syncing_ = false;
    std::function<QString()> valueText_;
};

} // namespace variorbe::ui
