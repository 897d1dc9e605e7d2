// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMainWindow;
class QWidget;

namespace variorbe::ui {

class Zoomer;

// The zoomed view follows the keyboard: the control that takes the focus, or keeps it through a
// change of zoom, is scrolled into sight, and Ctrl with an arrow moves the view by a tenth of
// what it shows. A text field keeps Ctrl+Left and Ctrl+Right for its caret (word by word).
class ViewScrolling : public QObject {
    Q_OBJECT
  public:
    ViewScrolling(QMainWindow& window, Zoomer& zoomer);

    // The share of the view that one Ctrl+arrow moves it by.
    static constexpr int kStepsPerView = 10;

    // Moves the view by `across` and `down` steps (negative: left or up).
    void scroll(int across, int down);

  private:
    void showFocused();
    void show(QWidget* w);

    Zoomer& zoomer_;
};

} // namespace variorbe::ui
