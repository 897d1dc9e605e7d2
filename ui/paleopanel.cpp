// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleopanel.h"

#include "app/wholefile.h"
#include "orbitsketch.h"
#include "paleochart.h"
#include "science/csvexport.h"
#include "science/frenchtext.h"
#include "scrollbar.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace variorbe::ui {

namespace {

using science::SeasonDay;

const QString kThin = QString(QChar(0x202F));

QLabel* makeLabel(QWidget* parent, int pixelSize, bool bold = false) {
    auto* label = new QLabel(parent);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

PaleoPanel::PaleoPanel(Platform& platform, QWidget* parent, const QString& dataFolder)
    : QWidget(parent), platform_(platform) {
    setObjectName(QStringLiteral("PaleoPanel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAccessibleName(QStringLiteral("Les 700") + kThin + QStringLiteral("000 dernières années"));

    const science::PaleoLoad* load = nullptr;
    if (dataFolder.isEmpty()) {
        load = &science::bundledPaleoData();
    } else {
        ownLoad_ = science::loadPaleoData(dataFolder);
        load = &*ownLoad_;
    }

    credits_ = makeLabel(this, 10);
    credits_->setWordWrap(true);
    credits_->setObjectName(QStringLiteral("credits"));
    credits_->setText(QStringLiteral("Sources des données : orbite et axe de la Terre, solution La2004 de "
                                     "Laskar et al. (2004), Astronomy & "
                                     "Astrophysics 428, 261-285 ; température de l'Antarctique, carotte de "
                                     "glace EPICA Dome C (échelle "
                                     "d'âge EDC3), Jouzel et al. (2007), Science 317, 793-796. Insolation "
                                     "moyenne du jour au sommet de "
                                     "l'atmosphère, constante solaire 1") +
                      kThin + QStringLiteral("361 W/m²."));

    if (!load->data) {
        missing_ = makeLabel(this, 13);
        missing_->setWordWrap(true);
        missing_->setAlignment(Qt::AlignCenter);
        missing_->setText(QStringLiteral("Les courbes ne peuvent pas être affichées : ") +
                          load->error.message());
        const QString message = load->error.message();
        // After the event that showed the panel, so that the box does not open inside a menu.
        QTimer::singleShot(0, this, [this, message] {
            platform_.showError(message + QStringLiteral(" Le panneau reste sans courbes."));
        });
        return;
    }

    timeline_ = std::make_unique<science::Timeline>(*load->data);
    chart_ = new PaleoChart(*timeline_, this);
    chart_->setObjectName(QStringLiteral("chart"));
    age_ = makeLabel(this, 13, true);
    age_->setObjectName(QStringLiteral("age"));
    readout_ = makeLabel(this, 12);
    readout_->setObjectName(QStringLiteral("readout"));
    readout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sketch_ = new OrbitSketch(this);
    sketch_->setObjectName(QStringLiteral("sketch"));

    latitudeLabel_ = makeLabel(this, 12);
    latitudeBar_ = new ScrollBar(Qt::Horizontal, this);
    latitudeBar_->setObjectName(QStringLiteral("latitude"));
    latitudeBar_->setBounds(-90, 90, 1, 10);
    latitudeBar_->setModelValue(timeline_->latitude());
    // The curve follows the thumb while it is dragged.
    latitudeBar_->setTracking(true);
    latitudeBar_->setAccessibleName(QStringLiteral("Latitude"));
    connect(latitudeBar_, &ScrollBar::changedByUser, this, &PaleoPanel::latitudeChanged);

    dayLabel_ = makeLabel(this, 12);
    dayLabel_->setText(QStringLiteral("Jour :"));
    dayChoice_ = new QComboBox(this);
    dayChoice_->setObjectName(QStringLiteral("day"));
    dayChoice_->setAccessibleName(QStringLiteral("Jour"));
    for (SeasonDay d : {SeasonDay::MarchEquinox, SeasonDay::JuneSolstice, SeasonDay::SeptemberEquinox,
                        SeasonDay::DecemberSolstice}) {
        dayChoice_->addItem(
            QStringLiteral("%1 (λ = %2°)").arg(science::seasonName(d)).arg(science::solarLongitude(d)));
    }
    dayChoice_->setCurrentIndex(int(timeline_->day()));
    dayLabel_->setBuddy(dayChoice_);
    connect(dayChoice_, &QComboBox::currentIndexChanged, this, &PaleoPanel::dayChanged);

    note_ = makeLabel(this, 10);
    note_->setWordWrap(true);
    note_->setText(QStringLiteral("Les jours sont repérés par la longitude vraie du Soleil λ, comptée depuis "
                                  "l'équinoxe de mars : une date "
                                  "du calendrier glisse au fil des millénaires, un solstice non. Cliquer ou "
                                  "glisser sur les courbes, ou "
                                  "utiliser les flèches (1") +
                   kThin + QStringLiteral("000 ans), Page précédente et Page suivante (10") + kThin +
                   QStringLiteral("000 ans), Début et Fin."));

    exportButton_ = new QPushButton(QStringLiteral("Exporter les données…"), this);
    exportButton_->setObjectName(QStringLiteral("export"));
    exportButton_->setToolTip(QStringLiteral("Ctrl+E"));
    connect(exportButton_, &QPushButton::clicked, this, &PaleoPanel::exportData);
    // Active only while the panel is shown: a hidden widget's shortcuts do not fire.
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+E")), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &PaleoPanel::exportData);

    askSavePath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exporter les données"), suggested,
                                            QStringLiteral("Fichiers CSV (*.csv)"));
    };
    connect(chart_, &PaleoChart::cursorMoved, this, &PaleoPanel::showCursor);
    latitudeChanged(timeline_->latitude());
    showCursor();
    setTabOrder(chart_, latitudeBar_);
    setTabOrder(latitudeBar_, dayChoice_);
    setTabOrder(dayChoice_, exportButton_);
}

PaleoPanel::~PaleoPanel() = default;

void PaleoPanel::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    const int column = 196;
    const int chartWidth = w - column - 8;
    credits_->setGeometry(0, h - 44, w, 44);
    if (missing_ != nullptr) {
        missing_->setGeometry(20, 20, w - 40, h - 84);
        return;
    }
    const int noteTop = h - 44 - 30;
    note_->setGeometry(0, noteTop, w, 28);
    const int rowTop = noteTop - 26;
    chart_->setGeometry(0, 0, chartWidth, rowTop - 4);
    latitudeLabel_->setGeometry(0, rowTop + 2, 110, 18);
    latitudeBar_->setGeometry(110, rowTop + 2, 190, 18);
    dayLabel_->setGeometry(314, rowTop + 2, 40, 18);
    dayChoice_->setGeometry(354, rowTop, chartWidth - 354, 22);
    const int x = chartWidth + 8;
    age_->setGeometry(x, 2, column, 18);
    readout_->setGeometry(x, 22, column, 100);
    sketch_->setGeometry(x, 124, column, rowTop - 124 - 34);
    exportButton_->setGeometry(x, rowTop - 2, column, 26);
}

void PaleoPanel::showCursor() {
    const science::Moment m = timeline_->current();
    const QString age = science::ageText(m.age);
    age_->setText(age.left(1).toUpper() + age.mid(1));
    const QString temperature = m.temperature
                                    ? science::frenchNumber(*m.temperature, 1) + QStringLiteral(" °C")
                                    : QStringLiteral("pas de mesure");
    readout_->setText(QStringLiteral("Excentricité : %1\nObliquité : %2°\nPérihélie ϖ : %3°\n"
                                     "Précession e·sin ϖ : %4\nInsolation : %5 W/m²\nTempérature : %6")
                          .arg(science::frenchNumber(m.orbit.eccentricity, 4),
                               science::frenchNumber(m.orbit.obliquity, 2),
                               science::frenchNumber(m.orbit.perihelion, 1),
                               science::frenchNumber(m.orbit.climaticPrecession(), 4),
                               science::frenchNumber(m.insolation, 1), temperature));
    sketch_->setOrbit(m.orbit);
}

void PaleoPanel::latitudeChanged(int latitude) {
    timeline_->setLatitude(latitude);
    latitudeLabel_->setText(QStringLiteral("Latitude : ") + science::latitudeText(timeline_->latitude()));
    chart_->curvesChanged();
    showCursor();
}

void PaleoPanel::dayChanged(int index) {
    timeline_->setDay(SeasonDay(index));
    chart_->curvesChanged();
    showCursor();
}

void PaleoPanel::exportData() {
    if (!timeline_ || !isVisible()) {
        return;
    }
    const int latitude = timeline_->latitude();
    const SeasonDay day = timeline_->day();
    const QString path = askSavePath(QDir::home().filePath(science::exportFileName(latitude, day)));
    if (path.isEmpty()) {
        return;
    }
    const QString error = writeWholeFile(path, science::exportCsv(timeline_->data(), latitude, day));
    if (!error.isEmpty()) {
        platform_.showError(error);
    }
}

} // namespace variorbe::ui
