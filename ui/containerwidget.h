// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../form/control.h"
#include "painting.h"

#include <QPointer>
#include <QWidget>

#include <optional>

#include <unordered_map>

namespace variorbe::ui {

class DragOutline;

// The surface of the form or of a Frame: paints the container and its
// graphical children; its windowed children are child widgets above it.
class ContainerWidget : public QWidget {
    Q_OBJECT
  public:
    // Painted with `look`, which the window owns and changes with the zoom and the contrast.
    ContainerWidget(const Control& container, const Look& look, QWidget* parent);

    const Control& control() const { return container_; }
    const Scale& scale() const { return look_.scale; }
    // Repaints what a graphical child covered before and covers now.
    void childChanged(const Control& child);
    // Full repaint, for changes of the container itself.
    void containerChanged();
    // After a change of zoom: every child is painted at a new place.
    void rescaled();
    // The width the frame's border is drawn at when the window stretches the frame past its
    // box (a panel shown large); nothing: its box's width.
    void setPaintedWidth(std::optional<int> width);
    // Draws the labels shown now on another thread, for the paint to come (see PaintCache).
    void prepareLabels();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QRect shownRect(const Control& child) const;

    const Control& container_;
    const Look& look_;
    std::unordered_map<const Control*, QRect> painted_;
    PaintCache cache_;
    std::optional<int> paintedWidth_;
    QPointer<DragOutline> outline_;
    QPoint dragStart_;
    QRect dragOrigin_;
};

} // namespace variorbe::ui
