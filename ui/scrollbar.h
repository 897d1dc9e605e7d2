// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"

#include <QScrollBar>

#include <algorithm>
#include <functional>
#include <optional>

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
    // The value in the unit of what the bar stands for, as a person says it: the model value
    // divided by the steps in one unit (23,4 for a bar counting tenths of a degree at 234).
    void setValuePerUnit(int steps) { valuePerUnit_ = std::max(1, steps); }
    double spokenValue() const { return double(modelValue()) / valuePerUnit_; }
    int valuePerUnit() const { return valuePerUnit_; }
    // Moves the thumb to the model value `value` as a key would: the change is told first, then Qt
    // raises the value change, so that what the results read is up to date when it is heard.
    void moveTo(int value);
    int modelMin() const { return min_; }
    int modelMax() const { return max_; }
    int modelValueAt(int qtValue) const { return max_ >= min_ ? min_ + qtValue : min_ - qtValue; }
    // How assistive technologies read the value, when the number alone says too little.
    void setValueText(std::function<QString()> text) { valueText_ = std::move(text); }
    QString valueText() const { return valueText_ ? valueText_() : QString::number(modelValue()); }

    // Width of the frame a focused bar shows along its edges.
    int focusFrameWidth() const;

  signals:
    // Once per change of value made by the user: arrows, track, keys, thumb released. Sent before
    // Qt raises the value change for assistive technologies, so that the texts the change gives
    // (the bar's description, its value text) are read with the new value.
    void changedByUser(int modelValue);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Right after Qt raised the value change for assistive technologies: echoed to the listener.
    void sliderChange(SliderChange change) override;
    // The style draws no focus mark on scroll bars: a frame in the highlight colour shows it.
    void paintEvent(QPaintEvent* event) override;

  private:
    const Scale& scale_;
    int min_ = 0;
    int max_ = 0;
    bool syncing_ = false;
    std::optional<int> told_; // the Qt value a change was told for ahead of Qt's own setValue
    int valuePerUnit_ = 1;
    std::function<QString()> valueText_;
};

} // namespace variorbe::ui
