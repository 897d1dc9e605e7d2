// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleochart.h"

#include "curves.h"
#include "paleochartaccessible.h"
#include "science/frenchtext.h"
#include "typography.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace variorbe::paleo {

namespace {

using science::Quantity;
using science::Timeline;

// Lengths at 100 %, scaled with the window.
constexpr int kLeftMargin = 46;
constexpr int kRightMargin = 8;
constexpr int kGap = 5;
constexpr int kTop = 2;
constexpr int kSmallestBox = 16;
QColor rgb(unsigned colour) {
    return QColor(int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF), int(colour & 0xFF));
}

} // namespace

PaleoChart::PaleoChart(Timeline& timeline, const ui::Look& look, QWidget* parent)
    : QWidget(parent), timeline_(timeline), look_(look),
      scale_(look.scale), quantities_{Quantity::Eccentricity, Quantity::Obliquity, Quantity::Precession,
                                      Quantity::Insolation, Quantity::Temperature} {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::SizeHorCursor);
    setAccessibleName(QStringLiteral("Courbes des 700") + kThin +
                      QStringLiteral("000 dernières années et curseur du temps"));
    setAccessibleDescription(QStringLiteral("Flèches : 1") + kThin +
                             QStringLiteral("000 ans ; Page précédente, "
                                            "Page suivante : 10") +
                             kThin +
                             QStringLiteral("000 ans ; Début, Fin : bouts de l'axe ; avec Maj, le "
                                            "curseur B ; Échap retire B"));
}

void PaleoChart::setStrips(const std::vector<Quantity>& strips) {
    if (strips.empty() || strips == quantities_) {
        return;
    }
    quantities_ = strips;
    curvesDirty_ = true;
    boxes_.clear();
    update();
}

QFont PaleoChart::chartFont(bool bold) const {
    return scale_.font(kLessonPoints, bold);
}

int PaleoChart::lineHeight() const {
    return QFontMetrics(chartFont()).lineSpacing();
}

int PaleoChart::leftMargin() const {
    // The widest value of the scales, "-0,06", with room on its right.
    return std::max(scale_.scaled(kLeftMargin),
                    QFontMetrics(chartFont()).horizontalAdvance(QStringLiteral("-0,06")) + scale_.scaled(8));
}

int PaleoChart::titleHeight(Quantity q) const {
    // The lines under a title: why the precession's curve runs opposite to the insolation's (two,
    // a little apart), what tells glacial from interglacial on the temperature's (one).
    const int title = QFontMetrics(chartFont(true)).height() + scale_.scaled(1);
    const int lines = curve(q).explanationLines;
    return title + lines * lineHeight() + (lines > 1 ? scale_.scaled(2) : 0);
}

QString PaleoChart::title(Quantity q) const {
    return stripTitle(q, timeline_.latitude(), timeline_.day());
}

QStringList PaleoChart::stripTexts() const {
    QStringList texts;
    for (Quantity q : quantities_) {
        const auto [low, high] = range(q);
        const int decimals = curve(q).scaleDecimals;
        QString text =
            QStringLiteral("%1, échelle de %2 à %3")
                .arg(title(q), science::frenchNumber(low, decimals), science::frenchNumber(high, decimals));
        if (notes_.contains(q)) {
            text += QStringLiteral(" ; ") + notes_.value(q);
        }
        texts << text;
    }
    return texts;
}

void PaleoChart::setStripNote(Quantity q, const QString& note) {
    if (notes_.value(q) == note) {
        return;
    }
    notes_.insert(q, note);
    if (std::find(quantities_.begin(), quantities_.end(), q) != quantities_.end()) {
        curvesDirty_ = true;
        update();
    }
}

void PaleoChart::setCursorAge(int age) {
    moveCursor(Cursor::A, age);
}

void PaleoChart::setCursorBAge(int age) {
    moveCursor(Cursor::B, age);
}

void PaleoChart::setSummary(const QString& summary) {
    summary_ = summary;
}

void PaleoChart::setSummaryB(const QString& summary) {
    summaryB_ = summary;
}

void PaleoChart::rescaled() {
    curvesDirty_ = true;
    boxes_.clear();
    update();
}

QRect PaleoChart::plotArea() const {
    const std::vector<QRect>& s = strips();
    return QRect(QPoint(s.front().left(), s.front().top()), s.back().bottomRight());
}

const std::vector<QRect>& PaleoChart::strips() const {
    // Asked for at every point of every curve (through xOf): kept until the size, the scale or the
    // choice of curves changes.
    if (boxes_.empty() || boxesSize_ != size()) {
        boxes_ = layOutStrips();
        boxesSize_ = size();
    }
    return boxes_;
}

std::vector<QRect> PaleoChart::layOutStrips() const {
    // The strips fill the height left by their titles, their gaps and the time axis (the ages, what
    // they count, the interval between the cursors).
    const int gap = scale_.scaled(kGap);
    int room = height() - scale_.scaled(kTop) - scale_.scaled(3) - 3 * lineHeight();
    double weights = 0;
    for (Quantity q : quantities_) {
        room -= titleHeight(q) + gap;
        weights += curve(q).weight;
    }
    const int left = leftMargin();
    const int stripWidth = std::max(1, width() - left - scale_.scaled(kRightMargin));
    std::vector<QRect> boxes;
    int y = scale_.scaled(kTop);
    double above = 0;
    for (Quantity q : quantities_) {
        y += titleHeight(q);
        // Edges rounded, not heights, so that the boxes share the room exactly.
        const int h = std::max(scale_.scaled(kSmallestBox),
                               int(room * (above + curve(q).weight) / weights) - int(room * above / weights));
        above += curve(q).weight;
        boxes.emplace_back(left, y, stripWidth, h);
        y += h + gap;
    }
    return boxes;
}

QRect PaleoChart::stripOf(Quantity q) const {
    const auto it = std::find(quantities_.begin(), quantities_.end(), q);
    return it == quantities_.end() ? QRect() : strips()[std::size_t(it - quantities_.begin())];
}

QRect PaleoChart::intervalRect() const {
    const QRect area = plotArea();
    const int row = lineHeight();
    return QRect(0, area.bottom() + scale_.scaled(3) + 2 * row, width(), row);
}

double PaleoChart::xOf(int age) const {
    const QRect area = plotArea();
    const double f = double(Timeline::kOldest - age) / double(Timeline::kOldest - Timeline::kNewest);
    return area.left() + f * (area.width() - 1);
}

int PaleoChart::ageAt(double x) const {
    const QRect area = plotArea();
    const double f = (x - area.left()) / double(area.width() - 1);
    const double age = Timeline::kOldest - f * (Timeline::kOldest - Timeline::kNewest);
    const int rounded = int(std::lround(age / Timeline::kStep)) * Timeline::kStep;
    return std::clamp(rounded, Timeline::kNewest, Timeline::kOldest);
}

void PaleoChart::curvesChanged() {
    // The models run on the insolation: with one of them shown, more than one strip changes.
    if (std::any_of(quantities_.begin(), quantities_.end(), science::isModel)) {
        curvesDirty_ = true;
        update();
        return;
    }
    const auto it = std::find(quantities_.begin(), quantities_.end(), Quantity::Insolation);
    if (it == quantities_.end()) {
        return;
    }
    insolationDirty_ = true;
    update(band(int(it - quantities_.begin())));
}

QRect PaleoChart::band(int strip) const {
    const QRect b = strips()[std::size_t(strip)];
    const int title = titleHeight(quantities_[std::size_t(strip)]);
    return QRect(0, b.top() - title, width(), title + b.height() + scale_.scaled(kGap) - 1);
}

void PaleoChart::resizeEvent(QResizeEvent*) {
    curvesDirty_ = true;
    boxes_.clear();
}

std::pair<double, double> PaleoChart::range(Quantity q) const {
    const Curve& c = curve(q);
    if (!c.fitted) {
        return {c.low, c.high};
    }
    // Around the curve's values with a margin; a curve that never goes below zero (sunshine) is not
    // drawn as if it could.
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (int i = 0; i < timeline_.sampleCount(); ++i) {
        const double v = timeline_.sampleOf(q, i);
        if (!std::isnan(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (low > high) {
        return {0, 1};
    }
    const double pad = std::max(c.fittedMargin, (high - low) * 0.08);
    return {low >= 0 ? std::max(0.0, low - pad) : low - pad, high + pad};
}

PaleoChart::Axis PaleoChart::axisOf(Quantity q, const QRect& box) const {
    const auto [low, high] = range(q);
    return {low, high, curve(q).reversed, box};
}

double PaleoChart::Axis::y(double value) const {
    const double f = (std::clamp(value, low, high) - low) / (high - low);
    return box.bottom() - (reversed ? 1 - f : f) * (box.height() - 1);
}

void PaleoChart::drawClimate(QPainter& p, const QRect& b, Quantity q) const {
    // Each pixel column red where the ice's smoothed δD marks an interglacial, blue elsewhere (the
    // read-out's verdict at the column's age), filled from the threshold to the column's warmest
    // (red) or coldest (blue) value, and only where the curve passes it: colour and curve agree.
    const Axis axis = axisOf(q, b);
    const double mark = curve(q).mark;
    const double y0 = axis.y(mark);
    const science::IceCoreRecord& core = timeline_.data().iceCore;
    const auto& samples = core.samples();
    const double xToday = xOf(0);
    const double perColumn = double(Timeline::kOldest - Timeline::kNewest) / (plotArea().width() - 1);
    for (int x = b.left() + 1; x < b.right() && x <= xToday; ++x) {
        // The column's ages, on the core's scale (years before 1950).
        const double older =
            Timeline::kOldest - (x - 0.5 - b.left()) * perColumn - science::kYearsFrom1950ToJ2000;
        const double younger = older - perColumn;
        const double middle = (older + younger) / 2;
        const std::optional<double> smoothed = core.smoothedDeuteriumAt(middle);
        if (!smoothed) {
            continue;
        }
        auto it =
            std::lower_bound(samples.begin(), samples.end(), younger,
                             [](const science::IceCoreRecord::Sample& s, double age) { return s.age < age; });
        double warm = -1e9;
        double cold = 1e9;
        for (; it != samples.end() && it->age < older; ++it) {
            warm = std::max(warm, it->temperature);
            cold = std::min(cold, it->temperature);
        }
        if (warm < cold) {
            warm = cold = core.temperatureAt(middle).value_or(mark);
        }
        const bool interglacial = science::isInterglacial(*smoothed);
        if (interglacial ? warm <= mark : cold >= mark) {
            continue;
        }
        p.setPen(interglacial ? QColor(215, 60, 40) : QColor(70, 120, 200));
        p.drawLine(QPointF(x + 0.5, y0), QPointF(x + 0.5, axis.y(interglacial ? warm : cold)));
    }
    const int line = scale_.scaled(1);
    p.setPen(QPen(QColor(90, 90, 90), line, Qt::DashLine));
    p.drawLine(QPointF(b.left(), std::round(y0) + line / 2.0),
               QPointF(b.right(), std::round(y0) + line / 2.0));
}

void PaleoChart::drawRecord(QPainter& p, const QRect& b, Quantity q) const {
    const science::DatedRecord* record = science::recordOf(timeline_.data(), q);
    if (record == nullptr) {
        return;
    }
    const Curve& c = curve(q);
    const Axis axis = axisOf(q, b);
    QPolygonF points;
    for (const auto& s : record->samples()) {
        const double age = s.age + science::kYearsFrom1950ToJ2000;
        if (age < c.drawnFrom) {
            continue;
        }
        if (age > Timeline::kOldest) {
            break;
        }
        const double f = double(Timeline::kOldest - age) / double(Timeline::kOldest - Timeline::kNewest);
        points.append(QPointF(b.left() + f * (b.width() - 1), axis.y(s.value)));
    }
    p.setPen(QPen(curveColour(q), scale_.scaled(1)));
    p.drawPolyline(points);
}

void PaleoChart::drawSampled(QPainter& p, const QRect& b, Quantity q) const {
    // A one-pixel pen takes the raster engine's fast line path: a new latitude redraws in time
    // for a drag of the scroll bar.
    p.setPen(QPen(curveColour(q), scale_.scaled(1)));
    const Axis axis = axisOf(q, b);
    QPolygonF points;
    points.reserve(timeline_.sampleCount());
    for (int i = 0; i < timeline_.sampleCount(); ++i) {
        const double v = timeline_.sampleOf(q, i);
        if (!std::isnan(v)) {
            points.append(QPointF(xOf(timeline_.ageOfSample(i)), axis.y(v)));
        }
        // A model has no value in the future: the line stops at today.
        if ((std::isnan(v) || i + 1 == timeline_.sampleCount()) && !points.isEmpty()) {
            p.drawPolyline(points);
            points.clear();
        }
    }
}

void PaleoChart::drawCurve(QPainter& p, const QRect& b, Quantity q) const {
    switch (curve(q).trace) {
    case Trace::Climate:
        drawClimate(p, b, q);
        return;
    case Trace::Record:
        p.setRenderHint(QPainter::Antialiasing);
        drawRecord(p, b, q);
        break;
    case Trace::Sampled:
        p.setRenderHint(QPainter::Antialiasing);
        drawSampled(p, b, q);
        break;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    if (science::isModel(q)) {
        drawMelts(p, b, q);
    }
}

void PaleoChart::drawMelts(QPainter& p, const QRect& b, Quantity q) const {
    // The record's terminations named at the top of the box, the model's melts as small triangles
    // under them: a termination without a triangle is one the model misses.
    const auto sc = [this](double at100) { return scale_.scaledF(at100); };
    const int row = lineHeight();
    p.setFont(chartFont());
    p.setPen(look_.textColor(QColor(70, 70, 70), Qt::white));
    for (std::size_t i = 0; i < std::size(science::kTerminations); ++i) {
        const double x = xOf(science::kTerminations[i]);
        if (x < b.left() || x > b.right()) {
            continue; // older than the time axis
        }
        p.drawText(QRectF(x - sc(20), b.top() + sc(1), sc(40), row), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromLatin1(science::kTerminationNames[i]));
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(curveColour(q));
    for (double age : timeline_.run(q).deglaciations) {
        const double x = xOf(int(std::lround(age)));
        if (x < b.left() || x > b.right()) {
            continue;
        }
        // Inside the box however short it is.
        const double y = std::min(b.top() + row + sc(1), b.bottom() - sc(6));
        p.drawPolygon(QPolygonF{QPointF(x - sc(4), y), QPointF(x + sc(4), y), QPointF(x, y + sc(6))});
    }
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void PaleoChart::drawGrid(QPainter& p, const std::vector<QRect>& boxes) const {
    // The future, lightly shaded in every strip.
    const double xNow = xOf(0);
    for (const QRect& b : boxes) {
        p.fillRect(QRectF(QPointF(xNow, b.top()), QPointF(b.right() + 1, b.bottom() + 1)),
                   QColor(236, 236, 236));
    }
    // Every 100 000 years, a faint line across the strips.
    const int line = scale_.scaled(1);
    p.setPen(QPen(QColor(215, 215, 215), line));
    for (int age = Timeline::kOldest; age >= Timeline::kNewest; age -= Timeline::kGrid) {
        const double x = std::round(xOf(age)) + line / 2.0;
        for (const QRect& b : boxes) {
            p.drawLine(QPointF(x, b.top()), QPointF(x, b.bottom()));
        }
    }
}

void PaleoChart::drawStripTitle(QPainter& p, const QRect& b, Quantity q) const {
    const Curve& c = curve(q);
    const QFont bold = chartFont(true);
    const QFont plain = chartFont();
    const QFontMetrics boldMetrics(bold);
    const int titleRow = boldMetrics.height() + scale_.scaled(1);
    const int titleTop = b.top() - titleHeight(q);
    const int baseline = titleTop + titleRow - boldMetrics.descent() - scale_.scaled(1);
    const QString title = this->title(q);
    p.setPen(Qt::black);
    p.setFont(bold);
    p.drawText(QPointF(b.left(), baseline), title);
    p.setFont(plain);
    const QString detail = notes_.contains(q) ? notes_.value(q) : rowText(c.detail);
    if (!detail.isEmpty()) {
        p.setPen(look_.textColor(QColor(80, 80, 80), Qt::white));
        const int x = b.left() + boldMetrics.horizontalAdvance(title) + scale_.scaled(6);
        // A title with today's value leaves room for it at the right. What does not fit beside the
        // title is cut short rather than drawn past the strip.
        const double end = c.today ? xOf(0) - todayWidth(q) - scale_.scaledF(8) : b.right();
        p.drawText(QPointF(x, baseline),
                   QFontMetrics(plain).elidedText(detail, Qt::ElideRight, std::max(0, int(end) - x)));
    }
    if (c.explanationLines > 0) {
        // Grey, not the curve's colour: text is not read as part of the curve.
        p.setPen(look_.textColor(QColor(70, 70, 70), Qt::white));
        const int wrap = c.explanationLines > 1 ? Qt::TextWordWrap : 0;
        p.drawText(QRectF(b.left(), titleTop + titleRow - scale_.scaled(2), b.width(),
                          c.explanationLines * lineHeight()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | wrap, rowText(c.explanation));
    }
}

void PaleoChart::drawToday(QPainter& p, const QRect& b, Quantity q) const {
    const Curve& c = curve(q);
    if (!c.today) {
        return;
    }
    // Today's value lies far outside the box: an arrow out of its top at today's date.
    const int line = scale_.scaled(1);
    const double x = std::round(xOf(0)) + line / 2.0;
    const auto sc = [this](double at100) { return scale_.scaledF(at100); };
    const int titleTop = b.top() - titleHeight(q);
    const QColor red(190, 20, 20);
    p.setPen(QPen(red, sc(1.5)));
    p.drawLine(QPointF(x, b.top() + sc(6)), QPointF(x, titleTop + sc(1)));
    p.drawLine(QPointF(x, titleTop + sc(1)), QPointF(x - sc(3), titleTop + sc(5)));
    p.drawLine(QPointF(x, titleTop + sc(1)), QPointF(x + sc(3), titleTop + sc(5)));
    p.setFont(chartFont(true));
    p.setPen(look_.textColor(red, Qt::white));
    // Never clipped: the box is measured on the text as it is laid out, bearings included.
    p.drawText(todayLabelBox(q), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, rowText(c.todayText));
}

QRectF PaleoChart::todayLabelBox(Quantity q) const {
    const QRect b = stripOf(q);
    if (b.isEmpty() || !curve(q).today) {
        return {};
    }
    const double x = std::round(xOf(0)) + scale_.scaled(1) / 2.0;
    const int titleTop = b.top() - titleHeight(q);
    const int titleRow = QFontMetrics(chartFont(true)).height() + scale_.scaled(1);
    const double width = todayWidth(q);
    return {x - scale_.scaledF(4) - width, double(titleTop), width, double(titleRow)};
}

QColor PaleoChart::curveColour(Quantity q) const {
    // Darker with "Contraste renforcé": a washed-out projector still shows the line.
    return rgb(look_.strongContrast ? curve(q).strongColour : curve(q).colour);
}

double PaleoChart::todayWidth(Quantity q) const {
    // Measured in the font it is drawn in, on the advance and on the ink (a slanted or hinted
    // letter reaches past its advance at some sizes), so that no zoom cuts a letter off.
    const QFontMetricsF fm(chartFont(true));
    const QString text = rowText(curve(q).todayText);
    return std::max(fm.horizontalAdvance(text), fm.boundingRect(text).width()) + scale_.scaledF(4);
}

void PaleoChart::drawScale(QPainter& p, const QRect& b, Quantity q) const {
    // The top and bottom values at the left.
    const Curve& c = curve(q);
    const int left = leftMargin();
    const int row = lineHeight();
    const int line = scale_.scaled(1);
    p.setFont(chartFont());
    p.setPen(look_.textColor(QColor(60, 60, 60), Qt::white));
    const auto [low, high] = range(q);
    const QRect labels(0, b.top() - scale_.scaled(2), left - scale_.scaled(4), b.height() + scale_.scaled(4));
    p.drawText(labels, Qt::AlignRight | Qt::AlignTop,
               science::frenchNumber(c.reversed ? low : high, c.scaleDecimals));
    // With many strips shown, a strip may be too short for two values whose digits do not touch:
    // the top one alone then.
    const QFontMetrics metrics(chartFont());
    if (labels.height() >= metrics.height() + metrics.capHeight()) {
        p.drawText(labels, Qt::AlignRight | Qt::AlignBottom,
                   science::frenchNumber(c.reversed ? high : low, c.scaleDecimals));
    }
    if (low >= c.mark || high <= c.mark) {
        return;
    }
    const double y0 = std::round(axisOf(q, b).y(c.mark)) + line / 2.0;
    // The ice core's threshold is drawn with its colours.
    if (c.trace != Trace::Climate) {
        p.setPen(QPen(QColor(150, 150, 150), line, Qt::DashLine));
        p.drawLine(QPointF(b.left(), y0), QPointF(b.right(), y0));
    }
    // Named only where it does not run into the top or bottom value.
    if (y0 - b.top() >= row && b.bottom() - y0 >= row) {
        p.setPen(look_.textColor(QColor(60, 60, 60), Qt::white));
        p.drawText(QRectF(0, y0 - row / 2.0, left - scale_.scaled(4), row), Qt::AlignRight | Qt::AlignVCenter,
                   c.mark == 0 ? QStringLiteral("0") : science::frenchNumber(c.mark, 1));
    }
}

void PaleoChart::drawBox(QPainter& p, const QRect& b) const {
    const int line = scale_.scaled(1);
    QPen frame(QColor(150, 150, 150), line);
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    p.drawRect(QRectF(b).adjusted(line / 2.0, line / 2.0, -line / 2.0, -line / 2.0));
}

void PaleoChart::drawTimeAxis(QPainter& p) const {
    const QRect area = plotArea();
    const double xNow = xOf(0);
    const int row = lineHeight();
    p.setFont(chartFont());
    p.setPen(look_.textColor(QColor(40, 40, 40), Qt::white));
    const int axisTop = area.bottom() + scale_.scaled(3);
    const double labelWidth = scale_.scaled(80);
    for (int age = Timeline::kOldest; age >= Timeline::kNewest; age -= Timeline::kGrid) {
        const QString label =
            age >= 0 ? science::frenchNumber(age, 0) : QStringLiteral("+") + science::frenchNumber(-age, 0);
        const double x = xOf(age);
        // The last label ends at the end of the axis rather than past it.
        const bool last = age == Timeline::kNewest;
        p.drawText(last ? QRectF(x - labelWidth, axisTop, labelWidth, row)
                        : QRectF(x - labelWidth / 2, axisTop, labelWidth, row),
                   (last ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop, label);
    }
    p.drawText(QRectF(area.left(), axisTop + row, xNow - area.left(), row), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("années avant aujourd'hui (0)"));
    p.drawText(QRectF(xNow, axisTop + row, area.right() - xNow, row), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("futur"));
}

void PaleoChart::drawCurves(QPainter& p, int only) const {
    const auto wanted = [only](std::size_t strip) { return only < 0 || int(strip) == only; };
    p.fillRect(rect(), Qt::white);
    const std::vector<QRect> boxes = strips();
    drawGrid(p, boxes);
    for (std::size_t s = 0; s < boxes.size(); ++s) {
        if (wanted(s)) {
            drawStripTitle(p, boxes[s], quantities_[s]);
            drawScale(p, boxes[s], quantities_[s]);
            drawToday(p, boxes[s], quantities_[s]);
        }
    }
    for (std::size_t s = 0; s < boxes.size(); ++s) {
        if (wanted(s)) {
            drawCurve(p, boxes[s], quantities_[s]);
        }
    }
    for (std::size_t s = 0; s < boxes.size(); ++s) {
        if (wanted(s)) {
            drawBox(p, boxes[s]);
        }
    }
    if (only < 0) {
        drawTimeAxis(p);
    }
}

QRect PaleoChart::cursorRect(int age) const {
    const QRect area = plotArea();
    const int x = int(std::round(xOf(age)));
    // The line and the letter naming it above the first strip.
    const int half = std::max(scale_.scaled(6), lineHeight());
    const int letter = lineHeight();
    return QRect(x - half, area.top() - letter, 2 * half + 1, area.height() + letter + scale_.scaled(1));
}

void PaleoChart::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    if (curvesDirty_ || curves_.size() != size() * ratio || curvesStrong_ != look_.strongContrast) {
        curves_ = QPixmap(size() * ratio);
        curves_.setDevicePixelRatio(ratio);
        QPainter cp(&curves_);
        drawCurves(cp);
        curvesDirty_ = false;
        curvesStrong_ = look_.strongContrast;
        insolationDirty_ = false;
    } else if (insolationDirty_) {
        // A new latitude or day: the other curves stay as they are.
        const int strip = int(std::find(quantities_.begin(), quantities_.end(), Quantity::Insolation) -
                              quantities_.begin());
        QPainter cp(&curves_);
        cp.setClipRect(band(strip));
        drawCurves(cp, strip);
        insolationDirty_ = false;
    }
    QPainter p(this);
    p.drawPixmap(event->rect(), curves_,
                 QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));

    const QRect area = plotArea();
    const std::optional<int> b = timeline_.cursorB();
    const QFont letters = chartFont(true);
    p.setFont(letters);
    const int line = scale_.scaled(1);
    const int row = lineHeight();
    auto drawCursor = [&](int age, const QColor& colour, Qt::PenStyle style, const QString& name) {
        const double x = std::round(xOf(age)) + line / 2.0;
        p.setPen(QPen(colour, line, style));
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        if (!name.isEmpty()) {
            p.setPen(look_.textColor(colour, Qt::white));
            p.drawText(QRectF(x - row, area.top() - row, 2 * row, row), Qt::AlignCenter, name);
        }
    };
    const QColor bColour(20, 70, 170);
    if (b) {
        drawCursor(*b, bColour, Qt::DashLine, QStringLiteral("B"));
        // The interval between the cursors, under the time axis.
        const QRect band = intervalRect();
        const double xa = xOf(timeline_.cursor());
        const double xb = xOf(*b);
        const double y = band.center().y() + line / 2.0;
        const double tick = scale_.scaledF(3);
        p.setPen(QPen(bColour, line));
        p.drawLine(QPointF(std::min(xa, xb), y), QPointF(std::max(xa, xb), y));
        p.drawLine(QPointF(xa, y - tick), QPointF(xa, y + tick));
        p.drawLine(QPointF(xb, y - tick), QPointF(xb, y + tick));
        const QString text = QStringLiteral("de A à B : ") +
                             science::frenchNumber(std::abs(*b - timeline_.cursor()), 0) +
                             QStringLiteral(" ans");
        const double w = QFontMetricsF(letters).horizontalAdvance(text) + scale_.scaledF(8);
        QRectF label((xa + xb - w) / 2, band.top(), w, band.height());
        label.moveLeft(std::clamp(label.left(), 0.0, width() - w));
        p.fillRect(label, Qt::white);
        p.setPen(look_.textColor(bColour, Qt::white));
        p.drawText(label, Qt::AlignCenter, text);
    }
    drawCursor(timeline_.cursor(), QColor(20, 20, 20), Qt::SolidLine, b ? QStringLiteral("A") : QString());
}

void PaleoChart::moveCursor(Cursor which, std::optional<int> age) {
    const std::optional<int> before =
        which == Cursor::A ? std::optional(timeline_.cursor()) : timeline_.cursorB();
    if (which == Cursor::A) {
        timeline_.setCursor(age.value_or(timeline_.cursor()));
    } else if (age) {
        timeline_.setCursorB(*age);
    } else {
        timeline_.clearCursorB();
    }
    const std::optional<int> after =
        which == Cursor::A ? std::optional(timeline_.cursor()) : timeline_.cursorB();
    if (after == before) {
        return;
    }
    for (const std::optional<int>& at : {before, after}) {
        if (at) {
            update(cursorRect(*at));
        }
    }
    if (which == Cursor::B) {
        // The letter A appears or goes with B.
        update(cursorRect(timeline_.cursor()));
    }
    if (timeline_.cursorB() || which == Cursor::B) {
        update(intervalRect());
    }
    const bool otherCursor = bMovedLast_ != (which == Cursor::B);
    bMovedLast_ = which == Cursor::B;
    emit which == Cursor::A ? cursorMoved() : cursorBMoved();
    // Said at once by a screen reader, from the cursor that moved: the new date and what the curves
    // read there. The focus goes to that cursor first when it is not there yet.
    const bool focusMoves = hasFocus() && (otherCursor || !cursorFocused_);
    cursorFocused_ = cursorFocused_ || hasFocus();
    announceCursorMoved(this, which == Cursor::B, focusMoves);
}

void PaleoChart::focusInEvent(QFocusEvent* event) {
    // The chart itself is read first; the cursor speaks at its first move.
    cursorFocused_ = false;
    QWidget::focusInEvent(event);
}

bool PaleoChart::event(QEvent* event) {
    // Escape takes B away before any shortcut of the window (leaving full screen) sees it: the next
    // press, without B, goes on to the window.
    if (event->type() == QEvent::ShortcutOverride && timeline_.cursorB() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void PaleoChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    moveCursor(event->modifiers() & Qt::ShiftModifier ? Cursor::B : Cursor::A, ageAt(event->position().x()));
}

void PaleoChart::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    moveCursor(event->modifiers() & Qt::ShiftModifier ? Cursor::B : Cursor::A, ageAt(event->position().x()));
}

void PaleoChart::keyPressEvent(QKeyEvent* event) {
    // The axis runs from the oldest date at the left: Left and Page Up go back in time,
    // as they move the program's scroll bars towards their left end.
    const bool second = event->modifiers() & Qt::ShiftModifier;
    if (event->key() == Qt::Key_Escape && timeline_.cursorB()) {
        moveCursor(Cursor::B, std::nullopt);
        event->accept();
        return;
    }
    // B starts where A stands.
    const int now = second ? timeline_.cursorB().value_or(timeline_.cursor()) : timeline_.cursor();
    int to = now;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        to = now + Timeline::kStep;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        to = now - Timeline::kStep;
        break;
    case Qt::Key_PageUp:
        to = now + Timeline::kPage;
        break;
    case Qt::Key_PageDown:
        to = now - Timeline::kPage;
        break;
    case Qt::Key_Home:
        to = Timeline::kOldest;
        break;
    case Qt::Key_End:
        to = Timeline::kNewest;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    moveCursor(second ? Cursor::B : Cursor::A, to);
    event->accept();
}

} // namespace variorbe::paleo
