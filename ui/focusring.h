// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"

#include <QPointer>
#include <QWidget>

namespace variorbe::ui {

// A ring around the control that has the keyboard focus, drawn above the window's surface:
// 2 pixels at 100 %, scaled with the zoom, in a colour that stands out from what lies around
// the control (dark on a light ground, light on a dark one). The styles' own marks are a
// dotted pixel or a pale line that a projector washes out.
class FocusRing : public QWidget {
    Q_OBJECT
  public:
    // Above `surface` (the form's), drawn at `scale`.
    FocusRing(QWidget* surface, const Scale& scale);

    // The ring's width in pixels and its colour around `target`.
    int ringWidth() const;
    static QColor colourAround(const QWidget* target);
    QWidget* target() const { return target_; }
    // Follows the focused control again (after a change of zoom or of the layout).
    void follow();
    // Drawn around `control` before the window is first shown, where its activation will put
    // the focus: the first frame has the ring, and the activation finds it in place. Shown only
    // then, with the pointer over the window, the ring would first wait for the display server
    // to say where the pointer is.
    void expectFocus(QWidget* control) { focusChanged(control); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void focusChanged(QWidget* now);

    QWidget* surface_;
    const Scale& scale_;
    QPointer<QWidget> target_;
};

} // namespace variorbe::ui
