// SPDX-License-Identifier: GPL-3.0-or-later
#include "paleopanel.h"

#include "typography.h"

#include "app/wholefile.h"
#include "comparisontable.h"
#include "csvexport.h"
#include "curves.h"
#include "icemodeldialog.h"
#include "investigationpane.h"
#include "investigations/measure.h"
#include "orbitsketch.h"
#include "paleochart.h"
#include "paleochartaccessible.h"
#include "periodogramdialog.h"
#include "readout.h"
#include "science/frenchtext.h"
#include "stripchoice.h"
#include "ui/accessibility.h"
#include "ui/panelimage.h"
#include "ui/savefolder.h"
#include "ui/scrollbar.h"
#include "ui/statusline.h"
#include "worksheet.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace variorbe::paleo {

namespace {

using science::SeasonDay;

// Point sizes at 100 %: notes in the size of the lessons' text, what the cursor reads a little larger.

QLabel* makeLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Qt would otherwise guess the format and could render a text that looks like markup as rich
    // text; error messages and readings are to appear as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// Ends in one of two states. With data, timeline_ and every widget of build() exist. Without it,
// timeline_ stays null and only credits_ and missing_ are made, which is why the public actions
// test timeline_ first and why rescale() and layOut() branch on missing_.
PaleoPanel::PaleoPanel(Platform& platform, const ui::Look& look, QWidget* parent, const QString& dataFolder)
    : QWidget(parent), platform_(platform), look_(look), scale_(look.scale) {
    setObjectName(QStringLiteral("PaleoPanel"));
    // A child QWidget does not paint its palette's Window colour by itself; without this the white
    // set below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAccessibleName(QStringLiteral("Les 700") + kThin + QStringLiteral("000 dernières années"));
    // Before the chart exists, so that its first accessible interface is already its own.
    installPanelAccessibility();

    // Only points at the data. What is read from a folder is kept in the member ownLoad_, so that
    // it lives as long as the panel and not just as long as this constructor.
    const science::PaleoLoad* load = nullptr;
    if (dataFolder.isEmpty()) {
        load = &science::bundledPaleoData();
    } else {
        ownLoad_ = science::loadPaleoData(dataFolder);
        load = &*ownLoad_;
    }

    // Made before the data is checked, because layOut() measures the credits first in both states
    // of the panel.
    credits_ = makeLabel(this);
    credits_->setWordWrap(true);
    credits_->setObjectName(QStringLiteral("credits"));
    credits_->setText(
        QStringLiteral("Sources des données : orbite et axe, solution La2004, Laskar et al. (2004), A&A "
                       "428, 261-285 ; température, carotte EPICA Dome C (âges EDC3), Jouzel "
                       "et al. (2007), Science 317, 793-796 ; CO₂, carottes antarctiques, "
                       "Lüthi et al. (2008), Nature 453, 379-382 ; niveau de la mer, Spratt et "
                       "Lisiecki (2016), Climate of the Past 12, 1079-1092 ; δ¹⁸O benthique, pile "
                       "LR04, Lisiecki et Raymo (2005), Paleoceanography 20, PA1003. Insolation au "
                       "sommet de l'atmosphère, constante solaire 1") +
        kThin + QStringLiteral("361 W/m²."));

    if (!load->data) {
        // Nothing below may run without data: build() dereferences timeline_, and the slots that
        // wire() connects use the widgets build() makes.
        showWithoutCurves(load->error);
        return;
    }
    tellMissingRecords(load->missing);
    // Must come before build(), which hands *timeline_ to the chart and takes the first latitude
    // and day from it.
    timeline_ = std::make_unique<science::Timeline>(*load->data);
    build(*load->data);
    wire();
    // Called by hand for its side effects: build() leaves the latitude label empty, and this
    // writes it from the value the timeline already has.
    latitudeChanged(timeline_->latitude());
    showCursor();
    // Last, since it sets fonts on widgets that must all exist, and the final layout is measured
    // with those fonts.
    rescale();
}

// Setting missing_ is what marks the panel as being without curves; from then on rescale() and
// layOut() touch only this message and the credits.
void PaleoPanel::showWithoutCurves(const science::DataError& error) {
    missing_ = makeLabel(this);
    missing_->setWordWrap(true);
    missing_->setAlignment(Qt::AlignCenter);
    missing_->setText(QStringLiteral("Les courbes ne peuvent pas être affichées : ") + error.message());
    // Copied, since the box opens after this function has returned and the reference may no longer
    // be used then.
    const QString message = error.message();
    // After the event that showed the panel, so that the box does not open inside a menu.
    QTimer::singleShot(0, this, [this, message] {
        platform_.showError(message + QStringLiteral(" Le panneau reste sans courbes."));
    });
    rescale();
}

// A record that could not be read: said once, and the panel goes on without its curve.
void PaleoPanel::tellMissingRecords(const std::vector<science::DataError>& missing) {
    // The usual case: every record was read, so no box is opened.
    if (missing.empty()) {
        return;
    }
    // One box for all the records: with two unreadable files, the two messages are joined by a
    // space and followed by the closing sentence once.
    QStringList messages;
    for (const science::DataError& e : missing) {
        messages << e.message();
    }
    const QString message =
        messages.join(QLatin1Char(' ')) + QStringLiteral(" Le panneau continue sans cette courbe.");
    // With the panel as context, Qt drops the call if the panel is destroyed before the event loop
    // gets to it.
    QTimer::singleShot(0, this, [this, message] { platform_.showError(message); });
}

// Needs timeline_. The starting values are put in the widgets here, before wire() connects them,
// so that setting them does not call the slots back on a panel that is half built.
void PaleoPanel::build(const science::PaleoData& paleoData) {
    chart_ = new PaleoChart(*timeline_, look_, this);
    chart_->setObjectName(QStringLiteral("chart"));
    stripChoice_ = new StripChoice(this);
    stripChoice_->setObjectName(QStringLiteral("strips"));
    // A curve whose record could not be read cannot be chosen.
    for (const Curve& c : curves()) {
        // Only curves drawn from a record depend on a file; the others are left as the choice has
        // them.
        if (c.trace == Trace::Record) {
            stripChoice_->setAvailable(c.quantity, science::recordOf(paleoData, c.quantity) != nullptr);
        }
    }
    // Read after the loop above, so that the chart starts from the choice once the availability of
    // each record is settled.
    chart_->setStrips(stripChoice_->shown());
    modelsButton_ = new QPushButton(QStringLiteral("Modèles de glace…"), this);
    modelsButton_->setObjectName(QStringLiteral("models"));
    periodsButton_ = new QPushButton(QStringLiteral("Analyse des périodes…"), this);
    periodsButton_->setObjectName(QStringLiteral("periods"));
    age_ = makeLabel(this);
    age_->setObjectName(QStringLiteral("age"));
    readout_ = makeLabel(this);
    readout_->setObjectName(QStringLiteral("readout"));
    readout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    readout_->setWordWrap(true);
    comparison_ = new ComparisonTable(this);
    comparison_->setObjectName(QStringLiteral("comparison"));
    // Hidden until showCursor() finds a second cursor.
    comparison_->hide();
    sketch_ = new OrbitSketch(look_, this);
    sketch_->setObjectName(QStringLiteral("sketch"));

    latitudeLabel_ = makeLabel(this);
    latitudeBar_ = new ui::ScrollBar(Qt::Horizontal, scale_, this);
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

    dayLabel_ = makeLabel(this);
    dayLabel_->setText(QStringLiteral("Jour :"));
    dayChoice_ = new QComboBox(this);
    dayChoice_->setObjectName(QStringLiteral("day"));
    dayChoice_->setAccessibleName(QStringLiteral("Jour"));
    // The order matters: an entry's index is taken as the SeasonDay value, here below, in
    // dayChanged() and in setSituation(). A day added or moved in the enumeration must be added or
    // moved here too.
    for (SeasonDay d : {SeasonDay::MarchEquinox, SeasonDay::JuneSolstice, SeasonDay::SeptemberEquinox,
                        SeasonDay::DecemberSolstice}) {
        dayChoice_->addItem(
            QStringLiteral("%1 (λ = %2°)").arg(science::seasonName(d)).arg(science::solarLongitude(d)));
    }
    dayChoice_->setCurrentIndex(int(timeline_->day()));
    dayLabel_->setBuddy(dayChoice_);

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
}

// Runs once, after build(). The ice models, the periodogram and the investigation pane are not
// connected here but where each is first created.
void PaleoPanel::wire() {
    connect(stripChoice_, &StripChoice::changed, this, &PaleoPanel::stripsChanged);
    connect(periodsButton_, &QPushButton::clicked, this, &PaleoPanel::analysePeriods);
    connect(modelsButton_, &QPushButton::clicked, this, &PaleoPanel::openIceModels);
    connect(latitudeBar_, &ui::ScrollBar::changedByUser, this, &PaleoPanel::latitudeChanged);
    connect(dayChoice_, &QComboBox::currentIndexChanged, this, &PaleoPanel::dayChanged);
    connect(exportButton_, &QPushButton::clicked, this, &PaleoPanel::exportData);
    // Active only while the panel is shown: a hidden widget's shortcuts do not fire.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    // Fires wherever the focus is within the panel's window, not just when the panel itself has
    // it.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &PaleoPanel::exportData);

    // A default that can be replaced from outside. Whatever stands here must return an empty
    // string when the user gives up, as exportData() then writes nothing.
    askSavePath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exporter les données"), suggested,
                                            QStringLiteral("Fichiers CSV (*.csv)"));
    };
    askWorksheetPath = [this](const QString& suggested) {
        return ui::saveFileDialog(this, QStringLiteral("Exporter la fiche en PDF"), suggested);
    };
    // Both cursors lead to the same full refresh, since the difference between A and B changes
    // with either one.
    connect(chart_, &PaleoChart::cursorMoved, this, &PaleoPanel::showCursor);
    connect(chart_, &PaleoChart::cursorBMoved, this, &PaleoPanel::showCursor);
    // Each call places its second widget after its first, so the calls form a chain and must stay
    // in this order: curves, latitude, day, table, choice of curves, models, periods, export.
    // openInvestigation() adds its pane at the end.
    setTabOrder(chart_, latitudeBar_);
    setTabOrder(latitudeBar_, dayChoice_);
    // The A/B table, while shown, is read before the buttons under it.
    setTabOrder(dayChoice_, comparison_);
    setTabOrder(comparison_, stripChoice_);
    setTabOrder(stripChoice_, modelsButton_);
    setTabOrder(modelsButton_, periodsButton_);
    setTabOrder(periodsButton_, exportButton_);
}

// Members are destroyed before the QWidget base deletes its children: timeline_ is already gone
// when the chart and the dialogs built on it are deleted, so their destructors must not use it.
PaleoPanel::~PaleoPanel() = default;

// No QLayout manages the children; without this call they would keep their old places.
void PaleoPanel::resizeEvent(QResizeEvent*) {
    layOut();
}

// Fonts first, places last, because layOut() takes its heights and widths from the fonts. Works in
// both states of the panel; the widgets of build() are null when missing_ is set.
void PaleoPanel::rescale() {
    const QFont note = scale_.font(kLessonPoints);
    const QFont text = scale_.font(kControlPoints);
    credits_->setFont(note);
    if (missing_ != nullptr) {
        missing_->setFont(scale_.font(kTitlePoints));
    } else {
        age_->setFont(scale_.font(kTitlePoints, true));
        for (QWidget* w :
             std::initializer_list<QWidget*>{latitudeLabel_, dayLabel_, dayChoice_, dayChoice_->view(),
                                             exportButton_, stripChoice_, modelsButton_, periodsButton_}) {
            w->setFont(text);
        }
        // A menu is a window of its own, and Qt does not pass a parent's font down to windows, so
        // it is set separately.
        stripChoice_->menu()->setFont(text);
        // What the cursors read is long: in the size of the notes, so that the orbit keeps its room.
        readout_->setFont(note);
        comparison_->setFont(note);
        note_->setFont(note);
        chart_->rescaled();
        sketch_->update();
        // The two dialogs and the pane are created on first use, and are null until then.
        if (periodogram_ != nullptr) {
            periodogram_->rescale();
        }
        if (iceModels_ != nullptr) {
            iceModels_->rescale();
        }
        if (investigation_ != nullptr) {
            investigation_->rescale();
        }
    }
    layOut();
}

// Works from the edges inward. Credits, note and the latitude row are stacked up from the bottom,
// and the curves take what is left above them. In the right column the readings go down from the
// top, the buttons go up from the row, and the orbit fills the space between.
void PaleoPanel::layOut() {
    // Every length from the fonts or from the scale: the panel keeps its proportions at every zoom.
    const int w = width();
    const int h = height();
    const int gap = scale_.scaled(4);
    const int creditsHeight = credits_->heightForWidth(w);
    credits_->setGeometry(0, h - creditsHeight, w, creditsHeight);
    // The widgets placed after this block do not exist without data, hence the early return.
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
    // With a width of 1000, a column of 196 and a gap of 4, the curves get 796; the column then
    // starts at 796 + 8 = 804 and ends at 1000.
    const int chartWidth = w - column - 2 * gap;
    int chartBottom = rowTop - gap;
    // The open investigation under the curves, as tall as its text needs.
    if (investigation_ != nullptr && investigation_->isVisible()) {
        // Never more than half the height above the row, so that the curves stay visible. With 600
        // available and a pane asking for 400, it gets 300: with a gap of 4 the curves end at 296
        // and the pane runs from 300 to 600.
        const int paneHeight = std::min(investigation_->preferredHeight(chartWidth), chartBottom / 2);
        chartBottom -= paneHeight + gap;
        investigation_->setGeometry(0, chartBottom + gap, chartWidth, paneHeight);
    }
    chart_->setGeometry(0, 0, chartWidth, chartBottom);

    // Measured on a fixed latitude and not on the text shown, so that the scroll bar does not
    // shift under the pointer while it is dragged.
    const QFontMetrics fm(latitudeLabel_->font());
    const int latitudeWidth =
        fm.horizontalAdvance(QStringLiteral("Latitude : ") + science::latitudeText(-90)) + 2 * gap;
    latitudeLabel_->setGeometry(0, rowTop, latitudeWidth, rowHeight);
    const int barHeight = std::min(rowHeight, latitudeBar_->sizeHint().height());
    const int barWidth = scale_.scaled(190);
    latitudeBar_->setGeometry(latitudeWidth, rowTop + (rowHeight - barHeight) / 2, barWidth, barHeight);
    const int dayLeft = latitudeWidth + barWidth + 3 * gap;
    const int dayLabelWidth = dayLabel_->sizeHint().width() + gap;
    dayLabel_->setGeometry(dayLeft, rowTop, dayLabelWidth, rowHeight);
    // Takes the rest of the row, up to the right edge of the curves.
    dayChoice_->setGeometry(dayLeft + dayLabelWidth, rowTop, chartWidth - dayLeft - dayLabelWidth, rowHeight);

    const int x = chartWidth + 2 * gap;
    const int ageHeight = age_->sizeHint().height();
    age_->setGeometry(x, scale_.scaled(2), column, ageHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a label at 2 with a
    // height of 20 has its bottom at 21, and the next free row is 22.
    int readoutTop = age_->geometry().bottom() + 1 + gap;
    // The same condition as in showCursor(), which shows or hides the table and then lays out:
    // room is kept for it only while there is a cursor B.
    if (timeline_->cursorB()) {
        const int tableHeight = comparison_->preferredHeight();
        comparison_->setGeometry(x, readoutTop, column, tableHeight);
        readoutTop += tableHeight + gap / 2;
    }
    const int readoutHeight = readout_->heightForWidth(column);
    readout_->setGeometry(x, readoutTop, column, readoutHeight);
    // One height for the four buttons of the column, at least that of the row, so that the export
    // button ends level with the latitude and day controls.
    const int buttonHeight = std::max(exportButton_->sizeHint().height(), rowHeight);
    exportButton_->setGeometry(x, rowTop + rowHeight - buttonHeight, column, buttonHeight);
    periodsButton_->setGeometry(x, exportButton_->y() - gap / 2 - buttonHeight, column, buttonHeight);
    modelsButton_->setGeometry(x, periodsButton_->y() - gap / 2 - buttonHeight, column, buttonHeight);
    stripChoice_->setGeometry(x, modelsButton_->y() - gap / 2 - buttonHeight, column, buttonHeight);
    const int sketchTop = readoutTop + readoutHeight + gap / 2;
    // In a low window the readings can reach the buttons; the orbit then gets a height of 0
    // instead of a negative one.
    sketch_->setGeometry(x, sketchTop, column, std::max(0, stripChoice_->y() - gap - sketchTop));
}

// Brings everything that depends on the cursors, the latitude or the day up to date from the
// timeline, which it does not change. Whatever alters the timeline must end here, or the readings,
// the spoken texts and the models' notes stay behind the curves.
void PaleoPanel::showCursor() {
    const science::Moment a = timeline_->current();
    const std::optional<int> ageB = timeline_->cursorB();
    // b and turned are set exactly when there is a cursor B; with A alone both are empty.
    const std::optional<science::Moment> b = ageB ? std::optional(timeline_->moment(*ageB)) : std::nullopt;
    const std::optional<double> turned =
        ageB ? std::optional(science::perihelionAdvance(timeline_->data(), a.age, *ageB)) : std::nullopt;
    Readout r = paleo::readout(a, b, timeline_->latitude(), timeline_->day(), turned);
    age_->setText(r.heading);
    readout_->setText(r.lines);
    // The table is moved out of r, so it cannot be read from there afterwards; the spoken texts
    // used further down are separate fields.
    comparison_->setRows(std::move(r.table));
    comparison_->setVisible(b.has_value());
    sketch_->setOrbit(a.orbit);
    // Screen readers that read a scroll bar's value as a number hear the insolation here, and with the
    // day, which has the focus when it is changed, the insolation that day gives.
    ui::tell(latitudeBar_, latitudeBar_->valueText());
    ui::tell(dayChoice_,
             QStringLiteral("%1 : insolation %2 W/m² à %3, %4")
                 .arg(science::seasonName(timeline_->day()), science::frenchNumber(a.insolation, 1),
                      science::latitudeText(timeline_->latitude()), science::ageText(a.age)));
    // reanalysis_ is created together with periodogram_, so testing the dialog is enough. Starting
    // a timer that is already running begins its delay anew: ten quick moves give one analysis,
    // after the last of them.
    if (periodogram_ != nullptr && periodogram_->isVisible()) {
        reanalysis_->start();
    }
    if (iceModels_ != nullptr) {
        iceModels_->compare();
    }
    noteModels();
    chart_->setSummary(r.spokenA);
    chart_->setSummaryB(r.spokenB);
    // After the texts and the table are set, as a reading that wraps onto one more line moves the
    // orbit under it.
    layOut();
}

// The chart first: noteModels() asks it which strips it has.
void PaleoPanel::stripsChanged() {
    chart_->setStrips(stripChoice_->shown());
    noteModels();
}

// Each shown model's agreement with the record it is set against, beside its strip.
void PaleoPanel::noteModels() {
    // Only the models on the chart are compared with the record, which spares the calculation for
    // hidden ones. The agreement depends on the window of dates and on the record, so this runs
    // again whenever either may have changed.
    const std::vector<science::Quantity> shown = chart_->stripQuantities();
    const auto [newest, oldest] = analysisWindow(*timeline_);
    for (science::Quantity model : {science::Quantity::ImbrieIce, science::Quantity::GanopolskiIce}) {
        if (std::find(shown.begin(), shown.end(), model) != shown.end()) {
            chart_->setStripNote(model, compareIce(*timeline_, model, iceRecord(), newest, oldest).note);
        }
    }
}

void PaleoPanel::analysePeriods() {
    if (!timeline_) {
        return;
    }
    // The dialog and its timer are built once, as children of the panel, and used again at later
    // openings.
    if (periodogram_ == nullptr) {
        periodogram_ = new PeriodogramDialog(platform_, *timeline_, scale_, this);
        reanalysis_ = new QTimer(this);
        reanalysis_->setSingleShot(true);
        // In milliseconds: the pause in the moves after which the periods are analysed again.
        reanalysis_->setInterval(150);
        connect(reanalysis_, &QTimer::timeout, this, [this] {
            // Tested again here, because the dialog may have been closed between the start of the
            // timer and its end.
            if (periodogram_->isVisible()) {
                periodogram_->analyse(periodogram_->quantity());
            }
        });
    }
    const std::vector<science::Quantity> shown = chart_->stripQuantities();
    const bool temperature =
        std::find(shown.begin(), shown.end(), science::Quantity::Temperature) != shown.end();
    // front() needs at least one shown curve; setSituation() keeps to this by showing the new
    // curves before it hides the old ones.
    periodogram_->analyse(temperature ? science::Quantity::Temperature : shown.front());
    periodogram_->show();
    periodogram_->raise();
    periodogram_->activateWindow();
}

science::Quantity PaleoPanel::iceRecord() const {
    // Once the dialog exists its choice prevails, even while it is hidden.
    if (iceModels_ != nullptr) {
        return iceModels_->record();
    }
    // The first record that could be read: the ocean's, or else the sea level or the ice core.
    const std::vector<science::Quantity> readable = readableIceRecords(timeline_->data());
    // The fallback avoids calling front() on an empty list.
    return readable.empty() ? science::Quantity::Temperature : readable.front();
}

void PaleoPanel::openIceModels() {
    if (!timeline_) {
        return;
    }
    if (iceModels_ == nullptr) {
        iceModels_ = new IceModelDialog(*timeline_, scale_, this);
        connect(iceModels_, &IceModelDialog::changed, this, &PaleoPanel::modelsChanged);
    }
    // Done at each opening, since the user may have hidden these curves since the last one.
    stripChoice_->setShown(iceModels_->model(), true);
    stripChoice_->setShown(iceModels_->record(), true);
    iceModels_->show();
    iceModels_->raise();
    iceModels_->activateWindow();
}

void PaleoPanel::modelsChanged() {
    // The model and the record compared stay in sight.
    stripChoice_->setShown(iceModels_->model(), true);
    stripChoice_->setShown(iceModels_->record(), true);
    // The curves are recalculated before the readings, so that both show the new parameters.
    chart_->curvesChanged();
    showCursor();
    if (periodogram_ != nullptr && periodogram_->isVisible() && science::isModel(periodogram_->quantity())) {
        reanalysis_->start();
    }
}

// Also called by the constructor for the first display. The label is written from the timeline and
// not from the argument, so it shows the latitude actually in use.
void PaleoPanel::latitudeChanged(int latitude) {
    timeline_->setLatitude(latitude);
    latitudeLabel_->setText(QStringLiteral("Latitude : ") + science::latitudeText(timeline_->latitude()));
    chart_->curvesChanged();
    showCursor();
}

void PaleoPanel::dayChanged(int index) {
    // The cast relies on build() having added the days in the order of the enumeration.
    timeline_->setDay(SeasonDay(index));
    chart_->curvesChanged();
    showCursor();
}

void PaleoPanel::exportData() {
    // Ctrl+E and direct calls come here as well as the button, so neither the data nor a visible
    // panel is taken for granted.
    if (!timeline_ || !isVisible()) {
        return;
    }
    const QString path =
        askSavePath(QDir(ui::saveFolder()).filePath(exportFileName(timeline_->latitude(), timeline_->day())));
    // An empty path means the user gave up: no file, no message.
    if (path.isEmpty()) {
        return;
    }
    // An empty string means success. The folder is remembered and the file confirmed only in that
    // case, so a failed export does not change the next suggestion.
    const QString error = writeWholeFile(path, exportCsv(*timeline_));
    if (!error.isEmpty()) {
        platform_.showError(error);
        return;
    }
    ui::rememberSaveFolder(path);
    ui::confirm(this, QStringLiteral("Données exportées dans « %1 ».").arg(QDir::toNativeSeparators(path)));
}

// The timeline is changed first, then the widgets are made to match it, with the signals of the
// curves and the day held back, and the chart and readings are refreshed at the end. Refreshing
// from each widget in turn would show mixtures of the old and the new situation.
void PaleoPanel::setSituation(const investigations::Situation& situation) {
    if (!timeline_) {
        return;
    }
    investigations::applySituation(situation, *timeline_);
    // A step that names no curves gets the default ones, and not whatever the previous step left.
    const std::vector<science::Quantity> wanted =
        situation.curves.empty() ? StripChoice::defaultStrips() : situation.curves;
    {
        // Shown first, then hidden: at least one curve stays shown all the way.
        const QSignalBlocker quiet(stripChoice_);
        for (science::Quantity q : wanted) {
            stripChoice_->setShown(q, true);
        }
        // Every value from 0 to kQuantityCount - 1 is taken as a Quantity, so the enumeration must
        // stay without gaps.
        for (int q = 0; q < science::kQuantityCount; ++q) {
            if (std::find(wanted.begin(), wanted.end(), science::Quantity(q)) == wanted.end()) {
                stripChoice_->setShown(science::Quantity(q), false);
            }
        }
    }
    // The choice's signals were blocked, so stripsChanged() did not run; the chart is given the
    // final set here, once.
    chart_->setStrips(stripChoice_->shown());
    latitudeBar_->setModelValue(timeline_->latitude());
    latitudeLabel_->setText(QStringLiteral("Latitude : ") + science::latitudeText(timeline_->latitude()));
    {
        // Otherwise a new index would call dayChanged() and refresh the panel before the models'
        // windows are settled.
        const QSignalBlocker quiet(dayChoice_);
        dayChoice_->setCurrentIndex(int(timeline_->day()));
    }
    if (iceModels_ != nullptr) {
        iceModels_->showParameters();
    }
    if (situation.model) {
        // Opened first, because this is what creates the dialog when it does not exist yet.
        openIceModels();
        iceModels_->setModel(*situation.model);
    } else if (iceModels_ != nullptr) {
        iceModels_->hide();
    }
    chart_->curvesChanged();
    chart_->update();
    showCursor();
    if (situation.periodogram) {
        // Creates and shows the dialog, on the temperature or the first curve; the next line puts
        // the step's own curve in its place.
        analysePeriods();
        periodogram_->analyse(*situation.periodogram);
    } else if (periodogram_ != nullptr) {
        periodogram_->hide();
    }
}

void PaleoPanel::openInvestigation(investigations::Investigation investigation, bool unlocked) {
    if (!timeline_) {
        return;
    }
    // The pane and its connections are made once; a later investigation is opened in the same
    // pane.
    if (investigation_ == nullptr) {
        investigation_ = new InvestigationPane(scale_, this);
        connect(investigation_, &InvestigationPane::situationWanted, this, &PaleoPanel::setSituation);
        connect(investigation_, &InvestigationPane::pdfWanted, this, &PaleoPanel::exportWorksheet);
        connect(investigation_, &InvestigationPane::printWanted, this, &PaleoPanel::printWorksheet);
        // A new text can need another height, and the curves above give up or take back the
        // difference.
        connect(investigation_, &InvestigationPane::contentChanged, this, &PaleoPanel::layOut);
        // The order counts: layOut() returns the height to the curves only once the pane is
        // hidden. The focus is then given to the curves, so that the keyboard does not stay with a
        // pane that has gone.
        connect(investigation_, &InvestigationPane::closeWanted, this, [this] {
            investigation_->hide();
            layOut();
            chart_->setFocus(Qt::OtherFocusReason);
        });
        setTabOrder(exportButton_, investigation_);
    }
    unlocked_ = unlocked;
    investigation_->setUnlocked(unlocked);
    // Shown and filled before layOut(), which skips a hidden pane and asks a visible one for the
    // height of its text.
    investigation_->show();
    investigation_->open(std::move(investigation));
    layOut();
}

// Remembered here as well as in the pane, since the worksheets choose between the pupil's and the
// teacher's version from unlocked_.
void PaleoPanel::setUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    if (investigation_ != nullptr) {
        investigation_->setUnlocked(unlocked);
        layOut();
    }
}

void PaleoPanel::exportWorksheet() {
    if (investigation_ == nullptr || !timeline_) {
        return;
    }
    const investigations::Investigation& inv = investigation_->investigation();
    const QString path = askWorksheetPath(QDir(ui::saveFolder()).filePath(worksheetFileName(inv, unlocked_)));
    if (path.isEmpty()) {
        return;
    }
    const bool teacher = unlocked_;
    const science::PaleoData& paleoData = timeline_->data();
    // The drawing function holds references to local variables, so it may be used only during this
    // call.
    const QString error = ui::saveDocumentPdf(path, inv.title, [&](QPagedPaintDevice& pages) {
        return drawWorksheet(pages, inv, paleoData, platform_, teacher);
    });
    if (!error.isEmpty()) {
        platform_.showError(error);
        return;
    }
    ui::rememberSaveFolder(path);
    ui::confirm(this, QStringLiteral("Fiche enregistrée dans « %1 ».").arg(QDir::toNativeSeparators(path)));
}

// Draws the same pages as the PDF through drawWorksheet(), so a change to the sheet reaches both.
// No path is asked for and no folder remembered.
void PaleoPanel::printWorksheet() {
    if (investigation_ == nullptr || !timeline_) {
        return;
    }
    const investigations::Investigation& inv = investigation_->investigation();
    const bool teacher = unlocked_;
    const science::PaleoData& paleoData = timeline_->data();
    ui::printDocument(
        [&](QPagedPaintDevice& pages) { return drawWorksheet(pages, inv, paleoData, platform_, teacher); },
        inv.title, QStringLiteral("Imprimer la fiche"),
        QStringLiteral("Pour garder la fiche dans un fichier, choisissez « Exporter la fiche en PDF… »."),
        this);
}

} // namespace variorbe::paleo
