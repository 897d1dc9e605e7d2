// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodogramdialog.h"

#include "app/platform.h"
#include "curves.h"
#include "peaklistaccessible.h"
#include "science/frenchtext.h"
#include "typography.h"
#include "ui/accessibility.h"
#include "ui/panelimage.h"
#include "ui/savefolder.h"
#include "ui/statusline.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace variorbe::paleo {

namespace {

using science::Quantity;

// Both bounds are in thousands of years, like the periods of a spectrum. They limit the search in
// analyse and also fix the two ends of the axis in xOf, so changing one moves every line and label
// of the plot.
constexpr double kShortest = science::kShortestAnalysedPeriod; // kyr
constexpr double kLongest = science::kLongestAnalysedPeriod;   // kyr
// analyse multiplies this by Timeline::kStep to compare it with ages in years. Its two messages
// spell out 20 000 years by hand, so they must change along with this number.
constexpr int kShortestWindow = 20; // kyr of values: below, too few cycles to measure
// In thousands of years, longest first. faintGuides keeps this order, and guideNote lists the
// periods in the order it receives them.
constexpr double kGuides[] = {405, 100, 41, 23, 19};

QString analysisName(Quantity q) {
    return rowText(curve(q).analysisName);
}

// The sign is dropped here: each caller has to say in words whether the years lie before or after
// today.
QString years(int age) {
    return science::frenchNumber(std::abs(age), 0);
}

// One date, as windowText writes its ends.
QString dateText(int age) {
    if (age == 0) {
        return QStringLiteral("aujourd'hui");
    }
    return years(age) +
           (age > 0 ? QStringLiteral(" ans avant aujourd'hui") : QStringLiteral(" ans après aujourd'hui"));
}

} // namespace

// The two cursors may stand in either order. Ages count back from today, so the smaller one is the
// newest: cursors at 400 000 and 100 000 give {100 000, 400 000}. Without a second cursor the
// first one plays no part.
std::pair<int, int> analysisWindow(const science::Timeline& timeline) {
    if (!timeline.cursorB()) {
        return {0, science::kRecordsReach};
    }
    const int a = timeline.cursor();
    const int b = *timeline.cursorB();
    return {std::min(a, b), std::max(a, b)};
}

// Expects newest <= oldest, as analysisWindow returns them. The tests depend on their order, each
// ruling out cases for those below it. Ages of -50 000 and -10 000 fall through to the last line
// and give "de 10 000 à 50 000 ans après aujourd'hui".
QString windowText(int newest, int oldest) {
    if (newest == oldest) {
        return dateText(newest);
    }
    if (newest > 0) {
        return QStringLiteral("de %1 à %2 ans avant aujourd'hui").arg(years(oldest), years(newest));
    }
    // Equal ages have already returned, so oldest is above zero here and dateText writes it as a
    // date before today.
    if (newest == 0) {
        return QStringLiteral("de %1 à aujourd'hui").arg(dateText(oldest));
    }
    // From here on newest is negative, so the window ends in the future; only the place of its
    // older end is left to settle.
    if (oldest > 0) {
        return QStringLiteral("de %1 ans avant à %2 ans après aujourd'hui").arg(years(oldest), years(newest));
    }
    if (oldest == 0) {
        return QStringLiteral("d'aujourd'hui à %1 ans après").arg(years(newest));
    }
    return QStringLiteral("de %1 à %2 ans après aujourd'hui").arg(years(oldest), years(newest));
}

QString peakLabel(const science::SpectralPeak& peak, double length) {
    // The period is rounded to a multiple of the step, then written with as many decimals as the
    // step has. With a step of 0.1, 23.47 becomes 23.5 with one decimal; with a step of 10, 94
    // becomes 90 with none. lround absorbs the small error of the logarithm, which a plain cast
    // could turn into one decimal too few.
    const double step = science::periodStep(peak.period, length);
    const int decimals = step < 1 ? int(std::lround(-std::log10(step))) : 0;
    QString label = QStringLiteral("≈ ") +
                    science::frenchNumber(std::round(peak.period / step) * step, decimals) +
                    QStringLiteral(" ka");
    // Period and length are both in thousands of years, as the values stand 1000 years apart. In a
    // window of 300, a period of 160 gets the note since 320 > 300; one of exactly 150 does not.
    // faintGuides uses the same limit for the guides.
    if (2 * peak.period > length) {
        label += QStringLiteral(" (vu moins de deux fois)");
    }
    return label;
}

PeriodogramView::PeriodogramView(const ui::Scale& scale, QWidget* parent) : QWidget(parent), scale_(scale) {
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget itself; its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Périodogramme"));
    // Focus by Tab or by click is what lets keyPressEvent receive the arrows.
    setFocusPolicy(Qt::StrongFocus);
}

// The new analysis must be stored before labels() is called, since that reads analysis_. The
// current peak goes back to the first because an index into the old peaks may not exist among the
// new ones.
void PeriodogramView::setAnalysis(Analysis analysis) {
    analysis_ = std::move(analysis);
    currentPeak_ = 0;
    const QStringList peaks = labels();
    // Heard when the analysis changes (another curve, a cursor moved) while the view has the focus.
    if (!analysis_.reason.isEmpty()) {
        ui::tell(this, analysis_.reason);
    } else {
        ui::tell(this, peaks.isEmpty()
                           ? QStringLiteral("Aucun pic")
                           : QStringLiteral("Pics principaux : ") + peaks.join(QStringLiteral(", ")));
    }
    update();
}

QStringList PeriodogramView::labels() const {
    QStringList out;
    for (const science::SpectralPeak& p : analysis_.spectrum.peaks) {
        out << peakLabel(p, analysis_.spectrum.length);
    }
    return out;
}

QStringList PeriodogramView::peakTexts() const {
    QStringList out;
    const QStringList names = labels();
    // labels() gives one text per peak in the same order, so one index serves both lists. Powers
    // are fractions here: 0.42 is read as 42 %.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const double power = analysis_.spectrum.peaks[std::size_t(i)].power;
        out << QStringLiteral("%1, hauteur %2").arg(names[i], science::frenchNumber(100 * power, 0)) + kThin +
                   QStringLiteral("%");
    }
    return out;
}

double PeriodogramView::yOf(double power) const {
    // Room above the highest peak for its label.
    const QRect a = plotArea();
    // Power 0 falls on the bottom edge and power 1 about one row below the top. In a plot 300
    // pixels high with rows of 20, a power of 0.5 stands 140 pixels above the bottom.
    return a.bottom() - power * (a.height() - row());
}

// An index outside the peaks gives an empty rectangle, which paintEvent tests for, so the view
// needs no special case when there are no peaks and currentPeak_ is 0.
QRect PeriodogramView::peakRect(int i) const {
    if (i < 0 || std::size_t(i) >= analysis_.spectrum.peaks.size()) {
        return {};
    }
    const science::SpectralPeak& peak = analysis_.spectrum.peaks[std::size_t(i)];
    const int x = int(std::lround(xOf(peak.period * 1000)));
    // One row above the peak is included, so the column of a peak of power 1 reaches about the top
    // of the plot. The column is one row wide on each side of the peak, whatever the width of its
    // label.
    const int top = int(std::lround(yOf(peak.power))) - row();
    const int half = row();
    return QRect(QPoint(x - half, top), QPoint(x + half, plotArea().bottom()));
}

void PeriodogramView::keyPressEvent(QKeyEvent* event) {
    const int count = int(analysis_.spectrum.peaks.size());
    int to = currentPeak_;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        --to;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        ++to;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = count - 1;
        break;
    default:
        // Keys not used here go to the base class, which lets them pass on to the parent widgets,
        // for instance Escape to the dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    // Accepted even when the selection cannot move, so that an arrow pressed on the last peak does
    // not scroll the surrounding scroll area.
    event->accept();
    // Without peaks, End asks for -1 and count - 1 is negative too. The inner max keeps the upper
    // bound at 0, as std::clamp requires a range that is not reversed.
    to = std::clamp(to, 0, std::max(0, count - 1));
    if (count == 0 || to == currentPeak_) {
        return;
    }
    // The column left and the column reached are both repainted, so one call comes before the
    // index changes and one after. The announcement comes last because it is given only the view,
    // whose index must already be the new one.
    update(peakRect(currentPeak_));
    currentPeak_ = to;
    update(peakRect(currentPeak_));
    announceCurrentPeak(this);
}

void PeriodogramView::focusInEvent(QFocusEvent* event) {
    // The frame around the current peak is drawn only while the view has the focus, so gaining or
    // losing it changes the picture.
    update();
    QWidget::focusInEvent(event);
}

void PeriodogramView::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

std::vector<double> PeriodogramView::faintGuides() const {
    std::vector<double> out;
    // Without a spectrum no guide counts as faint: the note stays empty and drawAxes draws the
    // guides in their normal style behind the reason.
    if (analysis_.spectrum.periods.empty()) {
        return out;
    }
    for (double g : kGuides) {
        // Two full cycles must fit in the window. A length of 150 leaves 405 and 100 faint but not
        // 41, which needs 82; even a length of 800 leaves 405 faint, as it needs 810.
        if (analysis_.spectrum.length < 2 * g) {
            out.push_back(g);
        }
    }
    return out;
}

QString PeriodogramView::guideNote() const {
    const std::vector<double> faint = faintGuides();
    if (faint.empty()) {
        return {};
    }
    QStringList names;
    for (double g : faint) {
        names << science::frenchNumber(g, 0);
    }
    // The last name is joined by "et" and the others by commas: 405, 100 and 41 give "405, 100 et
    // 41". A single name has to be taken apart, or it would start with a stray "et".
    const QString list = names.size() == 1 ? names.front()
                                           : names.mid(0, names.size() - 1).join(QStringLiteral(", ")) +
                                                 QStringLiteral(" et ") + names.back();
    return faint.size() == 1
               ? QStringLiteral("En pâle, %1 ka : période trop longue pour être mesurée dans cette "
                                "fenêtre (il faut y voir au moins deux cycles).")
                     .arg(list)
               : QStringLiteral("En pâle, %1 ka : périodes trop longues pour être mesurées dans cette "
                                "fenêtre (il faut y voir au moins deux cycles).")
                     .arg(list);
}

QRect PeriodogramView::plotArea() const {
    // The margins follow the height of the text, so they grow with the scale. Above the plot come
    // two rows of heading, then room for the names of the guides and for raised peak labels; below
    // it, the period values, the axis caption and the guide note.
    const int row = QFontMetrics(scale_.font(kLessonPoints)).height();
    const int left = scale_.scaled(50);
    const int top = 4 * row;
    return QRect(left, top, width() - left - scale_.scaled(16), height() - top - 3 * row);
}

// Takes years, while spectra and guides hold thousands of years, hence the factor 1000 in the
// callers. The axis runs from the longest period on the left to the shortest on the right: between
// 500 and 10, a period of 100 gives f = ln 5 / ln 50, about 0.41 of the width. The period must be
// above zero, and one outside the bounds lands outside the plot.
double PeriodogramView::xOf(double periodYears) const {
    const QRect a = plotArea();
    const double f = std::log(kLongest * 1000 / periodYears) / std::log(kLongest / kShortest);
    return a.left() + f * (a.width() - 1);
}

void PeriodogramView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The order is that of the layers: the guides lie under the curve, the border is drawn over
    // both, and the focus frame comes last so that nothing hides it.
    drawHeading(p);
    drawAxes(p);
    if (analysis_.spectrum.periods.empty()) {
        drawReason(p);
    } else {
        drawSpectrum(p);
    }
    const int line = scale_.scaled(1);
    p.setPen(QPen(QColor(150, 150, 150), line));
    p.drawRect(QRectF(plotArea()).adjusted(line / 2.0, line / 2.0, -line / 2.0, -line / 2.0));
    // The peak the arrows are on, while the view has the keyboard.
    const QRect current = peakRect(currentPeak_);
    if (hasFocus() && !current.isEmpty()) {
        const int w = scale_.scaled(2);
        QPen pen(palette().color(QPalette::Highlight), w);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Drawn half a pen width inside, the stroke stays within peakRect, the only area
        // keyPressEvent repaints. A stroke reaching outside would leave traces when the arrows
        // move on.
        p.drawRect(QRectF(current).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    }
}

int PeriodogramView::row() const {
    return QFontMetrics(scale_.font(kLessonPoints)).height();
}

void PeriodogramView::drawHeading(QPainter& p) const {
    const int row = this->row();
    const QFont bold = scale_.font(kLessonPoints, true);
    const QFont plain = scale_.font(kLessonPoints);
    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(QRect(0, scale_.scaled(2), width(), row), Qt::AlignHCenter, analysis_.title);
    // The plain font stays set on the painter, and drawAxes and drawReason write with it without
    // choosing one. A change of font here or in their order would reach them too.
    p.setFont(plain);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(0, scale_.scaled(2) + row, width(), row), Qt::AlignHCenter, analysis_.window);
}

void PeriodogramView::drawAxes(QPainter& p) const {
    const int row = this->row();
    const auto sc = [this](double at100) { return scale_.scaledF(at100); };
    const int line = scale_.scaled(1);
    const QRect a = plotArea();
    // The period axis: a light line at each round value, named under the plot; the guides
    // are drawn over it.
    for (double t : {500.0, 200.0, 100.0, 50.0, 20.0, 10.0}) {
        // Rounding and then adding half the line width puts the edges of the line on whole pixels,
        // so it stays sharp.
        const double x = std::round(xOf(t * 1000)) + line / 2.0;
        p.setPen(QPen(QColor(225, 225, 225), line));
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(x - sc(30), a.bottom() + sc(2), sc(60), row), Qt::AlignHCenter | Qt::AlignTop,
                   science::frenchNumber(t, 0));
    }
    // The astronomical periods, as guides under the curve; faint where the window is too short.
    const std::vector<double> faint = faintGuides();
    for (double g : kGuides) {
        // Exact comparison of doubles works here because faintGuides copies its values unchanged
        // from kGuides.
        const bool measurable = std::find(faint.begin(), faint.end(), g) == faint.end();
        const double x = std::round(xOf(g * 1000)) + line / 2.0;
        p.setPen(QPen(measurable ? QColor(120, 120, 200) : QColor(205, 205, 230), line,
                      measurable ? Qt::DashLine : Qt::DotLine));
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        p.setPen(measurable ? QColor(70, 70, 160) : QColor(160, 160, 205));
        p.drawText(QRectF(x - sc(30), a.top() - row, sc(60), row), Qt::AlignHCenter | Qt::AlignBottom,
                   science::frenchNumber(g, 0));
    }
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(a.left(), a.bottom() + scale_.scaled(2) + row, a.width(), row), Qt::AlignHCenter,
               QStringLiteral("période (milliers d'années, ka ; échelle logarithmique) ; en haut, en bleu, "
                              "les périodes astronomiques"));
    p.setPen(QColor(70, 70, 160));
    p.drawText(QRect(a.left(), a.bottom() + scale_.scaled(2) + 2 * row, a.width(), row), Qt::AlignHCenter,
               guideNote());
    p.setPen(QColor(60, 60, 60));
    p.save();
    // The origin moves to the middle of the plot's height and the axes turn, so that the text
    // reads upwards. In the turned system the width of the rectangle is the height of the plot.
    // Without the restore below, the labels that follow would be turned as well.
    p.translate(sc(14), a.center().y());
    p.rotate(-90);
    p.drawText(QRect(-a.height() / 2, -row / 2, a.height(), row), Qt::AlignCenter,
               QStringLiteral("puissance relative"));
    p.restore();
    p.drawText(QRect(0, a.top() - row / 2, a.left() - scale_.scaled(4), row),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1"));
    p.drawText(QRect(0, a.bottom() - row / 2, a.left() - scale_.scaled(4), row),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
}

void PeriodogramView::drawReason(QPainter& p) const {
    const int row = this->row();
    const QRect a = plotArea();
    // On a white ground, clear of the guides.
    const QRect room = a.adjusted(row, 0, -row, 0);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // The text is measured with the same room, flags and font as it is drawn with, so the white
    // ground fits it with a small margin and hides the guides only there.
    p.fillRect(p.boundingRect(room, flags, analysis_.reason).adjusted(-row / 2, -row / 4, row / 2, row / 4),
               Qt::white);
    p.setPen(QColor(160, 40, 30));
    p.drawText(room, flags, analysis_.reason);
}

void PeriodogramView::drawSpectrum(QPainter& p) const {
    const int row = this->row();
    const QFont bold = scale_.font(kLessonPoints, true);
    const auto sc = [this](double at100) { return scale_.scaledF(at100); };
    const int line = scale_.scaled(1);
    const QRect a = plotArea();
    const science::Spectrum& spectrum = analysis_.spectrum;
    QPainterPath curve;
    // Needs at least one period, which paintEvent checks before calling. The path starts and ends
    // on the axis, so the fill closes along it, while the outline leaves the base itself undrawn.
    curve.moveTo(xOf(spectrum.periods.front() * 1000), a.bottom());
    for (std::size_t i = 0; i < spectrum.periods.size(); ++i) {
        curve.lineTo(xOf(spectrum.periods[i] * 1000), yOf(spectrum.powers[i]));
    }
    curve.lineTo(xOf(spectrum.periods.back() * 1000), a.bottom());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(curve, QColor(250, 200, 150));
    p.setPen(QPen(QColor(190, 90, 10), sc(1.2)));
    p.drawPath(curve);
    // Each main peak named by its period, strongest first so that weaker labels give way.
    p.setFont(bold);
    std::vector<QRectF> taken;
    const QStringList names = labels();
    for (std::size_t i = 0; i < spectrum.peaks.size(); ++i) {
        const science::SpectralPeak& peak = spectrum.peaks[i];
        const QString& label = names[qsizetype(i)];
        const double w = QFontMetricsF(bold).horizontalAdvance(label) + sc(4);
        const QPointF top(xOf(peak.period * 1000), yOf(peak.power));
        QRectF box(top.x() - w / 2, top.y() - sc(2) - row, w, row);
        // A label near an edge is pushed back inside the plot while its peak stays in place. The
        // clamp needs a plot at least as wide as the label.
        box.moveLeft(std::clamp(box.left(), double(a.left()), a.right() - w));
        // A label that meets an earlier one climbs row by row, but stops once its top is a full
        // row or more above the plot, even if it still overlaps. With rows of 20 and a plot
        // starting at 80, a box at 95 can go to 75, then 55, and no further.
        while (std::any_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(box); }) &&
               box.top() > a.top() - row) {
            box.translate(0, -row);
        }
        taken.push_back(box);
        p.setPen(QPen(QColor(120, 50, 0), line));
        // The line joins the peak to its label, which may have climbed several rows above it.
        p.drawLine(top, QPointF(top.x(), box.bottom()));
        p.fillRect(box, QColor(255, 255, 255, 220));
        p.drawText(box, Qt::AlignCenter, label);
    }
    // Switched off again because paintEvent goes on with the same painter to draw the border and
    // the focus frame.
    p.setRenderHint(QPainter::Antialiasing, false);
}

PeriodogramDialog::PeriodogramDialog(Platform& platform, const science::Timeline& timeline,
                                     const ui::Scale& scale, QWidget* parent)
    : QDialog(parent), platform_(platform), timeline_(timeline), scale_(scale) {
    setWindowTitle(QStringLiteral("Analyse des périodes"));
    setObjectName(QStringLiteral("periodogram"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    outer->addWidget(scroll_);
    auto* content = new QWidget(scroll_);
    auto* layout = new QVBoxLayout(content);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Courbe analysée :"), content);
    quantityChoice_ = new QComboBox(content);
    quantityChoice_->setObjectName(QStringLiteral("quantity"));
    // Items are added in the order of the Quantity values, so an index in the list is the quantity
    // itself. quantity() and analyse convert between the two by a plain cast; sorting or inserting
    // items would break that.
    for (int q = 0; q < science::kQuantityCount; ++q) {
        quantityChoice_->addItem(analysisName(Quantity(q)));
    }
    label->setBuddy(quantityChoice_);
    top->addWidget(label);
    top->addWidget(quantityChoice_, 1);
    layout->addLayout(top);
    view_ = new PeriodogramView(scale_, content);
    layout->addWidget(view_, 1);
    meaning_ = new QLabel(content);
    meaning_->setWordWrap(true);
    meaning_->setText(
        QStringLiteral(
            "Un pic montre un cycle qui revient régulièrement dans la courbe : sa position donne la "
            "durée de ce cycle (sa période), sa hauteur la part des variations de la courbe qu'il "
            "porte. Les valeurs sont d'abord prises tous les 1") +
        kThin +
        QStringLiteral(
            "000 ans (interpolation linéaire entre les mesures), la moyenne et la tendance retirées, "
            "puis adoucies vers les deux bords de la fenêtre (fenêtre de Hann) : coupées net, elles "
            "feraient naître de faux pics à côté des vrais. Un pic est nommé s'il atteint le dixième "
            "du plus haut et dépasse ses voisins ; sa période n'a que les chiffres que la fenêtre "
            "permet de distinguer, d'autant moins qu'elle est courte. « Vu moins de deux fois » : "
            "le cycle dure plus de la moitié de la fenêtre, sa période est incertaine."));
    layout->addWidget(meaning_);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("Co&pier l'image"), content);
    auto* save = new QPushButton(QStringLiteral("&Enregistrer l'image…"), content);
    auto* pdf = new QPushButton(QStringLiteral("E&xporter en PDF…"), content);
    auto* print = new QPushButton(QStringLiteral("&Imprimer…"), content);
    auto* close = new QPushButton(QStringLiteral("&Fermer"), content);
    copy->setObjectName(QStringLiteral("copy"));
    save->setObjectName(QStringLiteral("save"));
    pdf->setObjectName(QStringLiteral("pdf"));
    print->setObjectName(QStringLiteral("print"));
    close->setObjectName(QStringLiteral("close"));
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addWidget(pdf);
    buttons->addWidget(print);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    scroll_->setWidget(content);
    connect(copy, &QPushButton::clicked, this, &PeriodogramDialog::copyImage);
    connect(save, &QPushButton::clicked, this, &PeriodogramDialog::saveImage);
    connect(pdf, &QPushButton::clicked, this, &PeriodogramDialog::exportPdf);
    connect(print, &QPushButton::clicked, this, &PeriodogramDialog::printImage);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Connected only once the list is filled and the view exists: adding the first item already
    // changes the current index and would start an analysis too early. Nothing is analysed by the
    // constructor, so the owner has to call analyse.
    connect(quantityChoice_, &QComboBox::currentIndexChanged, this, [this](int i) { analyse(Quantity(i)); });
    // The title of the save dialog depends on the ending of the suggested name, which saveImage
    // and exportPdf choose through suggestedPath.
    askSavePath = [this](const QString& suggested) {
        return ui::saveFileDialog(this,
                                  suggested.endsWith(QStringLiteral(".pdf"))
                                      ? QStringLiteral("Exporter le périodogramme en PDF")
                                      : QStringLiteral("Enregistrer l'image du périodogramme"),
                                  suggested);
    };
    rescale();
}

void PeriodogramDialog::rescale() {
    setFont(scale_.font(kLessonPoints));
    view_->setMinimumSize(scale_.scaled(560), scale_.scaled(300));
    keepOnScreen();
    view_->update();
}

void PeriodogramDialog::keepOnScreen() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return; // the window system keeps it to the screen
    }
    const QRect screen = this->screen()->availableGeometry();
    // The frame is known once the window is shown; before, the main window's is the best guess.
    const QWidget* framed = isVisible() || parentWidget() == nullptr ? this : parentWidget()->window();
    const QRect outside = framed->frameGeometry();
    const QRect inside = framed->geometry();
    // What the frame adds on each side: with a title bar of 30 pixels the inside starts 30 below
    // the outside, so the top margin is 30. Taken off the screen, these margins leave the room for
    // the content.
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                         outside.right() - inside.right(), outside.bottom() - inside.bottom());
    const QSize room = screen.size().shrunkBy(frame);
    // given_ is set before resize so that resizeEvent can recognise the size as the dialog's own.
    // Only given_ is cut to the room: if the user chose a width of 900 and 800 fits, chosen_ keeps
    // 900 and it comes back on a larger screen.
    given_ = chosen_.value_or(QSize(scale_.scaled(720), scale_.scaled(520))).boundedTo(room);
    resize(given_);
    if (isVisible()) {
        const QRect f = frameGeometry();
        // right() is the last pixel inside, hence the + 1: on a screen 1920 wide starting at 0, a
        // frame of 720 may start at 1200 at most. When the frame is larger than the screen, the
        // max keeps its top left corner visible and the clamp's range valid.
        move(std::clamp(f.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - f.width())),
             std::clamp(f.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - f.height())));
    }
}

void PeriodogramDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Any other size than the one keepOnScreen gave comes from the user (or the window manager
    // on the user's behalf).
    if (event->size() != given_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        chosen_ = event->size();
    }
}

void PeriodogramDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The call made from the constructor finds the window hidden and leaves its position alone, so
    // the move onto the screen has to happen here.
    keepOnScreen();
}

science::Quantity PeriodogramDialog::quantity() const {
    return Quantity(quantityChoice_->currentIndex());
}

// Resamples the chosen curve over the window, then hands the view either a spectrum or the reason
// there is none. The cursors, latitude and day are read at the time of the call and the dialog
// does not watch the timeline, so a change there needs another call.
void PeriodogramDialog::analyse(Quantity q) {
    // The list is changed first so that it always agrees with the analysis shown. The signal then
    // runs this method again with equal indexes, and the return avoids doing the work twice.
    if (quantityChoice_->currentIndex() != int(q)) {
        quantityChoice_->setCurrentIndex(int(q)); // comes back here through the signal
        return;
    }
    const auto [newest, oldest] = analysisWindow(timeline_);
    const bool betweenCursors = timeline_.cursorB().has_value();
    const science::Resampled r = science::resample(timeline_, q, newest, oldest);
    Analysis analysis;
    analysis.title = QStringLiteral("Périodogramme : ") + analysisName(q);
    if (q == Quantity::Insolation) {
        analysis.title +=
            QStringLiteral(", %1, %2")
                .arg(science::latitudeText(timeline_.latitude()), science::seasonName(timeline_.day()));
    }
    const int count = int(r.values.size());
    if (count == 0) {
        // With no values there is no covered span to show, so the window asked for is written; the
        // other branch writes the span the values really cover, which may be narrower.
        analysis.window = QStringLiteral("Fenêtre analysée : ") + windowText(newest, oldest);
        analysis.reason = betweenCursors ? QStringLiteral("Pas de valeurs de cette courbe entre A et B.")
                                         : QStringLiteral("Pas de valeurs de cette courbe : son fichier de "
                                                          "données n'a pas pu être lu.");
    } else {
        analysis.window = QStringLiteral("Fenêtre analysée : %1 (%2 valeurs)")
                              .arg(windowText(r.newest, r.oldest))
                              .arg(count);
        const int shortest = kShortestWindow * science::Timeline::kStep;
        // Two tests with different remedies: cursors 15 000 years apart fail this one, while
        // cursors 100 000 apart around values covering only 12 000 fail the next. A span of
        // exactly 20 000 years passes both.
        if (oldest - newest < shortest) {
            analysis.reason =
                QStringLiteral("Fenêtre trop courte pour mesurer des périodes : écartez les deux "
                               "curseurs d'au moins 20") +
                kThin + QStringLiteral("000 ans, ou retirez le curseur B (Échap).");
        } else if (r.oldest - r.newest < shortest) {
            analysis.reason =
                QStringLiteral("Trop peu de valeurs de cette courbe entre A et B : elles couvrent "
                               "moins de 20") +
                kThin + QStringLiteral("000 ans, il en faut au moins autant pour mesurer des périodes.");
        } else {
            // The count stands for the length in thousands of years, so no period longer than the
            // window is looked for: 301 values limit the search to 301. The tests above leave
            // enough values for this upper limit to stay above the lower one.
            analysis.spectrum = science::periodogram(r.values, kShortest, std::min(kLongest, double(count)));
            if (analysis.spectrum.periods.empty()) {
                // Nothing left around the trend: a curve that stays the same, as the insolation
                // of the polar night.
                analysis.reason = betweenCursors
                                      ? QStringLiteral("Cette courbe ne varie pas entre A et B : pas de "
                                                       "période à mesurer.")
                                      : QStringLiteral("Cette courbe ne varie pas dans la fenêtre analysée : "
                                                       "pas de période à mesurer.");
            }
        }
    }
    view_->setAnalysis(std::move(analysis));
}

QImage PeriodogramDialog::image() const {
    // As the panels' pictures: twice the screen's size, at most kMaxImageSide on the longest side.
    const QSize size = view_->size();
    // If the limit were 4000 pixels, a view 2500 wide would be drawn at 1.6 instead of 2. The same
    // factor serves both sides, so the proportions are kept.
    const qreal scale = std::min(qreal(2), qreal(ui::kMaxImageSide) / std::max(size.width(), size.height()));
    QImage image(std::min(ui::kMaxImageSide, int(std::lround(size.width() * scale))),
                 std::min(ui::kMaxImageSide, int(std::lround(size.height() * scale))), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Finer than the screen, the view is drawn on a finer grid, its text hinted to it; coarser,
    // it is drawn reduced, straight to the picture's size, never at full size first.
    if (scale >= 1) {
        image.setDevicePixelRatio(scale);
    }
    QPainter p(&image);
    if (scale < 1) {
        p.scale(scale, scale);
    }
    view_->render(&p);
    // The painter has to let go of the image before it is changed. The ratio then returns to 1, so
    // that whoever receives the picture counts its real pixels and not the view's smaller units.
    p.end();
    image.setDevicePixelRatio(1);
    return image;
}

void PeriodogramDialog::copyImage() {
    QGuiApplication::clipboard()->setImage(image());
    ui::confirm(this, QStringLiteral("Image du périodogramme copiée dans le presse-papiers."));
}

QString PeriodogramDialog::suggestedPath(const QString& suffix) const {
    return QDir(ui::saveFolder())
        .filePath(QStringLiteral("periodogramme-%1.%2").arg(rowText(curve(quantity()).fileSlug), suffix));
}

QString PeriodogramDialog::pageTitle() const {
    return QStringLiteral("Périodogramme : ") + analysisName(quantity());
}

void PeriodogramDialog::saveImage() {
    const QString path = askSavePath(suggestedPath(QStringLiteral("png")));
    // An empty path means no file was chosen: nothing is drawn, written or announced.
    if (path.isEmpty()) {
        return;
    }
    saved(ui::savePng(image(), path), path, QStringLiteral("Image du périodogramme enregistrée"));
}

void PeriodogramDialog::exportPdf() {
    const QString path = askSavePath(suggestedPath(QStringLiteral("pdf")));
    if (path.isEmpty()) {
        return;
    }
    saved(ui::savePdf(path, image(), pageTitle(), QDate::currentDate()), path,
          QStringLiteral("PDF du périodogramme enregistré"));
}

void PeriodogramDialog::saved(const QString& error, const QString& path, const QString& what) {
    // An empty error text stands for success. The folder is remembered only then, so a failed save
    // does not change where the next dialog opens.
    if (!error.isEmpty()) {
        platform_.showError(error);
        return;
    }
    ui::rememberSaveFolder(path);
    ui::confirm(this, QStringLiteral("%1 dans « %2 ».").arg(what, QDir::toNativeSeparators(path)));
}

void PeriodogramDialog::printImage() {
    ui::printPicture(image(), windowTitle(), QStringLiteral("Imprimer le périodogramme"), pageTitle(), this);
}

} // namespace variorbe::paleo
