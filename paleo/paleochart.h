// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/timeline.h"
#include "ui/look.h"

#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace variorbe::paleo {

// The curves of the last 700 000 years on one time axis, from the oldest date at the
// left to 100 000 years ahead at the right, and the time cursor across them. The
// mouse (click or drag) and the keys (arrows, Page Up/Down, Home, End) move the cursor;
// with Shift they place and move a second cursor B, and the chart shows the interval
// between the two. Escape takes B away. Which curves are shown is the teacher's choice.
class PaleoChart : public QWidget {
    Q_OBJECT
  public:
    // Drawn with `look`, the window's.
    PaleoChart(science::Timeline& timeline, const ui::Look& look, QWidget* parent);

    // The curves, from the top; an empty list keeps the present one.
    void setStrips(const std::vector<science::Quantity>& strips);
    const std::vector<science::Quantity>& stripQuantities() const { return quantities_; }
    // The insolation and the models follow the latitude, the day and the models' parameters: redraw them.
    void curvesChanged();
    // Everything drawn again at the window's new scale.
    void rescaled();
    // The horizontal place of `age` and the age under `x`, rounded to the step.
    double xOf(int age) const;
    int ageAt(double x) const;
    // Where the curves are drawn, one box per curve from the top.
    QRect plotArea() const;
    const std::vector<QRect>& strips() const;
    // The box of `q`'s curve, empty when it is not shown.
    QRect stripOf(science::Quantity q) const;
    // Where the interval between the two cursors is written, under the time axis.
    QRect intervalRect() const;
    // Where today's value of `q` is written, over its strip at today's date; empty when it is not.
    QRectF todayLabelBox(science::Quantity q) const;

    // The range of values of a strip's box, bottom and top.
    std::pair<double, double> range(science::Quantity q) const;

    // Moves the time cursor, or places and moves B, as the keys and the mouse do; assistive
    // technologies use them too.
    void setCursorAge(int age);
    void setCursorBAge(int age);
    int cursorAge() const { return timeline_.cursor(); }
    std::optional<int> cursorBAge() const { return timeline_.cursorB(); }
    // What the cursor reads at its date, in a sentence: told to screen readers at each move.
    void setSummary(const QString& summary);
    // The same for the second cursor, told when it moves.
    void setSummaryB(const QString& summary);
    // What a screen reader reads as each cursor's description, since AT-SPI passes a slider's value
    // as a number only; and which cursor moved last, the one a screen reader follows.
    const QString& summary() const { return summary_; }
    const QString& summaryB() const { return summaryB_; }
    bool bMovedLast() const { return bMovedLast_; }
    // Each strip's title and the range of its scale, as read aloud, and its note.
    QStringList stripTexts() const;
    // Written beside a strip's title in place of its usual line, and read with it: what the panel
    // measured on that curve (a model's agreement with its record).
    void setStripNote(science::Quantity q, const QString& note);

  signals:
    void cursorMoved();
    void cursorBMoved();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    enum class Cursor { A, B };

    QString title(science::Quantity q) const;
    // Moves a cursor, or takes B away (no age), and tells what it reads there.
    void moveCursor(Cursor which, std::optional<int> age);
    QRect cursorRect(int age) const;
    // Draws every strip, or only strip `only` (an index among those shown) and what lies across its band.
    void drawCurves(QPainter& p, int only = -1) const;
    void drawGrid(QPainter& p, const std::vector<QRect>& boxes) const;
    void drawStripTitle(QPainter& p, const QRect& box, science::Quantity q) const;
    void drawScale(QPainter& p, const QRect& box, science::Quantity q) const;
    void drawToday(QPainter& p, const QRect& box, science::Quantity q) const;
    double todayWidth(science::Quantity q) const;
    QColor curveColour(science::Quantity q) const;
    void drawCurve(QPainter& p, const QRect& box, science::Quantity q) const;
    void drawSampled(QPainter& p, const QRect& box, science::Quantity q) const;
    void drawRecord(QPainter& p, const QRect& box, science::Quantity q) const;
    void drawClimate(QPainter& p, const QRect& box, science::Quantity q) const;
    void drawMelts(QPainter& p, const QRect& box, science::Quantity q) const;
    void drawBox(QPainter& p, const QRect& box) const;
    void drawTimeAxis(QPainter& p) const;
    // Where the values of a strip are drawn in its box, kept inside it.
    struct Axis {
        double low;
        double high;
        bool reversed;
        QRect box;
        double y(double value) const;
    };
    Axis axisOf(science::Quantity q, const QRect& box) const;
    QRect band(int strip) const;
    int titleHeight(science::Quantity q) const;
    std::vector<QRect> layOutStrips() const;
    QFont chartFont(bool bold = false) const;
    int leftMargin() const;
    int lineHeight() const; // one line of the chart's text

    science::Timeline& timeline_;
    const ui::Look& look_;
    const ui::Scale& scale_;
    std::vector<science::Quantity> quantities_;
    QPixmap curves_;                   // everything but the cursors, redrawn only when the curves change
    mutable std::vector<QRect> boxes_; // the strips' boxes, for `boxesSize_`
    mutable QSize boxesSize_;
    bool curvesDirty_ = true;
    bool curvesStrong_ = false;    // the contrast `curves_` was drawn with
    bool insolationDirty_ = false; // only the insolation strip needs drawing again
    QHash<science::Quantity, QString> notes_;
    QString summary_;
    QString summaryB_;
    bool bMovedLast_ = false;
    bool cursorFocused_ =
        false; // a screen reader was sent to the moved cursor since the chart took the focus
};

} // namespace variorbe::paleo
