// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet.h"

#include "icecomparison.h"
#include "investigationpane.h"
#include "investigations/measure.h"
#include "paleochart.h"
#include "periodogramdialog.h"
#include "stripchoice.h"
#include "ui/fonts.h"
#include "ui/look.h"

#include <QDate>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace variorbe::paleo {

namespace {

using investigations::AnswerKind;
using investigations::Step;

// The chart and the periodogram as a panel at 100 % shows them, in pixels.
constexpr int kChartWidth = 900;
constexpr int kChartHeight = 430;
// Added under the chart only when the situation has a periodogram: the picture is then 900 × 760
// instead of 900 × 430, or 1800 × 1520 device pixels at a ratio of 2.
constexpr int kPeriodogramHeight = 330;

// Sized in points, so the text keeps its physical size whatever the resolution of the page device.
QFont pageFont(double points, bool bold = false) {
    QFont f;
    f.setFamilies(ui::layoutFamilies());
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Writes `text` across `width` from `top`, and returns the height it took.
double writeText(QPainter& p, double left, double top, double width, const QString& text, const QFont& font) {
    p.setFont(font);
    // The room is far taller than any page, so the text wraps by width alone and its full height
    // is measured.
    const QRectF room(left, top, width, 1e6);
    const QRectF used = p.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    p.drawText(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return used.height();
}

// Must keep the same flags and wrapping as writeText: the page breaks rely on both giving the same
// height.
double textHeight(QPainter& p, double width, const QString& text, const QFont& font) {
    p.setFont(font);
    return p.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text)
        .height();
}

// What a step asks, as the sheet writes it: the question, the choices to tick.
QString questionText(const Step& s) {
    // A step without choices gives the question alone; otherwise each choice takes a line of its
    // own, numbered from 1.
    QString text = s.question;
    for (int i = 0; i < s.choices.size(); ++i) {
        text += QStringLiteral("\n☐ %1. %2").arg(i + 1).arg(s.choices[i]);
    }
    return text;
}

} // namespace

QImage stepPicture(science::Timeline& timeline, const investigations::Situation& situation,
                   Platform& platform, double ratio) {
    // Comes first because the chart, the ice notes and the periodogram below all work from this
    // timeline.
    investigations::applySituation(situation, timeline);
    const science::PaleoData& data = timeline.data();
    const ui::Look look{.scale = ui::Scale(1)};
    PaleoChart chart(timeline, look, nullptr);
    // A situation that names no curves gets the same ones as a panel's default choice.
    std::vector<science::Quantity> curves =
        situation.curves.empty() ? StripChoice::defaultStrips() : situation.curves;
    // A record whose file could not be read has no strip, as on the panel.
    std::erase_if(curves, [&](science::Quantity q) {
        // A null record removes only these three quantities. Any other quantity keeps its strip
        // even when recordOf finds nothing for it.
        return science::recordOf(data, q) == nullptr &&
               (q == science::Quantity::Co2 || q == science::Quantity::SeaLevel ||
                q == science::Quantity::Benthic);
    });
    // A step may ask only for curves that were just removed; insolation is not among those that
    // can be, so the chart keeps one strip.
    if (curves.empty()) {
        curves = {science::Quantity::Insolation};
    }
    chart.setStrips(curves);
    const auto [newest, oldest] = investigations::windowOf(situation);
    // Both ice models are compared with the benthic record over the step's own window, so each
    // note speaks of the stretch being drawn.
    for (science::Quantity model : {science::Quantity::ImbrieIce, science::Quantity::GanopolskiIce}) {
        chart.setStripNote(model,
                           compareIce(timeline, model, science::Quantity::Benthic, newest, oldest).note);
    }
    // The chart is never shown, so no window or layout gives it a size before it is rendered.
    chart.resize(kChartWidth, kChartHeight);
    const int height = kChartHeight + (situation.periodogram ? kPeriodogramHeight : 0);
    QImage image(QSize(kChartWidth, height) * ratio, QImage::Format_RGB32);
    // Lets the painter count in panel pixels while the image holds `ratio` times as many each way.
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, so the ground must be painted before anything else.
    image.fill(Qt::white);
    QPainter p(&image);
    chart.render(&p);
    if (situation.periodogram) {
        PeriodogramDialog dialog(platform, timeline, look.scale, nullptr);
        dialog.analyse(*situation.periodogram);
        PeriodogramView* view = dialog.view();
        // Taken out of the dialog so that the dialog's layout does not decide its size.
        view->setParent(nullptr);
        view->resize(kChartWidth, kPeriodogramHeight);
        view->render(&p, QPoint(0, kChartHeight));
        // Given back so that it is destroyed with the dialog as its child.
        view->setParent(&dialog);
    }
    p.end();
    // The caller gets an image of plain pixels, 1800 × 860 for a chart alone at a ratio of 2, to
    // be scaled to the paper.
    image.setDevicePixelRatio(1);
    return image;
}

// Lays the sheet out from top to bottom with `y` as the running position: each block is written at
// `y`, then adds its height and a gap. Each step is measured in full before any of it is drawn,
// which decides whether it starts a new page.
bool drawWorksheet(QPagedPaintDevice& pages, const investigations::Investigation& inv,
                   const science::PaleoData& data, Platform& platform, bool teacher) {
    QPainter p(&pages);
    if (!p.isActive()) {
        return false;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Into a PDF, the default is JPEG, which blurs the curves and their letters.
    p.setRenderHint(QPainter::LosslessImageRendering);
    // Only the size of this rectangle is used; all positions on the page are counted from 0.
    const QRectF paper = pages.pageLayout().paintRectPixels(pages.logicalDpiX());
    const double width = paper.width();
    const double bottom = paper.height();
    const double gap = pages.logicalDpiY() / 8.0; // 3 mm
    const QFont title = pageFont(16, true);
    const QFont heading = pageFont(12, true);
    const QFont body = pageFont(10.5);
    const QFont small = pageFont(9);

    double y = 0;
    y += writeText(p, 0, y, width, inv.title, title) + gap / 2;
    const QString day =
        QLocale(QLocale::French, QLocale::France).toString(QDate::currentDate(), QLocale::LongFormat);
    y += writeText(
             p, 0, y, width,
             teacher
                 ? QStringLiteral("Fiche du professeur, avec les réponses attendues — Variorbe, %1").arg(day)
                 : QStringLiteral("Nom : ____________________   Classe : ________   Date : ____________"),
             small) +
         gap;
    if (!inv.introduction.isEmpty()) {
        y += writeText(p, 0, y, width, inv.introduction, body) + gap;
    }
    science::Timeline timeline(data);
    for (std::size_t i = 0; i < inv.steps.size(); ++i) {
        const Step& s = inv.steps[i];
        const QImage picture = stepPicture(timeline, s.situation, platform);
        // As wide as the page unless that would take over 45 % of its height. On 180 × 260 mm, a
        // 900 × 430 picture takes the full 180 × 86 mm, while a 900 × 760 one is held to 117 mm
        // high and about 139 mm wide.
        const QSizeF shown = QSizeF(picture.size()).scaled(QSizeF(width, bottom * 0.45), Qt::KeepAspectRatio);
        const QString head = QStringLiteral("Étape %1 : %2").arg(i + 1).arg(s.title);
        const QString asked = questionText(s);
        const QString answer = teacher ? expectedAnswer(s) : QString();
        // The teacher's answer is measured as it will be written; the pupil gets three lines of
        // body text.
        const double answerRoom =
            teacher ? textHeight(p, width, answer, body) : 3 * QFontMetricsF(body, &pages).lineSpacing();
        // Four gaps are reserved where the drawing below uses two and a half, which leaves a
        // little slack at the foot of the page.
        const double needed = textHeight(p, width, head, heading) + shown.height() +
                              textHeight(p, width, asked, body) + answerRoom + 4 * gap;
        // A step is moved whole, so that its heading, picture, question and answer stay together.
        if (y + needed > bottom && y > 0) {
            if (!pages.newPage()) {
                return false;
            }
            y = 0;
        }
        y += writeText(p, 0, y, width, head, heading) + gap / 2;
        p.drawImage(QRectF(QPointF((width - shown.width()) / 2, y), shown), picture);
        y += shown.height() + gap / 2;
        y += writeText(p, 0, y, width, asked, body) + gap / 2;
        if (teacher) {
            p.setPen(QColor(0, 90, 0));
            y += writeText(p, 0, y, width, answer, body) + gap;
            // writeText draws with the current pen, so the next step's heading would come out
            // green without this.
            p.setPen(Qt::black);
        } else {
            const double line = QFontMetricsF(body, &pages).lineSpacing();
            p.setFont(body);
            p.drawText(QPointF(0, y + line), QStringLiteral("Réponse :"));
            // One 150th of an inch, about 0.17 mm, at any resolution.
            p.setPen(QPen(QColor(150, 150, 150), pages.logicalDpiX() / 150.0));
            for (int k = 1; k <= 2; ++k) {
                // The rules start at 12 % of the width to leave room for "Réponse :", and lie 1.4
                // and 2.8 lines down, within the three lines reserved.
                p.drawLine(QPointF(width * 0.12, y + k * line * 1.4), QPointF(width, y + k * line * 1.4));
            }
            p.setPen(Qt::black);
            y += answerRoom + gap;
        }
    }
    return p.end();
}

QString worksheetFileName(const investigations::Investigation& inv, bool teacher) {
    // Decomposition splits "é" into "e" and a combining accent, so that removing the marks keeps
    // the letter. "Le CO₂ à l'été" becomes "le-co2-a-l-ete".
    QString slug = inv.title.normalized(QString::NormalizationForm_D).toLower();
    static const QRegularExpression marks(QStringLiteral("[\\x{0300}-\\x{036f}]"));
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    slug.remove(marks);
    // Canonical decomposition leaves the subscript as it is, and the next replacement would turn
    // it into a hyphen.
    slug.replace(QStringLiteral("₂"), QStringLiteral("2"));
    slug.replace(others, QStringLiteral("-"));
    // Each run of other characters became a single hyphen, so there is at most one to take off at
    // either end.
    slug = slug.mid(slug.startsWith(QLatin1Char('-')) ? 1 : 0);
    if (slug.endsWith(QLatin1Char('-'))) {
        slug.chop(1);
    }
    return (teacher ? QStringLiteral("fiche-professeur-") : QStringLiteral("fiche-eleve-")) + slug +
           QStringLiteral(".pdf");
}

} // namespace variorbe::paleo
