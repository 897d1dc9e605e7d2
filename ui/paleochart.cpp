// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleochart.h"

#include "accessibility.h"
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

using science::Quantity;
using science::Timeline;

// Lengths at 100 %, scaled with the window.
constexpr int kLeftMargin = 46;
constexpr int kRightMargin = 8;
constexpr int kGap = 5;
constexpr int kTop = 2;
// A floor for the height of a strip: in a window too low for its strips they keep this height and
// run on past the bottom edge, rather than shrink to nothing or to a negative height.
constexpr int kSmallestBox = 16;
// The size of the lessons' text.
constexpr double kChartPoints = 8.25;
// The Antarctic temperature of the interglacial threshold, for the line the colours start from.
constexpr double kThresholdTemperature = -1.8;

// A narrow no-break space, which keeps the groups of digits of a number on one line.
const QString kThin = QString(QChar(0x202F));

// The temperature has no single colour: drawTemperature() picks red or blue for each pixel column.
QColor curveColour(Quantity q) {
    switch (q) {
    case Quantity::Eccentricity:
        return QColor(0xa0, 0x30, 0x1c);
    case Quantity::Obliquity:
        return QColor(0x2b, 0x7a, 0x2b);
    case Quantity::Precession:
        return QColor(0x6b, 0x3f, 0xa0);
    case Quantity::Insolation:
        return QColor(0xc0, 0x70, 0x00);
    case Quantity::Co2:
        return QColor(0x40, 0x40, 0x40);
    case Quantity::SeaLevel:
        return QColor(0x00, 0x78, 0x8c);
    case Quantity::Temperature:
        break;
    }
    return Qt::black;
}

// Taller boxes for the curves with the most detail.
double weight(Quantity q) {
    // Only the proportions count, since layOutStrips() divides by the sum of the weights. The five
    // strips set by the constructor weigh 1 + 1 + 1 + 1.4 + 1.6 = 6, so the temperature gets 1.6 /
    // 6 of the room, about 27 %.
    return q == Quantity::Temperature ? 1.6 : q == Quantity::Insolation ? 1.4 : 1.0;
}

// For the two ends of a scale: 0.06 needs its two decimals, while bounds such as 22 and 25 are
// whole numbers. The insolation's computed bounds are shown to the nearest unit.
int decimals(Quantity q) {
    return q == Quantity::Eccentricity || q == Quantity::Precession ? 2 : 0;
}

// `n` counts thousands: 41 gives "41 000", with the narrow space before the zeros.
QString thousands(int n) {
    return science::frenchNumber(n, 0) + kThin + QStringLiteral("000");
}

} // namespace

PaleoChart::PaleoChart(Timeline& timeline, const Look& look, QWidget* parent)
    : QWidget(parent), timeline_(timeline), look_(look),
      scale_(look.scale), quantities_{Quantity::Eccentricity, Quantity::Obliquity, Quantity::Precession,
                                      Quantity::Insolation, Quantity::Temperature} {
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the background, so paintEvent() has to cover each exposed pixel. It
    // does so because drawCurves() starts by filling the whole pixmap with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::SizeHorCursor);
    setAccessibleName(QStringLiteral("Courbes des 700") + kThin +
                      QStringLiteral("000 dernières années et curseur du temps"));
    // This text spells out the keys that keyPressEvent() handles and the size of their steps: a
    // change to those keys, to Timeline::kStep or to Timeline::kPage has to be carried over here.
    setAccessibleDescription(QStringLiteral("Flèches : 1") + kThin +
                             QStringLiteral("000 ans ; Page précédente, "
                                            "Page suivante : 10") +
                             kThin +
                             QStringLiteral("000 ans ; Début, Fin : bouts de l'axe ; avec Maj, le "
                                            "curseur B ; Échap retire B"));
}

void PaleoChart::setStrips(const std::vector<Quantity>& strips) {
    // An empty choice is refused because plotArea() takes the first and the last box, which an
    // empty list does not have.
    if (strips.empty() || strips == quantities_) {
        return;
    }
    quantities_ = strips;
    curvesDirty_ = true;
    // strips() notices a new size by itself but not a new choice of curves, so the boxes have to
    // be dropped here. Otherwise their number would no longer match quantities_, which is read
    // with the same index.
    boxes_.clear();
    update();
}

QFont PaleoChart::chartFont(bool bold) const {
    return scale_.font(kChartPoints, bold);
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
    // The precession's title has two more lines, why its curve runs opposite to the insolation's; the
    // temperature's one, what tells glacial from interglacial.
    const int title = QFontMetrics(chartFont(true)).height() + scale_.scaled(1);
    // layOutStrips() reserves this height, and drawCurves() and band() measure back from the top
    // of the box with it. Text added above a strip needs its room added here, or it runs into the
    // box.
    return q == Quantity::Precession    ? title + 2 * lineHeight() + scale_.scaled(2)
           : q == Quantity::Temperature ? title + lineHeight()
                                        : title;
}

QString PaleoChart::title(Quantity q) const {
    switch (q) {
    case Quantity::Eccentricity:
        return QStringLiteral("Excentricité");
    case Quantity::Obliquity:
        return QStringLiteral("Obliquité (°)");
    case Quantity::Precession:
        return QStringLiteral("Précession climatique (e·sin ϖ)");
    case Quantity::Insolation:
        // The title holds the latitude and the day, so it goes stale together with the curve. That
        // is why band(), which curvesChanged() repaints, takes in the title row.
        return QStringLiteral("Insolation moyenne du jour (W/m²), %1, %2 (λ = %3°)")
            .arg(science::latitudeText(timeline_.latitude()), science::seasonName(timeline_.day()))
            .arg(science::solarLongitude(timeline_.day()));
    case Quantity::Temperature:
        return QStringLiteral("Température en Antarctique (°C, écart à l'actuel)");
    case Quantity::Co2:
        return QStringLiteral("CO₂ (ppmv)");
    case Quantity::SeaLevel:
        return QStringLiteral("Niveau de la mer (m)");
    }
    return {};
}

// The strips in words, from top to bottom, each with the scale drawn at its left. The obliquity
// reads "Obliquité (°), échelle de 22 à 25".
QStringList PaleoChart::stripTexts() const {
    QStringList texts;
    for (Quantity q : quantities_) {
        const auto [low, high] = range(q);
        texts << QStringLiteral("%1, échelle de %2 à %3")
                     .arg(title(q), science::frenchNumber(low, decimals(q)),
                          science::frenchNumber(high, decimals(q)));
    }
    return texts;
}

// Takes the same path as the mouse and the keys, so cursorMoved() is emitted from here too. An age
// equal to the current one changes nothing and emits nothing, so a listener that sets the same age
// again does not start a loop.
void PaleoChart::setCursorAge(int age) {
    moveCursorTo(age);
}

// Only stored. moveCursorTo() announces it after emitting cursorMoved(), so a directly connected
// listener that calls this from the signal has the new text spoken for that same move.
void PaleoChart::setSummary(const QString& summary) {
    summary_ = summary;
}

// The counterpart for B, to be refreshed while cursorBMoved() is being emitted.
void PaleoChart::setSummaryB(const QString& summary) {
    summaryB_ = summary;
}

void PaleoChart::rescaled() {
    curvesDirty_ = true;
    // The scale can change while the widget keeps its size, which the size test in strips() would
    // not notice.
    boxes_.clear();
    update();
}

// Spans from the top of the first box to the bottom of the last, with the titles and gaps between
// them. Its left edge and width are those of each strip, so xOf() holds for all of them.
QRect PaleoChart::plotArea() const {
    const std::vector<QRect>& s = strips();
    return QRect(QPoint(s.front().left(), s.front().top()), s.back().bottomRight());
}

const std::vector<QRect>& PaleoChart::strips() const {
    // Asked for at every point of every curve (through xOf): kept until the size, the scale or the
    // choice of curves changes.
    if (boxes_.empty() || boxesSize_ != size()) {
        // The size is compared as well as the boxes being cleared in resizeEvent(), because Qt
        // holds back the resize event of a hidden widget until it is shown, and the layout may be
        // asked for before that.
        boxes_ = layOutStrips();
        boxesSize_ = size();
    }
    // The reference leads to the cache itself, whose content changes at the next layout: do not
    // hold on to it across a resize or a change of strips.
    return boxes_;
}

std::vector<QRect> PaleoChart::layOutStrips() const {
    // The strips fill the height left by their titles, their gaps and the time axis (the ages, what
    // they count, the interval between the cursors).
    const int gap = scale_.scaled(kGap);
    // The 3 pixels and the three rows are the ones drawCurves() and intervalRect() use below the
    // last strip. The three places have to agree, or the axis is cut off at the bottom.
    int room = height() - scale_.scaled(kTop) - scale_.scaled(3) - 3 * lineHeight();
    double weights = 0;
    for (Quantity q : quantities_) {
        room -= titleHeight(q) + gap;
        weights += weight(q);
    }
    const int left = leftMargin();
    const int stripWidth = std::max(1, width() - left - scale_.scaled(kRightMargin));
    std::vector<QRect> boxes;
    int y = scale_.scaled(kTop);
    // The weight of the strips already placed. Each height is the difference of two truncated
    // edges: with a room of 100 and three equal weights, the edges fall at 0, 33, 66 and 100 and
    // the heights are 33, 33 and 34, where truncating each height would lose a pixel.
    double above = 0;
    for (Quantity q : quantities_) {
        y += titleHeight(q);
        // Edges rounded, not heights, so that the boxes share the room exactly.
        const int h = std::max(scale_.scaled(kSmallestBox),
                               int(room * (above + weight(q)) / weights) - int(room * above / weights));
        above += weight(q);
        boxes.emplace_back(left, y, stripWidth, h);
        y += h + gap;
    }
    return boxes;
}

// An empty rectangle when the quantity is not among the strips. Otherwise its position in
// quantities_ is also that of its box.
QRect PaleoChart::stripOf(Quantity q) const {
    const auto it = std::find(quantities_.begin(), quantities_.end(), q);
    return it == quantities_.end() ? QRect() : strips()[std::size_t(it - quantities_.begin())];
}

// The third row under the last strip, after the ages and what they count. paintEvent() draws it
// over the stored curves, so it can be repainted alone.
QRect PaleoChart::intervalRect() const {
    const QRect area = plotArea();
    const int row = lineHeight();
    return QRect(0, area.bottom() + scale_.scaled(3) + 2 * row, width(), row);
}

// Linear, with the oldest date on the first pixel and the newest on the last: kOldest gives f = 0
// and the left edge, kNewest gives f = 1 and, thanks to the width less one, exactly the right
// edge. Ages below zero lie in the future.
double PaleoChart::xOf(int age) const {
    const QRect area = plotArea();
    const double f = double(Timeline::kOldest - age) / double(Timeline::kOldest - Timeline::kNewest);
    return area.left() + f * (area.width() - 1);
}

// The inverse of xOf(), snapped to the nearest multiple of the step: with steps of 1000 years, a
// position worth 12 400 years gives 12 000, and one worth 12 600 gives 13 000.
int PaleoChart::ageAt(double x) const {
    const QRect area = plotArea();
    const double f = (x - area.left()) / double(area.width() - 1);
    const double age = Timeline::kOldest - f * (Timeline::kOldest - Timeline::kNewest);
    const int rounded = int(std::lround(age / Timeline::kStep)) * Timeline::kStep;
    // A drag goes on sending positions after the mouse has left the widget, where the formula
    // gives ages beyond the axis; they are held to its ends.
    return std::clamp(rounded, Timeline::kNewest, Timeline::kOldest);
}

void PaleoChart::curvesChanged() {
    const auto it = std::find(quantities_.begin(), quantities_.end(), Quantity::Insolation);
    // With no insolation strip there is nothing to redraw: if setStrips() brings it back later,
    // the whole pixmap is drawn again with the values of that moment.
    if (it == quantities_.end()) {
        return;
    }
    insolationDirty_ = true;
    update(band(int(it - quantities_.begin())));
}

// The full width of the widget, to take in the scale at the left, from the top of the title to
// within the gap under the box, where the lower value of the scale overhangs a little. It stops
// short of the next title, which a redraw of this strip alone would erase without putting back.
QRect PaleoChart::band(int strip) const {
    const QRect b = strips()[std::size_t(strip)];
    const int title = titleHeight(quantities_[std::size_t(strip)]);
    return QRect(0, b.top() - title, width(), title + b.height() + scale_.scaled(kGap) - 1);
}

void PaleoChart::resizeEvent(QResizeEvent*) {
    curvesDirty_ = true;
    boxes_.clear();
}

// Fixed bounds, except for the insolation, whose values shift with the latitude and the day.
// Callers divide by high - low, so the two must differ.
std::pair<double, double> PaleoChart::range(Quantity q) const {
    switch (q) {
    case Quantity::Eccentricity:
        return {0, 0.06};
    case Quantity::Obliquity:
        return {22, 25};
    case Quantity::Precession:
        return {-0.06, 0.06};
    case Quantity::Insolation: {
        const auto& insolation = timeline_.insolation();
        auto [qLow, qHigh] = std::minmax_element(insolation.begin(), insolation.end());
        // A margin of 8 % of the span on each side, and at least 1 W/m². Values from 400 to 550
        // give 388 to 562. Where the Sun stays down at every date, all values are 0 and the scale
        // becomes 0 to 1, so its height is never zero.
        const double pad = std::max(1.0, (*qHigh - *qLow) * 0.08);
        return {std::max(0.0, *qLow - pad), *qHigh + pad};
    }
    case Quantity::Temperature:
        return {-11, 5};
    case Quantity::Co2:
        return {160, 310};
    case Quantity::SeaLevel:
        return {-140, 20};
    }
    return {0, 1};
}

void PaleoChart::drawTemperature(QPainter& p, const QRect& b) const {
    // Each pixel column red where the ice's δD marks an interglacial, blue elsewhere, filled from
    // the threshold to the warmest (red) or coldest (blue) value of the column: a short interglacial
    // stays visible however few samples it holds.
    const auto [low, high] = range(Quantity::Temperature);
    // Values off the scale are held to its ends, so a column cannot leave the box. The vertical
    // axis grows downwards, hence the subtraction from the bottom.
    auto yOf = [&](double v) {
        return b.bottom() - (std::clamp(v, low, high) - low) / (high - low) * (b.height() - 1);
    };
    const double y0 = yOf(kThresholdTemperature);
    const auto& samples = timeline_.data().iceCore.samples();
    const double xToday = xOf(0);
    // The number of years that one pixel column covers, from the same width less one as in xOf().
    const double perColumn = double(Timeline::kOldest - Timeline::kNewest) / (plotArea().width() - 1);
    for (int x = b.left() + 1; x < b.right() && x <= xToday; ++x) {
        // The column's ages, on the core's scale (years before 1950).
        const double older =
            Timeline::kOldest - (x - 0.5 - b.left()) * perColumn - science::kYearsFrom1950ToJ2000;
        // The column centred on x covers half a pixel on either side. The shift between the two
        // time scales is taken off because the timeline counts from a later origin than the core,
        // so the same moment has a smaller age in the core.
        const double younger = older - perColumn;
        // The binary search needs the samples sorted by increasing age. The column takes ages from
        // `younger` up to but not including `older`, so a sample on the edge between two columns
        // is counted once.
        auto it =
            std::lower_bound(samples.begin(), samples.end(), younger,
                             [](const science::IceCoreRecord::Sample& s, double age) { return s.age < age; });
        // Starting values beyond any temperature, replaced by the first sample found; `any` tells
        // whether there was one.
        double warm = -1e9;
        double cold = 1e9;
        bool interglacial = false;
        bool any = false;
        for (; it != samples.end() && it->age < older; ++it) {
            warm = std::max(warm, it->temperature);
            cold = std::min(cold, it->temperature);
            // A single interglacial sample is enough to turn the whole column red.
            interglacial = interglacial || science::isInterglacial(it->deuterium);
            any = true;
        }
        if (!any) {
            // No sample falls inside the column, so the record is asked for its value at the
            // middle date. Where it has none, the column is left blank rather than given an
            // invented colour.
            const double middle = (older + younger) / 2;
            const std::optional<double> t = timeline_.data().iceCore.temperatureAt(middle);
            const std::optional<double> d = timeline_.data().iceCore.deuteriumAt(middle);
            if (!t || !d) {
                continue;
            }
            warm = cold = *t;
            interglacial = science::isInterglacial(*d);
        }
        // At least a few pixels, so that an interglacial that barely passes the threshold still shows.
        const double least = scale_.scaledF(3);
        p.setPen(interglacial ? QColor(215, 60, 40) : QColor(70, 120, 200));
        // Smaller y is higher up. With the threshold at y = 100 and a least height of 3, a warm
        // value at 99 is raised to 97, and a cold one at 101 is lowered to 103.
        const double y = interglacial ? std::min(yOf(warm), y0 - least) : std::max(yOf(cold), y0 + least);
        p.drawLine(QPointF(x + 0.5, y0), QPointF(x + 0.5, y));
    }
    const int line = scale_.scaled(1);
    // Drawn after the columns, so that the dashes stay visible over them. Half the pen's width is
    // added so that the line covers whole pixels.
    p.setPen(QPen(QColor(90, 90, 90), line, Qt::DashLine));
    p.drawLine(QPointF(b.left(), std::round(y0) + line / 2.0),
               QPointF(b.right(), std::round(y0) + line / 2.0));
}

void PaleoChart::drawRecord(QPainter& p, const QRect& b, Quantity q) const {
    const std::optional<science::DatedRecord>& record =
        q == Quantity::Co2 ? timeline_.data().co2 : timeline_.data().seaLevel;
    // The record is optional: without it the strip keeps its title, scale and frame but shows no
    // curve.
    if (!record) {
        return;
    }
    const auto [low, high] = range(q);
    QPolygonF curve;
    for (const auto& s : record->samples()) {
        const double age = s.age + science::kYearsFrom1950ToJ2000;
        if (q == Quantity::SeaLevel && age < science::kSeaLevelFrom) {
            continue;
        }
        if (age > Timeline::kOldest) {
            // Stopping here rather than skipping relies on the samples being in order of
            // increasing age.
            break;
        }
        // The formula of xOf(), written out again because xOf() takes whole years and `age` may
        // hold a fraction.
        const double f = double(Timeline::kOldest - age) / double(Timeline::kOldest - Timeline::kNewest);
        curve.append(
            QPointF(b.left() + f * (b.width() - 1),
                    b.bottom() - (std::clamp(s.value, low, high) - low) / (high - low) * (b.height() - 1)));
    }
    p.setPen(QPen(curveColour(q), scale_.scaled(1)));
    p.drawPolyline(curve);
}

// A negative `only` draws everything. Otherwise it is the index of the one strip to draw, and the
// caller must first have clipped the painter to that strip's band.
void PaleoChart::drawCurves(QPainter& p, int only) const {
    auto wanted = [only](int strip) { return only < 0 || strip == only; };
    // Erases as far as the clip allows: without the clip, redrawing a single strip would wipe the
    // titles and curves of the others.
    p.fillRect(rect(), Qt::white);
    const std::vector<QRect> boxes = strips();
    const QRect area = plotArea();
    const int n = timeline_.sampleCount();
    const auto& orbits = timeline_.orbits();
    const auto& insolation = timeline_.insolation();
    const int count = int(quantities_.size());

    // The future, lightly shaded in every strip.
    const double xNow = xOf(0);
    for (const QRect& b : boxes) {
        // The right() and bottom() of a QRect are its last pixels, while a QRectF ends at its
        // outer edge: the added 1 keeps the shading from falling a pixel short.
        p.fillRect(QRectF(QPointF(xNow, b.top()), QPointF(b.right() + 1, b.bottom() + 1)),
                   QColor(236, 236, 236));
    }
    // Every 100 000 years, a faint line across the strips.
    const int line = scale_.scaled(1);
    p.setPen(QPen(QColor(215, 215, 215), line));
    // Counted down from kOldest, exactly as for the labels of the time axis further down, so that
    // each label stands under its line.
    for (int age = Timeline::kOldest; age >= Timeline::kNewest; age -= 100000) {
        const double x = std::round(xOf(age)) + line / 2.0;
        for (const QRect& b : boxes) {
            p.drawLine(QPointF(x, b.top()), QPointF(x, b.bottom()));
        }
    }

    const QFont bold = chartFont(true);
    const QFont plain = chartFont();
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics plainMetrics(plain);
    const int left = leftMargin();
    const int row = lineHeight();
    const int titleRow = QFontMetrics(bold).height() + scale_.scaled(1);
    for (int s = 0; s < count; ++s) {
        if (!wanted(s)) {
            continue;
        }
        const Quantity q = quantities_[std::size_t(s)];
        const QRect& b = boxes[std::size_t(s)];
        const QString title = this->title(q);
        QString detail;
        switch (q) {
        case Quantity::Eccentricity:
            detail = QStringLiteral("périodes d'environ ") + thousands(100) + QStringLiteral(" et ") +
                     thousands(400) + QStringLiteral(" ans");
            break;
        case Quantity::Obliquity:
            detail = QStringLiteral("période d'environ ") + thousands(41) + QStringLiteral(" ans");
            break;
        case Quantity::Precession:
            detail = QStringLiteral("périodes de ") + thousands(19) + QStringLiteral(" à ") + thousands(23) +
                     QStringLiteral(" ans");
            break;
        case Quantity::Insolation:
            break;
        case Quantity::Temperature:
            detail = QStringLiteral("carotte EPICA Dome C, Jouzel et al. (2007)");
            break;
        case Quantity::Co2:
            detail = QStringLiteral("carottes de glace : 172 à 299 ppmv en 800") + kThin +
                     QStringLiteral("000 ans");
            break;
        case Quantity::SeaLevel:
            detail = QStringLiteral("Spratt et Lisiecki (2016) ; âges d'un modèle calé sur l'insolation");
            break;
        }
        const int titleTop = b.top() - titleHeight(q);
        // drawText() at a point takes the baseline of the text. The bold title and the plain
        // detail share this one, so they line up in spite of their different fonts.
        const int baseline = titleTop + titleRow - boldMetrics.descent() - scale_.scaled(1);
        p.setPen(Qt::black);
        p.setFont(bold);
        p.drawText(QPointF(b.left(), baseline), title);
        if (!detail.isEmpty()) {
            p.setFont(plain);
            p.setPen(look_.textColor(QColor(80, 80, 80), Qt::white));
            const int x = b.left() + boldMetrics.horizontalAdvance(title) + scale_.scaled(6);
            // The CO₂'s title leaves room for today's value at the right. What does not fit beside the
            // title is cut short rather than drawn past the strip.
            const double end = q == Quantity::Co2 ? xNow - scale_.scaledF(124) : b.right();
            // For the CO₂ the limit is the left edge of the box in which today's value is written
            // further down, 124 units left of today: the two numbers go together. A title already
            // past the limit leaves a width of 0, not a negative one.
            p.drawText(QPointF(x, baseline),
                       plainMetrics.elidedText(detail, Qt::ElideRight, std::max(0, int(end) - x)));
        }
        if (q == Quantity::Temperature) {
            p.setFont(plain);
            p.setPen(look_.textColor(QColor(70, 70, 70), Qt::white));
            p.drawText(QRectF(b.left(), titleTop + titleRow - scale_.scaled(2), b.width(), row),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       QStringLiteral("rouge : interglaciaire, δD > −403 ‰ (seuil EPICA, ≈ −1,8 °C, tirets) "
                                      "; bleu : glaciaire"));
        }
        if (q == Quantity::Precession) {
            // Grey, not the curve's purple: text is not read as part of the curve.
            p.setFont(plain);
            p.setPen(look_.textColor(QColor(70, 70, 70), Qt::white));
            // The two rows are those titleHeight() sets aside for this text; a longer wording
            // needs more room there.
            p.drawText(QRectF(b.left(), titleTop + titleRow - scale_.scaled(2), b.width(), 2 * row),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip,
                       QStringLiteral("e·sin ϖ positif : l'été de l'hémisphère Nord tombe près de l'aphélie, "
                                      "les étés du Nord reçoivent moins de soleil (d'où l'allure opposée de "
                                      "l'insolation à 65° N en juin)."));
        }
        // The scale: top and bottom values at the left.
        p.setFont(plain);
        p.setPen(look_.textColor(QColor(60, 60, 60), Qt::white));
        const auto [low, high] = range(q);
        // Slightly taller than the box at both ends, so that the two values sit level with its top
        // and bottom edges.
        const QRect labels(0, b.top() - scale_.scaled(2), left - scale_.scaled(4),
                           b.height() + scale_.scaled(4));
        p.drawText(labels, Qt::AlignRight | Qt::AlignTop, science::frenchNumber(high, decimals(q)));
        p.drawText(labels, Qt::AlignRight | Qt::AlignBottom, science::frenchNumber(low, decimals(q)));
        const double mark = q == Quantity::Temperature ? kThresholdTemperature : 0;
        // Strict comparisons leave out a scale that merely starts at 0, such as the
        // eccentricity's. Among the fixed scales, 0 is marked for the precession and the sea
        // level, and the threshold for the temperature.
        if (low < mark && high > mark) {
            // On the precession's scale, -0.06 to 0.06, in a box 101 pixels high, 0 lies 0.06 /
            // 0.12 × 100 = 50 pixels above the bottom.
            const double y0 =
                std::round(b.bottom() - (mark - low) / (high - low) * (b.height() - 1)) + line / 2.0;
            // The temperature's dashed line is left to drawTemperature(), which runs later: drawn
            // here, it would be covered by the columns.
            if (q != Quantity::Temperature) {
                p.setPen(QPen(QColor(150, 150, 150), line, Qt::DashLine));
                p.drawLine(QPointF(b.left(), y0), QPointF(b.right(), y0));
            }
            // Named only where it does not run into the top or bottom value.
            if (y0 - b.top() >= row && b.bottom() - y0 >= row) {
                p.setPen(look_.textColor(QColor(60, 60, 60), Qt::white));
                p.drawText(QRectF(0, y0 - row / 2.0, left - scale_.scaled(4), row),
                           Qt::AlignRight | Qt::AlignVCenter,
                           mark == 0 ? QStringLiteral("0") : science::frenchNumber(mark, 1));
            }
        }
        if (q == Quantity::Co2) {
            // Today's value lies far above the box: an arrow out of its top at today's date.
            const double x = std::round(xNow) + line / 2.0;
            const auto sc = [this](double at100) { return scale_.scaledF(at100); };
            const QColor red(190, 20, 20);
            p.setPen(QPen(red, sc(1.5)));
            p.drawLine(QPointF(x, b.top() + sc(6)), QPointF(x, titleTop + sc(1)));
            p.drawLine(QPointF(x, titleTop + sc(1)), QPointF(x - sc(3), titleTop + sc(5)));
            p.drawLine(QPointF(x, titleTop + sc(1)), QPointF(x + sc(3), titleTop + sc(5)));
            p.setFont(bold);
            p.setPen(look_.textColor(red, Qt::white));
            // The text ends 4 units left of the arrow: 124 units back from it, less a width of
            // 120.
            p.drawText(QRectF(x - sc(124), titleTop, sc(120), titleRow), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("aujourd'hui : 420 ppmv"));
        }
    }

    // Glacial cold in blue, interglacial warmth in red.
    for (int s = 0; s < count; ++s) {
        // A second pass, after the titles and scales, so that the curves lie over the shading and
        // the grid.
        if (!wanted(s)) {
            continue;
        }
        const Quantity q = quantities_[std::size_t(s)];
        const QRect& b = boxes[std::size_t(s)];
        const auto [low, high] = range(q);
        if (q == Quantity::Temperature) {
            drawTemperature(p, b);
            continue;
        }
        p.setRenderHint(QPainter::Antialiasing);
        if (q == Quantity::Co2 || q == Quantity::SeaLevel) {
            drawRecord(p, b, q);
            // Switched off again after each curve, since the frames and the temperature columns
            // are drawn on whole pixels.
            p.setRenderHint(QPainter::Antialiasing, false);
            continue;
        }
        QPolygonF curve;
        curve.reserve(n);
        for (int i = 0; i < n; ++i) {
            const auto& o = orbits[std::size_t(i)];
            // The orbits, the insolation values and ageOfSample() share one index: sample i is the
            // same date in the three.
            const double v = q == Quantity::Eccentricity ? o.eccentricity
                             : q == Quantity::Obliquity  ? o.obliquity
                             : q == Quantity::Precession ? o.climaticPrecession()
                                                         : insolation[std::size_t(i)];
            // The value is not held to the scale here, unlike in drawRecord(): a fixed range in
            // range() that is too narrow lets the curve run out of its box.
            curve.append(QPointF(xOf(timeline_.ageOfSample(i)),
                                 b.bottom() - (v - low) / (high - low) * (b.height() - 1)));
        }
        // A one-pixel pen takes the raster engine's fast line path: a new latitude redraws in time
        // for a drag of the scroll bar.
        p.setPen(QPen(curveColour(q), line));
        p.drawPolyline(curve);
        p.setRenderHint(QPainter::Antialiasing, false);
    }

    // The frames come last, over the ends of the curves and the shading. They are moved in by half
    // the pen's width so that the line lies just inside the box.
    for (int s = 0; s < count; ++s) {
        if (wanted(s)) {
            QPen frame(QColor(150, 150, 150), line);
            frame.setJoinStyle(Qt::MiterJoin);
            p.setPen(frame);
            p.drawRect(
                QRectF(boxes[std::size_t(s)]).adjusted(line / 2.0, line / 2.0, -line / 2.0, -line / 2.0));
        }
    }
    // The time axis lies outside the band of a single strip and does not change with the
    // insolation.
    if (only >= 0) {
        return;
    }
    // The time axis under the last strip.
    p.setFont(plain);
    p.setPen(look_.textColor(QColor(40, 40, 40), Qt::white));
    const int axisTop = boxes.back().bottom() + scale_.scaled(3);
    const double labelWidth = scale_.scaled(80);
    for (int age = Timeline::kOldest; age >= Timeline::kNewest; age -= 100000) {
        // A future date has a negative age and is written as a positive number after a plus sign.
        const QString label =
            age >= 0 ? science::frenchNumber(age, 0) : QStringLiteral("+") + science::frenchNumber(-age, 0);
        const double x = xOf(age);
        // The last label ends at the end of the axis rather than past it.
        const bool last = age == Timeline::kNewest;
        p.drawText(last ? QRectF(x - labelWidth, axisTop, labelWidth, row)
                        : QRectF(x - labelWidth / 2, axisTop, labelWidth, row),
                   (last ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignTop, label);
    }
    // The caption is split at today's position: years before today are centred on the left part,
    // the future on the right.
    p.drawText(QRectF(area.left(), axisTop + row, xNow - area.left(), row), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("années avant aujourd'hui (0)"));
    p.drawText(QRectF(xNow, axisTop + row, area.right() - xNow, row), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("futur"));
}

// Has to enclose whatever paintEvent() draws for a cursor, both line and letter, or a move leaves
// traces behind. The letter reaches one row to either side of the line and one row above the first
// strip.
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
    // The curves are kept in a pixmap in device pixels and drawn in full again when marked stale,
    // when the size or the pixel ratio differs, or when the contrast setting has changed. That
    // last change is detected here, at the next paint.
    if (curvesDirty_ || curves_.size() != size() * ratio || curvesStrong_ != look_.strongContrast) {
        curves_ = QPixmap(size() * ratio);
        curves_.setDevicePixelRatio(ratio);
        QPainter cp(&curves_);
        drawCurves(cp);
        curvesDirty_ = false;
        curvesStrong_ = look_.strongContrast;
        // The full drawing included the insolation, so a pending redraw of that strip alone is
        // settled too.
        insolationDirty_ = false;
    } else if (insolationDirty_) {
        // A new latitude or day: the other curves stay as they are.
        const int strip = int(std::find(quantities_.begin(), quantities_.end(), Quantity::Insolation) -
                              quantities_.begin());
        // The strip's index is valid here: curvesChanged() raises the flag only while the
        // insolation is shown, and a new choice of strips leads to the full redraw above instead.
        QPainter cp(&curves_);
        cp.setClipRect(band(strip));
        drawCurves(cp, strip);
        insolationDirty_ = false;
    }
    QPainter p(this);
    // Copies just the exposed part. The source is given in device pixels: at a ratio of 2, a
    // rectangle of 30 by 40 at (10, 20) is read from the pixmap at (20, 40) with a size of 60 by
    // 80.
    p.drawPixmap(event->rect(), curves_,
                 QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));

    const QRect area = plotArea();
    const std::optional<int> b = timeline_.cursorB();
    const QFont letters = chartFont(true);
    p.setFont(letters);
    const int line = scale_.scaled(1);
    const int row = lineHeight();
    // The cursors are drawn over the copied pixmap and are not part of it, so moving one costs a
    // copy of two narrow columns and no curve is traced again.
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
        // Centred between the cursors, whichever comes first: with A at 100, B at 200 and a width
        // of 80, it starts at (300 - 80) / 2 = 110 and ends at 190.
        QRectF label((xa + xb - w) / 2, band.top(), w, band.height());
        // Near either end of the axis the label is pushed back inside the widget, so it may no
        // longer be centred on the interval.
        label.moveLeft(std::clamp(label.left(), 0.0, width() - w));
        // Hides the line behind the label, which would otherwise run through the text.
        p.fillRect(label, Qt::white);
        p.setPen(look_.textColor(bColour, Qt::white));
        p.drawText(label, Qt::AlignCenter, text);
    }
    // A comes last, so its solid line covers B's dashes when both stand on one date. It has a
    // letter only when there is a B to tell it from.
    drawCursor(timeline_.cursor(), QColor(20, 20, 20), Qt::SolidLine, b ? QStringLiteral("A") : QString());
}

void PaleoChart::moveCursorTo(int age) {
    const int before = timeline_.cursor();
    timeline_.setCursor(age);
    // What the timeline kept is compared, not `age`: keyPressEvent() passes ages beyond the axis
    // as they are and leaves the limit to setCursor(). Past the end nothing moves, so nothing is
    // emitted or announced.
    if (timeline_.cursor() == before) {
        return;
    }
    update(cursorRect(before));
    update(cursorRect(timeline_.cursor()));
    if (timeline_.cursorB()) {
        update(intervalRect());
    }
    // Records which cursor moved last, before the signal and the announcements, so that code they
    // call already finds it up to date.
    bMovedLast_ = false;
    emit cursorMoved();
    // Said at once by a screen reader: the new date and what the curves read there. The description
    // first: a screen reader's copy of it is brought up to date before the value change asks for it.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    announce(described);
    QAccessibleValueChangeEvent moved(this, summary_);
    announce(moved);
}

void PaleoChart::moveCursorBTo(std::optional<int> age) {
    const std::optional<int> before = timeline_.cursorB();
    if (age) {
        timeline_.setCursorB(*age);
    } else {
        timeline_.clearCursorB();
    }
    // Comparing the optionals covers both cases: B set to the date it already has, and B removed
    // when there was none.
    if (timeline_.cursorB() == before) {
        return;
    }
    // Before and after: one is empty when B appears or goes, and both are set when it moves, so
    // its old place is erased and its new one drawn.
    for (const std::optional<int>& at : {before, timeline_.cursorB()}) {
        if (at) {
            update(cursorRect(*at));
        }
    }
    // The letter A appears or goes with B.
    update(cursorRect(timeline_.cursor()));
    update(intervalRect());
    bMovedLast_ = true;
    emit cursorBMoved();
    // Told as the first cursor's moves are: B's date, what the curves read there, the interval; the
    // description first, as for A.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    announce(described);
    QAccessibleValueChangeEvent moved(this, summaryB_);
    announce(moved);
}

void PaleoChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        moveCursorBTo(ageAt(event->position().x()));
    } else {
        moveCursorTo(ageAt(event->position().x()));
    }
}

void PaleoChart::mouseMoveEvent(QMouseEvent* event) {
    // A move event carries no button of its own, so the held buttons are tested. Shift is read at
    // each move: pressing or releasing it during a drag switches to the other cursor.
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        moveCursorBTo(ageAt(event->position().x()));
    } else {
        moveCursorTo(ageAt(event->position().x()));
    }
}

void PaleoChart::keyPressEvent(QKeyEvent* event) {
    // The axis runs from the oldest date at the left: Left and Page Up go back in time,
    // as they move the program's scroll bars towards their left end.
    const bool second = event->modifiers() & Qt::ShiftModifier;
    // Without a B, Escape falls through to the default case below, so that a parent widget may
    // still use it.
    if (event->key() == Qt::Key_Escape && timeline_.cursorB()) {
        moveCursorBTo(std::nullopt);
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
        // The base class ignores a key it does not use, which passes it on to the parent; hence
        // the return before accept().
        QWidget::keyPressEvent(event);
        return;
    }
    if (second) {
        // With Shift and no B yet, B appears already moved: with A at 20 000 years and steps of
        // 1000, Shift+Left puts it at 21 000.
        moveCursorBTo(to);
    } else {
        moveCursorTo(to);
    }
    event->accept();
}

} // namespace variorbe::ui
