// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleopanel.h"

#include "app/wholefile.h"
#include "comparisontable.h"
#include "orbitsketch.h"
#include "paleochart.h"
#include "periodogramdialog.h"
#include "science/csvexport.h"
#include "science/frenchtext.h"
#include "scrollbar.h"
#include "stripchoice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace variorbe::ui {

namespace {

using science::SeasonDay;

// U+202F, the narrow no-break space, groups the thousands in the texts below, so that "700 000"
// cannot be split across two lines when a label wraps.
const QString kThin = QString(QChar(0x202F));

// Point sizes at 100 %: notes in the size of the lessons' text, what the cursor reads a little larger.
constexpr double kNotePoints = 8.25;
constexpr double kTextPoints = 9;
constexpr double kTitlePoints = 9.75;

// Plain text is forced because a QLabel otherwise guesses the format: an error message or a
// reading with a "<" in it could be taken for markup. The parent owns the label.
QLabel* makeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// There are two ways out. Without data, only the credits and the message in missing_ are built,
// and timeline_ stays null. With data, every control is built, then filled by a first
// latitudeChanged() and showCursor(). Both ways end with rescale(), which sets the fonts and
// places the widgets.
PaleoPanel::PaleoPanel(Platform& platform, const Look& look, QWidget* parent, const QString& dataFolder)
    : QWidget(parent), platform_(platform), look_(look), scale_(look.scale) {
    setObjectName(QStringLiteral("PaleoPanel"));
    // A plain child widget lets its parent's background show through. Auto-fill makes it paint the
    // palette's Window colour, so the white set below needs this line to have an effect.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAccessibleName(QStringLiteral("Les 700") + kThin + QStringLiteral("000 dernières années"));

    const science::PaleoLoad* load = nullptr;
    if (dataFolder.isEmpty()) {
        load = &science::bundledPaleoData();
    } else {
        // Kept in a member rather than in a local of this block, because load points at it and is
        // read through the rest of the constructor.
        ownLoad_ = science::loadPaleoData(dataFolder);
        load = &*ownLoad_;
    }

    // Built before the data is checked: rescale() and layOut() use credits_ without a null test,
    // whether or not there are curves.
    credits_ = makeLabel(this);
    credits_->setWordWrap(true);
    credits_->setObjectName(QStringLiteral("credits"));
    credits_->setText(
        QStringLiteral("Sources des données : orbite et axe, solution La2004, Laskar et al. (2004), A&A "
                       "428, 261-285 ; température, carotte EPICA Dome C (âges EDC3), Jouzel "
                       "et al. (2007), Science 317, 793-796 ; CO₂, carottes antarctiques, "
                       "Lüthi et al. (2008), Nature 453, 379-382 ; niveau de la mer, Spratt et "
                       "Lisiecki (2016), Climate of the Past 12, 1079-1092. Insolation au "
                       "sommet de l'atmosphère, constante solaire 1") +
        kThin + QStringLiteral("361 W/m²."));

    // From here on, a non-null missing_ is the sign that the other widgets do not exist. rescale()
    // and layOut() test it before they touch them, while exportData() and analysePeriods() test
    // timeline_.
    if (!load->data) {
        missing_ = makeLabel(this);
        missing_->setWordWrap(true);
        missing_->setAlignment(Qt::AlignCenter);
        missing_->setText(QStringLiteral("Les courbes ne peuvent pas être affichées : ") +
                          load->error.message());
        // The timer runs after the constructor has returned, so the lambda takes its own copy of
        // the text. Passing this as the context drops the call if the panel is destroyed first.
        const QString message = load->error.message();
        // After the event that showed the panel, so that the box does not open inside a menu.
        QTimer::singleShot(0, this, [this, message] {
            platform_.showError(message + QStringLiteral(" Le panneau reste sans courbes."));
        });
        rescale();
        return;
    }

    // A record that could not be read: said once, and the panel goes on without its curve.
    if (!load->missing.empty()) {
        QStringList messages;
        for (const science::DataError& e : load->missing) {
            messages << e.message();
        }
        const QString message =
            messages.join(QLatin1Char(' ')) + QStringLiteral(" Le panneau continue sans cette courbe.");
        QTimer::singleShot(0, this, [this, message] { platform_.showError(message); });
    }

    // The timeline holds the state that the whole panel shows: cursors, latitude and day. It must
    // exist before the chart, which is given a reference to it, and before the controls that take
    // their starting values from it.
    timeline_ = std::make_unique<science::Timeline>(*load->data);
    chart_ = new PaleoChart(*timeline_, look_, this);
    chart_->setObjectName(QStringLiteral("chart"));
    stripChoice_ = new StripChoice(this);
    stripChoice_->setObjectName(QStringLiteral("strips"));
    // Availability is set before shown() is first read, and that first list is handed to the chart
    // directly. The signal is connected only afterwards, for later changes.
    stripChoice_->setAvailable(science::Quantity::Co2, load->data->co2.has_value());
    stripChoice_->setAvailable(science::Quantity::SeaLevel, load->data->seaLevel.has_value());
    chart_->setStrips(stripChoice_->shown());
    connect(stripChoice_, &StripChoice::changed, this, &PaleoPanel::stripsChanged);
    periodsButton_ = new QPushButton(QStringLiteral("Analyse des périodes…"), this);
    periodsButton_->setObjectName(QStringLiteral("periods"));
    connect(periodsButton_, &QPushButton::clicked, this, &PaleoPanel::analysePeriods);
    age_ = makeLabel(this);
    age_->setObjectName(QStringLiteral("age"));
    readout_ = makeLabel(this);
    readout_->setObjectName(QStringLiteral("readout"));
    readout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    readout_->setWordWrap(true);
    comparison_ = new ComparisonTable(this);
    comparison_->setObjectName(QStringLiteral("comparison"));
    comparison_->hide();
    sketch_ = new OrbitSketch(look_, this);
    sketch_->setObjectName(QStringLiteral("sketch"));

    latitudeLabel_ = makeLabel(this);
    latitudeBar_ = new ScrollBar(Qt::Horizontal, scale_, this);
    latitudeBar_->setObjectName(QStringLiteral("latitude"));
    latitudeBar_->setBounds(-90, 90, 1, 10);
    latitudeBar_->setModelValue(timeline_->latitude());
    // The curve follows the thumb while it is dragged.
    latitudeBar_->setTracking(true);
    latitudeBar_->setAccessibleName(QStringLiteral("Latitude"));
    // The latitude and what it gives: the insolation at the cursor's date.
    latitudeBar_->setValueText([this] {
        return QStringLiteral("%1, insolation %2 W/m²")
            .arg(science::latitudeText(timeline_->latitude()),
                 science::frenchNumber(timeline_->current().insolation, 1));
    });
    connect(latitudeBar_, &ScrollBar::changedByUser, this, &PaleoPanel::latitudeChanged);

    dayLabel_ = makeLabel(this);
    dayLabel_->setText(QStringLiteral("Jour :"));
    dayChoice_ = new QComboBox(this);
    dayChoice_->setObjectName(QStringLiteral("day"));
    dayChoice_->setAccessibleName(QStringLiteral("Jour"));
    // The order of this list must match the values of SeasonDay, because the row number is
    // converted straight to the enum and back. Choosing the second row gives SeasonDay(1), which
    // has to be JuneSolstice. Reordering or inserting a day here alone would select the wrong one
    // without any error.
    for (SeasonDay d : {SeasonDay::MarchEquinox, SeasonDay::JuneSolstice, SeasonDay::SeptemberEquinox,
                        SeasonDay::DecemberSolstice}) {
        dayChoice_->addItem(
            QStringLiteral("%1 (λ = %2°)").arg(science::seasonName(d)).arg(science::solarLongitude(d)));
    }
    // Set before the signal is connected. Otherwise a starting day other than the first would run
    // dayChanged(), whose showCursor() ends in layOut(), which needs note_ and exportButton_,
    // created further down.
    dayChoice_->setCurrentIndex(int(timeline_->day()));
    dayLabel_->setBuddy(dayChoice_);
    connect(dayChoice_, &QComboBox::currentIndexChanged, this, &PaleoPanel::dayChanged);

    note_ = makeLabel(this);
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
    // With the window context, the keys work wherever the focus is in the panel's window, not only
    // when it is on the panel or one of its children.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &PaleoPanel::exportData);

    // The question is held in a callable member, so the way of asking for a path can be replaced
    // without touching exportData(). An empty string means that the user cancelled.
    askSavePath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exporter les données"), suggested,
                                            QStringLiteral("Fichiers CSV (*.csv)"));
    };
    // Both cursors lead to the same slot, which reads everything again from the timeline and so
    // does not need to know which one moved.
    connect(chart_, &PaleoChart::cursorMoved, this, &PaleoPanel::showCursor);
    connect(chart_, &PaleoChart::cursorBMoved, this, &PaleoPanel::showCursor);
    // The starting values were set before their signals could reach the panel, so the slot is
    // called by hand to fill the label and the readings. It must come after the last widget is
    // created, since it ends in layOut().
    latitudeChanged(timeline_->latitude());
    showCursor();
    // Qt follows the order of creation by default, which would put the strip choice and the
    // periods button before the latitude. This chain goes from the chart to the latitude, the day,
    // the strips, the periods and the export.
    setTabOrder(chart_, latitudeBar_);
    setTabOrder(latitudeBar_, dayChoice_);
    setTabOrder(dayChoice_, stripChoice_);
    setTabOrder(stripChoice_, periodsButton_);
    setTabOrder(periodsButton_, exportButton_);
    rescale();
}

// The child widgets are deleted by the QWidget base, after the panel's own members are gone. A
// child's destructor must therefore not use the timeline.
PaleoPanel::~PaleoPanel() = default;

void PaleoPanel::resizeEvent(QResizeEvent*) {
    layOut();
}

// Fonts come first and layOut() last, because the layout measures size hints and wrapped heights,
// which depend on the fonts. The combo box's list and the strip choice's menu are given the font
// explicitly, as they open in windows of their own.
void PaleoPanel::rescale() {
    const QFont note = scale_.font(kNotePoints);
    const QFont text = scale_.font(kTextPoints);
    credits_->setFont(note);
    if (missing_ != nullptr) {
        missing_->setFont(scale_.font(kTitlePoints));
    } else {
        age_->setFont(scale_.font(kTitlePoints, true));
        for (QWidget* w :
             std::initializer_list<QWidget*>{latitudeLabel_, dayLabel_, dayChoice_, dayChoice_->view(),
                                             exportButton_, stripChoice_, periodsButton_}) {
            w->setFont(text);
        }
        stripChoice_->menu()->setFont(text);
        // What the cursors read is long: in the size of the notes, so that the orbit keeps its room.
        readout_->setFont(note);
        comparison_->setFont(note);
        note_->setFont(note);
        chart_->rescaled();
        sketch_->update();
        if (periodogram_ != nullptr) {
            periodogram_->rescale();
        }
    }
    layOut();
}

void PaleoPanel::layOut() {
    // Every length from the fonts or from the scale: the panel keeps its proportions at every zoom.
    const int w = width();
    const int h = height();
    const int gap = scale_.scaled(4);
    const int creditsHeight = credits_->heightForWidth(w);
    credits_->setGeometry(0, h - creditsHeight, w, creditsHeight);
    if (missing_ != nullptr) {
        const int margin = scale_.scaled(20);
        missing_->setGeometry(margin, margin, w - 2 * margin, h - creditsHeight - 2 * margin);
        return;
    }
    const int noteHeight = note_->heightForWidth(w);
    const int noteTop = h - creditsHeight - gap - noteHeight;
    note_->setGeometry(0, noteTop, w, noteHeight);

    const int rowHeight = std::max(dayChoice_->sizeHint().height(), latitudeLabel_->sizeHint().height());
    const int rowTop = noteTop - gap - rowHeight;
    // Wide enough for the longest reading; not taken from the texts, which change with the cursor.
    const int column = std::max(scale_.scaled(196), exportButton_->sizeHint().width());
    // The column and the gap beside it are taken off the width. With w = 1000, a column of 196 and
    // a gap of 4, the chart is 796 wide and the column starts at x = 804, which ends it exactly at
    // 1000.
    const int chartWidth = w - column - 2 * gap;
    chart_->setGeometry(0, 0, chartWidth, rowTop - gap);

    const QFontMetrics fm(latitudeLabel_->font());
    // Measured on a fixed text rather than on the current latitude, so that the scroll bar beside
    // the label does not shift under the mouse while it is dragged.
    const int latitudeWidth =
        fm.horizontalAdvance(QStringLiteral("Latitude : ") + science::latitudeText(-90)) + 2 * gap;
    latitudeLabel_->setGeometry(0, rowTop, latitudeWidth, rowHeight);
    const int barHeight = std::min(rowHeight, latitudeBar_->sizeHint().height());
    const int barWidth = scale_.scaled(190);
    latitudeBar_->setGeometry(latitudeWidth, rowTop + (rowHeight - barHeight) / 2, barWidth, barHeight);
    const int dayLeft = latitudeWidth + barWidth + 3 * gap;
    const int dayLabelWidth = dayLabel_->sizeHint().width() + gap;
    dayLabel_->setGeometry(dayLeft, rowTop, dayLabelWidth, rowHeight);
    // The width is what is left up to chartWidth, so the box ends flush with the right edge of the
    // chart.
    dayChoice_->setGeometry(dayLeft + dayLabelWidth, rowTop, chartWidth - dayLeft - dayLabelWidth, rowHeight);

    const int x = chartWidth + 2 * gap;
    const int ageHeight = age_->sizeHint().height();
    age_->setGeometry(x, scale_.scaled(2), column, ageHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. An age label at y = 2
    // with a height of 20 has its bottom at 21, and the next free row is 22, before the gap.
    int readoutTop = age_->geometry().bottom() + 1 + gap;
    // The table takes room only while there is a second cursor. Otherwise the readings move up
    // into its place and the sketch gains the height.
    if (timeline_->cursorB()) {
        const int tableHeight = comparison_->preferredHeight();
        comparison_->setGeometry(x, readoutTop, column, tableHeight);
        readoutTop += tableHeight + gap / 2;
    }
    const int readoutHeight = readout_->heightForWidth(column);
    readout_->setGeometry(x, readoutTop, column, readoutHeight);
    // The buttons are stacked upwards from the bottom of the control row. With rowTop = 500, a row
    // of 24 and buttons of 28, the export button starts at 496 and ends at 524, level with the
    // row.
    const int buttonHeight = std::max(exportButton_->sizeHint().height(), rowHeight);
    exportButton_->setGeometry(x, rowTop + rowHeight - buttonHeight, column, buttonHeight);
    periodsButton_->setGeometry(x, exportButton_->y() - gap / 2 - buttonHeight, column, buttonHeight);
    stripChoice_->setGeometry(x, periodsButton_->y() - gap / 2 - buttonHeight, column, buttonHeight);
    const int sketchTop = readoutTop + readoutHeight + gap / 2;
    // In a low window the readings can reach past the buttons. If the strip choice is at y = 300,
    // the gap is 4 and sketchTop is 310, the difference is −14, and the sketch gets height 0
    // instead of a negative one.
    sketch_->setGeometry(x, sketchTop, column, std::max(0, stripChoice_->y() - gap - sketchTop));
}

namespace {

// The test is on the presence of a value, not on the value itself: a measured 0 is printed as a
// number with its unit. The unit is left out when there is no measurement.
QString orNone(const std::optional<double>& v, int decimals, const QString& unit) {
    return v ? science::frenchNumber(*v, decimals) + unit : QStringLiteral("pas de mesure");
}

// The values of one date and their differences, row by row: name, A, B, B − A.
struct Row {
    QString name;
    // Empty where the record has no value at that date. The orbit's figures and the insolation are
    // plain numbers and convert to a filled optional.
    std::optional<double> a;
    std::optional<double> b;
    int decimals;
};

} // namespace

void PaleoPanel::showCursor() {
    // Everything shown is rebuilt from the timeline, so callers must update it first. One cursor
    // gives a full list of readings; two give a short title, a table of differences and a sentence
    // on the perihelion. The sketch follows cursor A in both cases.
    const science::Moment m = timeline_->current();
    if (!timeline_->cursorB()) {
        const QString age = science::ageText(m.age);
        age_->setText(age.left(1).toUpper() + age.mid(1));
        QString temperature = orNone(m.temperature, 1, QStringLiteral(" °C"));
        // There are three cases: interglacial, glacial, or not known, when nothing is added. The
        // outer test is only for presence, and the inner one reads the answer.
        if (m.interglacial) {
            temperature +=
                *m.interglacial ? QStringLiteral(" (interglaciaire)") : QStringLiteral(" (glaciaire)");
        }
        readout_->setText(
            QStringLiteral(
                "Excentricité : %1\nObliquité : %2°\nLongitude du périhélie ϖ (vue du Soleil, depuis "
                "l'équinoxe de mars) : %3°, périhélie %4\nPrécession e·sin ϖ : %5\nInsolation : "
                "%6 W/m²\nTempérature : %7\nCO₂ : %8\nNiveau de la mer : %9")
                .arg(science::frenchNumber(m.orbit.eccentricity, 4),
                     science::frenchNumber(m.orbit.obliquity, 2),
                     science::frenchNumber(m.orbit.perihelion, 1), science::perihelionOffsetText(m.orbit),
                     science::frenchNumber(m.orbit.climaticPrecession(), 4),
                     science::frenchNumber(m.insolation, 1), temperature,
                     orNone(m.co2, 0, QStringLiteral(" ppmv")), orNone(m.seaLevel, 0, QStringLiteral(" m"))));
    } else {
        const science::Moment b = timeline_->moment(*timeline_->cursorB());
        age_->setText(QStringLiteral("A : ") + science::ageText(m.age) + QStringLiteral("\nB : ") +
                      science::ageText(b.age));
        // The order counts: the loop below recognises the angle ϖ by its place, rows[2]. A row
        // inserted above it must be matched by a new index there, or the wrong line would be
        // treated as an angle.
        const Row rows[] = {
            {QStringLiteral("e"), m.orbit.eccentricity, b.orbit.eccentricity, 4},
            {QStringLiteral("ε (°)"), m.orbit.obliquity, b.orbit.obliquity, 2},
            {QStringLiteral("ϖ (°)"), m.orbit.perihelion, b.orbit.perihelion, 1},
            {QStringLiteral("e·sin ϖ"), m.orbit.climaticPrecession(), b.orbit.climaticPrecession(), 4},
            {QStringLiteral("Insol. (W/m²)"), m.insolation, b.insolation, 1},
            {QStringLiteral("Temp. (°C)"), m.temperature, b.temperature, 1},
            {QStringLiteral("CO₂ (ppmv)"), m.co2, b.co2, 0},
            {QStringLiteral("Mer (m)"), m.seaLevel, b.seaLevel, 0},
        };
        auto cell = [](const std::optional<double>& v, int decimals) {
            return v ? science::frenchNumber(*v, decimals) : QStringLiteral("–");
        };
        std::vector<ComparisonTable::Row> table;
        for (const Row& r : rows) {
            // ϖ turns round: its difference is the shorter way, in −180..180.
            std::optional<double> d;
            // The difference exists only if both dates have a value. Otherwise d stays empty, and
            // its cell shows a dash like that of the missing value.
            if (r.a && r.b) {
                // For ϖ from 350° at A to 10° at B, the plain difference is −340°. The remainder
                // by 360 gives +20°, the short way round through 0°.
                d = &r == &rows[2] ? std::remainder(*r.b - *r.a, 360.0) : *r.b - *r.a;
            }
            table.push_back({r.name, cell(r.a, r.decimals), cell(r.b, r.decimals), cell(d, r.decimals)});
        }
        comparison_->setRows(std::move(table));
        // The perihelion of both dates, said once when both fall near the same solstice or equinox.
        const science::PerihelionOffset pa = science::perihelionOffset(m.orbit);
        const science::PerihelionOffset pb = science::perihelionOffset(b.orbit);
        // The shared sentence has a single "avant" or "après", so the same season is not enough:
        // the signs must agree too. With −3 and −10 days it reads "A 3 j, B 10 j avant", while −3
        // and +10 are told apart. Zero counts as after.
        const bool together = pa.season == pb.season && (pa.days < 0) == (pb.days < 0);
        const bool equinox = pa.season == science::SeasonDay::MarchEquinox ||
                             pa.season == science::SeasonDay::SeptemberEquinox;
        const QString perihelion =
            together
                ? QStringLiteral("A %1 j, B %2 j %3 %4%5")
                      .arg(std::lround(std::abs(pa.days)))
                      .arg(std::lround(std::abs(pb.days)))
                      .arg(pa.days < 0 ? QStringLiteral("avant") : QStringLiteral("après"),
                           equinox ? QStringLiteral("l'") : QStringLiteral("le "),
                           science::seasonName(pa.season))
                : QStringLiteral("A %1 ; B %2")
                      .arg(science::perihelionOffsetText(m.orbit), science::perihelionOffsetText(b.orbit));
        readout_->setText(
            QStringLiteral("ϖ vu du Soleil, depuis l'équinoxe de mars. Périhélie : %1.").arg(perihelion));
    }
    comparison_->setVisible(timeline_->cursorB().has_value());
    sketch_->setOrbit(m.orbit);
    // Screen readers that read a scroll bar's value as a number hear the insolation here.
    latitudeBar_->setAccessibleDescription(latitudeBar_->valueText());
    if (periodogram_ != nullptr && periodogram_->isVisible()) {
        // start() on a running timer begins its delay again, so a drag leads to one analysis after
        // the last move instead of one per step. reanalysis_ is created together with
        // periodogram_, so the test above covers both.
        reanalysis_->start();
    }
    // What screen readers say at each move, of each cursor: the date and what the curves read there.
    const auto said = [this](const science::Moment& at) {
        QString temperature = orNone(at.temperature, 1, QStringLiteral(" °C"));
        if (at.interglacial) {
            temperature +=
                *at.interglacial ? QStringLiteral(", interglaciaire") : QStringLiteral(", glaciaire");
        }
        // These nine values are filled in one call, so that an inserted text is not searched for
        // placeholders again. The sea level, the tenth, has its own string with its own %1,
        // appended afterwards.
        return QStringLiteral(
                   "%1 : excentricité %2 ; obliquité %3° ; précession e·sin ϖ %4 ; insolation %5 W/m² "
                   "à %6, %7 ; température %8 ; CO₂ %9")
                   .arg(science::ageText(at.age), science::frenchNumber(at.orbit.eccentricity, 4),
                        science::frenchNumber(at.orbit.obliquity, 2),
                        science::frenchNumber(at.orbit.climaticPrecession(), 4),
                        science::frenchNumber(at.insolation, 1), science::latitudeText(timeline_->latitude()),
                        science::seasonName(timeline_->day()), temperature,
                        orNone(at.co2, 0, QStringLiteral(" ppmv"))) +
               QStringLiteral(" ; niveau de la mer %1.").arg(orNone(at.seaLevel, 0, QStringLiteral(" m")));
    };
    chart_->setSummary((timeline_->cursorB() ? QStringLiteral("Curseur A, ") : QString()) + said(m));
    if (timeline_->cursorB()) {
        const science::Moment b = timeline_->moment(*timeline_->cursorB());
        // The gap between the cursors is given without a sign: −120000 and −20000 are 100000 years
        // apart, whichever of them is A.
        chart_->setSummaryB(
            QStringLiteral("Curseur B, ") + said(b) +
            QStringLiteral(" De A à B : %1 ans.").arg(science::frenchNumber(std::abs(b.age - m.age), 0)));
    } else {
        chart_->setSummaryB(QStringLiteral("Curseur B retiré."));
    }
    // The texts have just changed, and with them their number of lines and the presence of the
    // table, so the column has to be placed again even though the panel's size is the same.
    layOut();
}

void PaleoPanel::stripsChanged() {
    chart_->setStrips(stripChoice_->shown());
}

void PaleoPanel::analysePeriods() {
    if (!timeline_) {
        return;
    }
    // The dialog and its timer are created at the first request, then kept and reused. A later
    // click analyses again in the same dialog.
    if (periodogram_ == nullptr) {
        periodogram_ = new PeriodogramDialog(platform_, *timeline_, scale_, this);
        reanalysis_ = new QTimer(this);
        reanalysis_->setSingleShot(true);
        reanalysis_->setInterval(150);
        connect(reanalysis_, &QTimer::timeout, this, [this] {
            // The dialog may have been closed during the 150 ms wait, in which case nothing is
            // computed. Otherwise the quantity it already shows is kept, not the default picked
            // below.
            if (periodogram_->isVisible()) {
                periodogram_->analyse(periodogram_->quantity());
            }
        });
    }
    const std::vector<science::Quantity> shown = chart_->stripQuantities();
    const bool temperature =
        std::find(shown.begin(), shown.end(), science::Quantity::Temperature) != shown.end();
    // Temperature is preferred when its strip is shown, and the first strip is used otherwise.
    // front() requires the chart to have at least one strip.
    periodogram_->analyse(temperature ? science::Quantity::Temperature : shown.front());
    periodogram_->show();
    // show() alone would leave a dialog that is already open behind other windows. Raising and
    // activating it brings it to the user.
    periodogram_->raise();
    periodogram_->activateWindow();
}

void PaleoPanel::latitudeChanged(int latitude) {
    // The timeline is changed before anything else, because the label, the curve and the readings
    // all take the latitude back from it.
    timeline_->setLatitude(latitude);
    latitudeLabel_->setText(QStringLiteral("Latitude : ") + science::latitudeText(timeline_->latitude()));
    chart_->curvesChanged();
    showCursor();
}

void PaleoPanel::dayChanged(int index) {
    // The index must be a row of the list filled in the constructor, 0 to 3, since it is converted
    // without a check.
    timeline_->setDay(SeasonDay(index));
    chart_->curvesChanged();
    showCursor();
}

void PaleoPanel::exportData() {
    if (!timeline_ || !isVisible()) {
        return;
    }
    // Latitude and day are read once, before the file dialog, which runs its own event loop. The
    // suggested name and the exported figures therefore describe the same settings.
    const int latitude = timeline_->latitude();
    const SeasonDay day = timeline_->day();
    const QString path = askSavePath(QDir::home().filePath(science::exportFileName(latitude, day)));
    if (path.isEmpty()) {
        return;
    }
    // An empty string means success. Anything else is the message to show, and the panel stays as
    // it was.
    const QString error = writeWholeFile(path, science::exportCsv(timeline_->data(), latitude, day));
    if (!error.isEmpty()) {
        platform_.showError(error);
    }
}

} // namespace variorbe::ui
