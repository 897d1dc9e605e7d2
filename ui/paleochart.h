// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry.h"
#include "science/timeline.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace variorbe::ui {

// The curves of the last 700 000 years on one time axis, from the oldest date at the
// left to 100 000 years ahead at the right, and the time cursor across them. The
// mouse (click or drag) and the keys (arrows, Page Up/Down, Home, End) move the cursor.
class PaleoChart : public QWidget {
    Q_OBJECT
  public:
    // Drawn at `scale`, the window's.
    PaleoChart(science::Timeline& timeline, const Scale& scale, QWidget* parent);

    // The insolation curve follows the latitude and the day: redraw it.
    void curvesChanged();
    // Everything drawn again at the window's new scale.
    void rescaled();
    // The horizontal place of `age` and the age under `x`, rounded to the step.
    double xOf(int age) const;
    int ageAt(double x) const;
    // Where the curves are drawn, one box per curve from the top.
    QRect plotArea() const;
    const std::vector<QRect>& strips() const;

    // Moves the time cursor as the keys and the mouse do; assistive technologies use it too.
    void setCursorAge(int age);
    int cursorAge() const { return timeline_.cursor(); }
    // What the cursor reads at its date, in a sentence: told to screen readers at each move.
    void setSummary(const QString& summary);
    const QString& summary() const { return summary_; }
    // Each strip's title and the range of its scale, as read aloud.
    QStringList stripTexts() const;

  signals:
    void cursorMoved();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Range {
        double low;
        double high;
    };
    std::vector<Range> ranges() const;
    QStringList titles() const;
    void moveCursorTo(int age);
    QRect cursorRect(int age) const;
    // Draws every strip, or only strip `only` and what lies across its band.
    void drawCurves(QPainter& p, int only = -1) const;
    QRect band(int strip) const;
    QFont chartFont(bool bold = false) const;
    int titleHeight() const;
    int leftMargin() const;

    science::Timeline& timeline_;
    const Scale& scale_;
    QPixmap curves_; // everything but the cursor, redrawn only when the curves change
    bool curvesDirty_ = true;
    bool insolationDirty_ = false; // only the insolation strip needs drawing again
    QString summary_;
    // The strips as last laid out, for this size and scale: asked for at every point of a curve.
    mutable std::vector<QRect> strips_;
    mutable QSize stripsSize_;
    mutable double stripsScale_ = 0;
};

} // namespace variorbe::ui
