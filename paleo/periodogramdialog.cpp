// SPDX-License-Identifier: GPL-3.0-or-later
#include "periodogramdialog.h"

#include "app/platform.h"
#include "curves.h"
#include "science/frenchtext.h"
#include "typography.h"
#include "ui/panelimage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace variorbe::paleo {

namespace {

using science::Quantity;

constexpr double kShortest = 10;  // kyr
constexpr double kLongest = 500;  // kyr
constexpr int kFewestValues = 20; // below, the window holds too few cycles to measure
constexpr double kGuides[] = {405, 100, 41, 23, 19};

QString analysisName(Quantity q) {
    return rowText(curve(q).analysisName);
}

QString kyr(double period) {
    return science::frenchNumber(period, period < 100 ? 1 : 0) + QStringLiteral(" ka");
}

} // namespace

std::pair<int, int> analysisWindow(const science::Timeline& timeline) {
    if (!timeline.cursorB()) {
        return {0, science::kRecordsReach};
    }
    const int a = timeline.cursor();
    const int b = *timeline.cursorB();
    return {std::min(a, b), std::max(a, b)};
}

PeriodogramView::PeriodogramView(const ui::Scale& scale, QWidget* parent) : QWidget(parent), scale_(scale) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Périodogramme"));
}

void PeriodogramView::setSpectrum(const science::Spectrum& spectrum, const QString& title,
                                  const QString& window) {
    spectrum_ = spectrum;
    title_ = title;
    window_ = window;
    QStringList peaks;
    for (const science::SpectralPeak& p : spectrum_.peaks) {
        peaks << kyr(p.period);
    }
    setAccessibleDescription(peaks.isEmpty()
                                 ? QStringLiteral("Aucun pic")
                                 : QStringLiteral("Pics principaux : ") + peaks.join(QStringLiteral(", ")));
    update();
}

QRect PeriodogramView::plotArea() const {
    const int row = QFontMetrics(scale_.font(kLessonPoints)).height();
    const int left = scale_.scaled(50);
    const int top = 4 * row;
    return QRect(left, top, width() - left - scale_.scaled(16), height() - top - 3 * row);
}

double PeriodogramView::xOf(double periodYears) const {
    const QRect a = plotArea();
    const double f = std::log(kLongest * 1000 / periodYears) / std::log(kLongest / kShortest);
    return a.left() + f * (a.width() - 1);
}

void PeriodogramView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFont plain = scale_.font(kLessonPoints);
    const QFont bold = scale_.font(kLessonPoints, true);
    const int row = QFontMetrics(plain).height();
    const auto sc = [this](double at100) { return scale_.scaledF(at100); };
    const int line = scale_.scaled(1);
    const QRect a = plotArea();

    p.setFont(bold);
    p.setPen(Qt::black);
    p.drawText(QRect(0, scale_.scaled(2), width(), row), Qt::AlignHCenter, title_);
    p.setFont(plain);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(0, scale_.scaled(2) + row, width(), row), Qt::AlignHCenter, window_);

    // The astronomical periods, as guides under the curve.
    for (double g : kGuides) {
        const double x = std::round(xOf(g * 1000)) + line / 2.0;
        p.setPen(QPen(QColor(120, 120, 200), line, Qt::DashLine));
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        p.setPen(QColor(70, 70, 160));
        p.drawText(QRectF(x - sc(30), a.top() - row, sc(60), row), Qt::AlignHCenter | Qt::AlignBottom,
                   science::frenchNumber(g, 0));
    }
    // The period axis: a light line at each round value, named under the guides.
    p.setPen(QColor(60, 60, 60));
    for (double t : {500.0, 200.0, 100.0, 50.0, 20.0, 10.0}) {
        const double x = std::round(xOf(t * 1000)) + line / 2.0;
        p.setPen(QPen(QColor(225, 225, 225), line));
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(x - sc(30), a.bottom() + sc(2), sc(60), row), Qt::AlignHCenter | Qt::AlignTop,
                   science::frenchNumber(t, 0));
    }
    p.drawText(QRect(a.left(), a.bottom() + scale_.scaled(2) + row, a.width(), row), Qt::AlignHCenter,
               QStringLiteral("période (milliers d'années, ka ; échelle logarithmique) ; en haut, en bleu, "
                              "les périodes astronomiques"));
    p.save();
    p.translate(sc(14), a.center().y());
    p.rotate(-90);
    p.drawText(QRect(-a.height() / 2, -row / 2, a.height(), row), Qt::AlignCenter,
               QStringLiteral("puissance relative"));
    p.restore();
    p.drawText(QRect(0, a.top() - row / 2, a.left() - scale_.scaled(4), row),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("1"));
    p.drawText(QRect(0, a.bottom() - row / 2, a.left() - scale_.scaled(4), row),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));

    // Room above the highest peak for its label.
    auto yOf = [&](double power) { return a.bottom() - power * (a.height() - row); };
    if (spectrum_.periods.empty()) {
        p.setPen(QColor(160, 40, 30));
        p.drawText(a, Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Fenêtre trop courte pour mesurer des périodes : écartez les deux curseurs "
                                  "d'au moins 20") +
                       kThin + QStringLiteral("000 ans, ou retirez le curseur B (Échap)."));
    } else {
        QPainterPath curve;
        curve.moveTo(xOf(spectrum_.periods.front() * 1000), a.bottom());
        for (std::size_t i = 0; i < spectrum_.periods.size(); ++i) {
            curve.lineTo(xOf(spectrum_.periods[i] * 1000), yOf(spectrum_.powers[i]));
        }
        curve.lineTo(xOf(spectrum_.periods.back() * 1000), a.bottom());
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(curve, QColor(250, 200, 150));
        p.setPen(QPen(QColor(190, 90, 10), sc(1.2)));
        p.drawPath(curve);
        // Each main peak named by its period, strongest first so that weaker labels give way.
        p.setFont(bold);
        std::vector<QRectF> taken;
        for (const science::SpectralPeak& peak : spectrum_.peaks) {
            const QString label = kyr(peak.period);
            const double w = QFontMetricsF(bold).horizontalAdvance(label) + sc(4);
            const QPointF top(xOf(peak.period * 1000), yOf(peak.power));
            QRectF box(top.x() - w / 2, top.y() - sc(2) - row, w, row);
            box.moveLeft(std::clamp(box.left(), double(a.left()), a.right() - w));
            while (
                std::any_of(taken.begin(), taken.end(), [&](const QRectF& r) { return r.intersects(box); }) &&
                box.top() > a.top() - row) {
                box.translate(0, -row);
            }
            taken.push_back(box);
            p.setPen(QPen(QColor(120, 50, 0), line));
            p.drawLine(top, QPointF(top.x(), box.bottom()));
            p.fillRect(box, QColor(255, 255, 255, 220));
            p.drawText(box, Qt::AlignCenter, label);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    p.setPen(QPen(QColor(150, 150, 150), line));
    p.drawRect(QRectF(a).adjusted(line / 2.0, line / 2.0, -line / 2.0, -line / 2.0));
}

PeriodogramDialog::PeriodogramDialog(Platform& platform, const science::Timeline& timeline,
                                     const ui::Scale& scale, QWidget* parent)
    : QDialog(parent), platform_(platform), timeline_(timeline), scale_(scale) {
    setWindowTitle(QStringLiteral("Analyse des périodes"));
    setObjectName(QStringLiteral("periodogram"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Courbe analysée :"), this);
    quantityChoice_ = new QComboBox(this);
    quantityChoice_->setObjectName(QStringLiteral("quantity"));
    for (int q = 0; q < science::kQuantityCount; ++q) {
        quantityChoice_->addItem(analysisName(Quantity(q)));
    }
    label->setBuddy(quantityChoice_);
    top->addWidget(label);
    top->addWidget(quantityChoice_, 1);
    layout->addLayout(top);
    view_ = new PeriodogramView(scale_, this);
    layout->addWidget(view_, 1);
    meaning_ = new QLabel(this);
    meaning_->setWordWrap(true);
    meaning_->setText(QStringLiteral("Un pic montre un cycle qui revient régulièrement dans la courbe : sa "
                                     "position donne la durée de ce "
                                     "cycle (sa période), sa hauteur la part des variations de la courbe "
                                     "qu'il porte. Les valeurs sont "
                                     "d'abord prises tous les 1") +
                      kThin +
                      QStringLiteral("000 ans (interpolation linéaire entre les mesures), la moyenne et la "
                                     "tendance retirées."));
    layout->addWidget(meaning_);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(QStringLiteral("Co&pier l'image"), this);
    auto* save = new QPushButton(QStringLiteral("&Enregistrer l'image…"), this);
    auto* pdf = new QPushButton(QStringLiteral("E&xporter en PDF…"), this);
    auto* print = new QPushButton(QStringLiteral("&Imprimer…"), this);
    auto* close = new QPushButton(QStringLiteral("&Fermer"), this);
    copy->setObjectName(QStringLiteral("copy"));
    save->setObjectName(QStringLiteral("save"));
    pdf->setObjectName(QStringLiteral("pdf"));
    print->setObjectName(QStringLiteral("print"));
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addWidget(pdf);
    buttons->addWidget(print);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, &PeriodogramDialog::copyImage);
    connect(save, &QPushButton::clicked, this, &PeriodogramDialog::saveImage);
    connect(pdf, &QPushButton::clicked, this, &PeriodogramDialog::exportPdf);
    connect(print, &QPushButton::clicked, this, &PeriodogramDialog::printImage);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(quantityChoice_, &QComboBox::currentIndexChanged, this, [this](int i) { analyse(Quantity(i)); });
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
    resize(scale_.scaled(720), scale_.scaled(520));
    view_->update();
}

science::Quantity PeriodogramDialog::quantity() const {
    return Quantity(quantityChoice_->currentIndex());
}

void PeriodogramDialog::analyse(Quantity q) {
    if (quantityChoice_->currentIndex() != int(q)) {
        quantityChoice_->setCurrentIndex(int(q)); // comes back here through the signal
        return;
    }
    const auto [newest, oldest] = analysisWindow(timeline_);
    const science::Resampled r = science::resample(timeline_, q, newest, oldest);
    QString title = analysisName(q);
    if (q == Quantity::Insolation) {
        title += QStringLiteral(", %1, %2")
                     .arg(science::latitudeText(timeline_.latitude()), science::seasonName(timeline_.day()));
    }
    const int count = int(r.values.size());
    QString window;
    science::Spectrum spectrum;
    if (count == 0) {
        window = QStringLiteral("Aucune mesure entre les deux curseurs.");
    } else {
        window = QStringLiteral("Fenêtre analysée : de %1 à %2 ans avant aujourd'hui (%3 valeurs)")
                     .arg(science::frenchNumber(r.oldest, 0), science::frenchNumber(r.newest, 0))
                     .arg(count);
        if (count >= kFewestValues) {
            spectrum = science::periodogram(r.values, kShortest, std::min(kLongest, double(count)));
        }
    }
    view_->setSpectrum(spectrum, QStringLiteral("Périodogramme : ") + title, window);
}

QImage PeriodogramDialog::image() const {
    constexpr qreal kScale = 2;
    QImage image(view_->size() * kScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(kScale);
    image.fill(Qt::white);
    QPainter p(&image);
    view_->render(&p);
    p.end();
    image.setDevicePixelRatio(1);
    return image;
}

void PeriodogramDialog::copyImage() {
    QGuiApplication::clipboard()->setImage(image());
}

QString PeriodogramDialog::suggestedPath(const QString& suffix) const {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(folder).filePath(
        QStringLiteral("periodogramme-%1.%2").arg(rowText(curve(quantity()).fileSlug), suffix));
}

QString PeriodogramDialog::pageTitle() const {
    return QStringLiteral("Périodogramme : ") + analysisName(quantity());
}

void PeriodogramDialog::saveImage() {
    const QString path = askSavePath(suggestedPath(QStringLiteral("png")));
    if (path.isEmpty()) {
        return;
    }
    const QString error = ui::savePng(image(), path);
    if (!error.isEmpty()) {
        platform_.showError(error);
    }
}

void PeriodogramDialog::exportPdf() {
    const QString path = askSavePath(suggestedPath(QStringLiteral("pdf")));
    if (path.isEmpty()) {
        return;
    }
    const QString error = ui::savePdf(path, image(), pageTitle(), QDate::currentDate());
    if (!error.isEmpty()) {
        platform_.showError(error);
    }
}

void PeriodogramDialog::printImage() {
    ui::printPicture(image(), windowTitle(), QStringLiteral("Imprimer le périodogramme"), pageTitle(), this);
}

} // namespace variorbe::paleo
