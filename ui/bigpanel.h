// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/app.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSizeF>

#include <optional>

namespace variorbe::ui {

class Scale;
class View;
class Zoomer;

// Where the frames of the form go when one panel is shown large.
struct StagePlaces {
    QRect panel;
    std::optional<QRect> strip; // the commentary strip, under the panel, when it is shown
    QPoint shift;               // how far a box lying over the panel (the about box) moves with it
};

// The room the shown panel and the strip take at 100 %, margins included: what the zoom fits to
// the window. `strip` null when it is hidden.
QSizeF stageSize(const Control& panel, const Control* strip);
// Their places at `scale` in a surface of `room` pixels: the panel at the top, the strip under
// it, both centred; a `wide` panel (one that lays itself out) takes the whole width.
StagePlaces stagePlaces(const Control& panel, const Control* strip, bool wide, const Scale& scale,
                        QSize room);

// "Panneau en grand": the panel in front, and the commentary strip when it is shown, fitted to
// the window; the memo is set aside, and so is the empty part of the layout. A panel chosen
// meanwhile takes its place. Off, every frame goes back to its place at the zoom and fit of before.
class BigPanel : public QObject, public Observer {
    Q_OBJECT
  public:
    BigPanel(App& app, View& view, Zoomer& zoomer);
    ~BigPanel() override;

    // False when no panel is shown: there is nothing to show large.
    bool setOn(bool on);
    bool isOn() const { return on_; }

    void sync(const std::vector<Control*>& changed) override;

  private:
    std::optional<QRect> placeOf(const Control& frame) const;
    void fit();

    App& app_;
    View& view_;
    Zoomer& zoomer_;
    bool on_ = false;
    QPoint scrolledBefore_;
    // Back where it was, as the memo's list that was set aside.
    QPointer<QWidget> focusedBefore_;
};

} // namespace variorbe::ui
