// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleochart.h"

#include "accessibility.h"
#include "contrast.h"
#include "science/frenchtext.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace variorbe::ui {

namespace {

using science::Timeline;

// Lengths at 100 %, scaled with the window.
constexpr int kLeftMargin = 46;
constexpr int kRightMargin = 8;
constexpr int kGap = 5;
constexpr int kTop = 2;
// The strips share the height in these proportions.
constexpr int kBoxWeights[] = {44, 44, 44, 62, 74};
// The size of the lessons' text.
constexpr double kChartPoints = 8.25;
// Decimals of each strip's scale.
constexpr int kDecimals[] = {2, 0, 2, 0, 0};
constexpr int kStripCount = 5;
constexpr int kInsolationStrip = 3;

const QString kThin = QString(QChar(0x202F));

QColor curveColour(int strip) {
    static const QColor colours[] = {QColor(0xa0, 0x30, 0x1c), QColor(0x2b, 0x7a, 0x2b),
                                     QColor(0x6b, 0x3f, 0xa0), QColor(0xc0, 0x70, 0x00)};
    return colours[strip];
}

} // namespace

PaleoChart::PaleoChart(Timeline& timeline, const Scale& scale, QWidget* parent)
    : QWidget(parent), timeline_(timeline), scale_(scale) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::SizeHorCursor);
    setAccessibleName(QStringLiteral("Courbes des 700") + kThin +
                      QStringLiteral("000 dernières années et curseur du temps"));
    setAccessibleDescription(QStringLiteral("Flèches : 1") + kThin +
                             QStringLiteral("000 ans ; Page précédente, "
                                            "Page suivante : 10") +
                             kThin + QStringLiteral("000 ans ; Début, Fin : bouts de l'axe"));
}

QRect PaleoChart::plotArea() const {
    const std::vector<QRect>& s = strips();
    return QRect(QPoint(s.front().left(), s.front().top()), s.back().bottomRight());
}

QFont PaleoChart::chartFont(bool bold) const {
    return scale_.font(kChartPoints, bold);
}

int PaleoChart::titleHeight() const {
    return QFontMetrics(chartFont(true)).height() + scale_.scaled(1);
}

int PaleoChart::leftMargin() const {
    // The widest value of the scales, "-0,06", with room on its right.
    return std::max(scale_.scaled(kLeftMargin),
                    QFontMetrics(chartFont()).horizontalAdvance(QStringLiteral("-0,06")) + scale_.scaled(8));
}

const std::vector<QRect>& PaleoChart::strips() const {
    if (!strips_.empty() && stripsSize_ == size() && stripsScale_ == scale_.factor()) {
        return strips_;
    }
    // The strips fill the height left by their titles, their gaps and the time axis.
    const int title = titleHeight();
    const int gap = scale_.scaled(kGap);
    const int axis = scale_.scaled(3) + 2 * QFontMetrics(chartFont()).height();
    const int room =
        std::max(kStripCount, height() - scale_.scaled(kTop) - kStripCount * (title + gap) - axis);
    int total = 0;
    for (int weight : kBoxWeights) {
        total += weight;
    }
    const int left = leftMargin();
    const int stripWidth = std::max(1, width() - left - scale_.scaled(kRightMargin));
    std::vector<QRect>& boxes = strips_;
    boxes.clear();
    int y = scale_.scaled(kTop);
    int above = 0;
    for (int weight : kBoxWeights) {
        const int h = room * (above + weight) / total - room * above / total;
        above += weight;
        y += title;
        boxes.emplace_back(left, y, stripWidth, h);
        y += h + gap;
    }
    stripsSize_ = size();
    stripsScale_ = scale_.factor();
    return boxes;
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

std::vector<PaleoChart::Range> PaleoChart::ranges() const {
    const auto& insolation = timeline_.insolation();
    const auto [qLow, qHigh] = std::minmax_element(insolation.begin(), insolation.end());
    const double pad = std::max(1.0, (*qHigh - *qLow) * 0.08);
    return {{0, 0.06}, {22, 25}, {-0.06, 0.06}, {std::max(0.0, *qLow - pad), *qHigh + pad}, {-11, 5}};
}

QStringList PaleoChart::titles() const {
    return {
        QStringLiteral("Excentricité"),
        QStringLiteral("Obliquité (°)"),
        QStringLiteral("Précession climatique (e·sin ϖ)"),
        QStringLiteral("Insolation moyenne du jour (W/m²), %1, %2 (λ = %3°)")
            .arg(science::latitudeText(timeline_.latitude()), science::seasonName(timeline_.day()))
            .arg(science::solarLongitude(timeline_.day())),
        QStringLiteral("Température en Antarctique (°C, écart à l'actuel)"),
    };
}

QStringList PaleoChart::stripTexts() const {
    const QStringList names = titles();
    const std::vector<Range> scales = ranges();
    QStringList texts;
    for (int s = 0; s < kStripCount; ++s) {
        const Range& r = scales[std::size_t(s)];
        texts << QStringLiteral("%1, échelle de %2 à %3")
                     .arg(names[s], science::frenchNumber(r.low, kDecimals[s]),
                          science::frenchNumber(r.high, kDecimals[s]));
    }
    return texts;
}

void PaleoChart::setCursorAge(int age) {
    moveCursorTo(age);
}

void PaleoChart::setSummary(const QString& summary) {
    summary_ = summary;
}

void PaleoChart::rescaled() {
    curvesDirty_ = true;
    update();
}

void PaleoChart::curvesChanged() {
    insolationDirty_ = true;
    update(band(kInsolationStrip));
}

QRect PaleoChart::band(int strip) const {
    const QRect b = strips()[std::size_t(strip)];
    const int title = titleHeight();
    return QRect(0, b.top() - title, width(), title + b.height() + scale_.scaled(kGap) - 1);
}

void PaleoChart::resizeEvent(QResizeEvent*) {
    curvesDirty_ = true;
}

void PaleoChart::drawCurves(QPainter& p, int only) const {
    auto wanted = [only](int strip) { return only < 0 || strip == only; };
    p.fillRect(rect(), Qt::white);
    const std::vector<QRect> boxes = strips();
    const QRect area = plotArea();
    const int n = timeline_.sampleCount();
    const auto& orbits = timeline_.orbits();
    const auto& insolation = timeline_.insolation();

    const std::vector<Range> ranges = this->ranges();
    auto yOf = [&](int strip, double v) {
        const QRect& b = boxes[std::size_t(strip)];
        const Range& r = ranges[std::size_t(strip)];
        return b.bottom() - (v - r.low) / (r.high - r.low) * (b.height() - 1);
    };

    // The future, lightly shaded in every strip.
    const double xNow = xOf(0);
    for (const QRect& b : boxes) {
        p.fillRect(QRectF(QPointF(xNow, b.top()), QPointF(b.right() + 1, b.bottom() + 1)),
                   QColor(236, 236, 236));
    }
    // Every 100 000 years, a faint line across the strips.
    const int line = scale_.scaled(1);
    p.setPen(QPen(QColor(215, 215, 215), line));
    for (int age = Timeline::kOldest; age >= Timeline::kNewest; age -= 100000) {
        const double x = std::round(xOf(age)) + line / 2.0;
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }

    const QStringList titles = this->titles();
    const QString details[kStripCount] = {
        QStringLiteral("périodes d'environ 100") + kThin + QStringLiteral("000 et 400") + kThin +
            QStringLiteral("000 ans"),
        QStringLiteral("période d'environ 41") + kThin + QStringLiteral("000 ans"),
        QStringLiteral("périodes de 19") + kThin + QStringLiteral("000 à 23") + kThin +
            QStringLiteral("000 ans"),
        QString(),
        QStringLiteral("EPICA Dome C : bleu glaciaire, rouge interglaciaire"),
    };
    const QFont bold = chartFont(true);
    const QFont plain = chartFont();
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics plainMetrics(plain);
    const int left = leftMargin();
    for (int s = 0; s < kStripCount; ++s) {
        if (!wanted(s)) {
            continue;
        }
        const QRect& b = boxes[std::size_t(s)];
        const int baseline = b.top() - boldMetrics.descent() - scale_.scaled(1);
        p.setPen(Qt::black);
        p.setFont(bold);
        p.drawText(QPointF(b.left(), baseline), titles[s]);
        if (!details[s].isEmpty()) {
            p.setFont(plain);
            p.setPen(textColor(QColor(80, 80, 80), Qt::white));
            // What does not fit beside the title is cut short rather than drawn past the strip.
            const int at = b.left() + boldMetrics.horizontalAdvance(titles[s]) + scale_.scaled(6);
            p.drawText(QPointF(at, baseline),
                       plainMetrics.elidedText(details[s], Qt::ElideRight, std::max(0, b.right() - at)));
        }
        // The scale: top and bottom values at the left.
        p.setFont(plain);
        p.setPen(textColor(QColor(60, 60, 60), Qt::white));
        const Range& r = ranges[std::size_t(s)];
        const QRect labels(0, b.top() - scale_.scaled(2), left - scale_.scaled(4),
                           b.height() + scale_.scaled(4));
        p.drawText(labels, Qt::AlignRight | Qt::AlignTop, science::frenchNumber(r.high, kDecimals[s]));
        p.drawText(labels, Qt::AlignRight | Qt::AlignBottom, science::frenchNumber(r.low, kDecimals[s]));
        if (r.low < 0 && r.high > 0) {
            const double y0 = std::round(yOf(s, 0)) + line / 2.0;
            p.setPen(QPen(QColor(150, 150, 150), line, Qt::DashLine));
            p.drawLine(QPointF(b.left(), y0), QPointF(b.right(), y0));
            p.setPen(textColor(QColor(60, 60, 60), Qt::white));
            p.drawText(
                QRectF(0, y0 - plainMetrics.height() / 2.0, left - scale_.scaled(4), plainMetrics.height()),
                Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
        }
    }

    p.setRenderHint(QPainter::Antialiasing);
    // Glacial cold in blue, interglacial warmth in red, filled from the zero line.
    if (wanted(4)) {
        const QRect& b = boxes[4];
        QPainterPath curve;
        bool started = false;
        const double y0 = yOf(4, 0);
        for (const auto& sample : timeline_.data().iceCore.samples()) {
            const double age = sample.age + science::kYearsFrom1950ToJ2000;
            if (age > Timeline::kOldest) {
                break;
            }
            const QPointF pt(xOf(int(std::lround(age))), yOf(4, std::clamp(sample.temperature, -11.0, 5.0)));
            if (!started) {
                curve.moveTo(pt.x(), y0);
                started = true;
            }
            curve.lineTo(pt);
        }
        curve.lineTo(curve.currentPosition().x(), y0);
        curve.closeSubpath();
        // Filled without an outline: the samples are too dense for a line not to hide the colours,
        // and for smoothing to show.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setClipRect(QRectF(b.left(), b.top(), b.width(), y0 - b.top()), Qt::IntersectClip);
        p.fillPath(curve, QColor(215, 60, 40));
        p.restore();
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setClipRect(QRectF(b.left(), y0, b.width(), b.bottom() + 1 - y0), Qt::IntersectClip);
        p.fillPath(curve, QColor(70, 120, 200));
        p.restore();
    }
    for (int s = 0; s < 4; ++s) {
        if (!wanted(s)) {
            continue;
        }
        QPolygonF curve;
        curve.reserve(n);
        for (int i = 0; i < n; ++i) {
            const auto& o = orbits[std::size_t(i)];
            const double v = s == 0   ? o.eccentricity
                             : s == 1 ? o.obliquity
                             : s == 2 ? o.climaticPrecession()
                                      : insolation[std::size_t(i)];
            curve.append(QPointF(xOf(timeline_.ageOfSample(i)), yOf(s, v)));
        }
        // A one-pixel pen takes the raster engine's fast line path: a new latitude redraws in time
        // for a drag of the scroll bar.
        p.setPen(QPen(curveColour(s), line));
        p.drawPolyline(curve);
    }
    p.setRenderHint(QPainter::Antialiasing, false);

    for (const QRect& b : boxes) {
        QPen frame(QColor(150, 150, 150), line);
        frame.setJoinStyle(Qt::MiterJoin);
        p.setPen(frame);
        p.drawRect(QRectF(b).adjusted(line / 2.0, line / 2.0, -line / 2.0, -line / 2.0));
    }
    if (only >= 0) {
        return;
    }
    // The time axis under the last strip.
    p.setFont(plain);
    p.setPen(textColor(QColor(40, 40, 40), Qt::white));
    const int axisTop = boxes.back().bottom() + scale_.scaled(3);
    const double rowHeight = plainMetrics.height();
    const double labelWidth = scale_.scaled(80);
    for (int age = Timeline::kOldest; age >= Timeline::kNewest; age -= 100000) {
        const QString label =
            age >= 0 ? science::frenchNumber(age, 0) : QStringLiteral("+") + science::frenchNumber(-age, 0);
        const double x = xOf(age);
        // The last label ends at the end of the axis rather than past it.
        const bool last = age == Timeline::kNewest;
        p.drawText(last ? QRectF(x - labelWidth, axisTop, labelWidth, rowHeight)
                        : QRectF(x - labelWidth / 2, axisTop, labelWidth, rowHeight),
                   (last ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop, label);
    }
    p.drawText(QRectF(area.left(), axisTop + rowHeight, xNow - area.left(), rowHeight),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("années avant aujourd'hui (0)"));
    p.drawText(QRectF(xNow, axisTop + rowHeight, area.right() - xNow, rowHeight),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("futur"));
}

QRect PaleoChart::cursorRect(int age) const {
    const QRect area = plotArea();
    const int x = int(std::round(xOf(age)));
    const int half = scale_.scaled(5);
    return QRect(x - half, area.top() - scale_.scaled(1), 2 * half + 1, area.height() + 2 * scale_.scaled(1));
}

void PaleoChart::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    if (curvesDirty_ || curves_.size() != size() * ratio) {
        curves_ = QPixmap(size() * ratio);
        curves_.setDevicePixelRatio(ratio);
        QPainter cp(&curves_);
        drawCurves(cp);
        curvesDirty_ = false;
        insolationDirty_ = false;
    } else if (insolationDirty_) {
        // A new latitude or day: the other curves stay as they are.
        QPainter cp(&curves_);
        cp.setClipRect(band(kInsolationStrip));
        drawCurves(cp, kInsolationStrip);
        insolationDirty_ = false;
    }
    QPainter p(this);
    p.drawPixmap(event->rect(), curves_,
                 QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));

    const QRect area = plotArea();
    const int line = scale_.scaled(1);
    const double x = std::round(xOf(timeline_.cursor())) + line / 2.0;
    p.setPen(QPen(QColor(20, 20, 20), line));
    p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
}

void PaleoChart::moveCursorTo(int age) {
    const int before = timeline_.cursor();
    timeline_.setCursor(age);
    if (timeline_.cursor() == before) {
        return;
    }
    update(cursorRect(before));
    update(cursorRect(timeline_.cursor()));
    emit cursorMoved();
    // Said at once by a screen reader: the new date and what the curves read there. The description
    // first: a screen reader's copy of it is brought up to date before the value change asks for it.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    announce(described);
    QAccessibleValueChangeEvent moved(this, summary_);
    announce(moved);
}

void PaleoChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        moveCursorTo(ageAt(event->position().x()));
    }
}

void PaleoChart::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        moveCursorTo(ageAt(event->position().x()));
    }
}

void PaleoChart::keyPressEvent(QKeyEvent* event) {
    // The axis runs from the oldest date at the left: Left and Page Up go back in time,
    // as they move the program's scroll bars towards their left end.
    const int now = timeline_.cursor();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveCursorTo(now + Timeline::kStep);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveCursorTo(now - Timeline::kStep);
        break;
    case Qt::Key_PageUp:
        moveCursorTo(now + Timeline::kPage);
        break;
    case Qt::Key_PageDown:
        moveCursorTo(now - Timeline::kPage);
        break;
    case Qt::Key_Home:
        moveCursorTo(Timeline::kOldest);
        break;
    case Qt::Key_End:
        moveCursorTo(Timeline::kNewest);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace variorbe::ui
