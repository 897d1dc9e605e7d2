// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/platform.h"
#include "investigations/investigation.h"
#include "science/paleodata.h"
#include "science/timeline.h"
#include "ui/look.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace variorbe::ui {
class ScrollBar;
}

namespace variorbe::paleo {

class ComparisonTable;
class IceModelDialog;
class InvestigationPane;
class OrbitSketch;
class PaleoChart;
class PeriodogramDialog;
class StripChoice;

// The content of the 700 000-year panel: the curves with their two time cursors, what
// the cursors read at their dates, the orbit at the first one, the choice of curves, of
// latitude and day, the analysis of periods, the export for spreadsheets and the sources
// of the data. The data is read when the panel is built, that is the first time it is
// shown; an orbit or ice-core file that cannot be read gives an error box and leaves the
// panel without curves, a CO₂ or sea-level file an error box and the panel without
// that curve.
class PaleoPanel : public QWidget {
    Q_OBJECT
  public:
    // Drawn with `look`, the window's. `dataFolder` empty: the data shipped inside the program.
    PaleoPanel(Platform& platform, const ui::Look& look, QWidget* parent,
               const QString& dataFolder = QString());
    ~PaleoPanel() override;

    bool hasData() const { return timeline_ != nullptr; }
    science::Timeline* timeline() { return timeline_.get(); }
    PaleoChart* chart() const { return chart_; }
    OrbitSketch* sketch() const { return sketch_; }
    QLabel* readout() const { return readout_; }
    // The values at A and B and their difference, shown while there is a second cursor.
    ComparisonTable* comparison() const { return comparison_; }
    ui::ScrollBar* latitudeBar() const { return latitudeBar_; }
    QComboBox* dayChoice() const { return dayChoice_; }
    QPushButton* exportButton() const { return exportButton_; }
    StripChoice* stripChoice() const { return stripChoice_; }
    QPushButton* periodsButton() const { return periodsButton_; }
    QPushButton* modelsButton() const { return modelsButton_; }
    // Built the first time the models are opened.
    IceModelDialog* iceModels() const { return iceModels_; }
    // Opens the models of the ice sheets, with the chosen model and its record shown on the chart.
    void openIceModels();
    // Built the first time the periods are analysed.
    PeriodogramDialog* periodogram() const { return periodogram_; }
    // Opens the analysis of periods on the temperature, or the first curve shown without it.
    void analysePeriods();

    // Asks where to save (the save dialog; tests give their own answer) and writes the file.
    std::function<QString(const QString& suggestedPath)> askSavePath;
    void exportData();

    // Puts the panel in a step's situation: curves, cursors, latitude and day, the models' parameters,
    // the windows of the models and of the periods open on the step's curves or closed.
    void setSituation(const investigations::Situation& situation);
    // Opens an investigation under the curves on its first step; `unlocked`: the access code typed.
    void openInvestigation(investigations::Investigation investigation, bool unlocked);
    // Null before the first investigation is opened.
    InvestigationPane* investigation() const { return investigation_; }
    void setUnlocked(bool unlocked);
    // The open investigation's worksheet: the pupil's before the access code, the teacher's after it.
    // The PDF's path is asked through `askWorksheetPath` (the save dialog; tests answer it).
    std::function<QString(const QString& suggestedPath)> askWorksheetPath;
    void exportWorksheet();
    void printWorksheet();
    // Fonts and places again, after a change of the window's scale.
    void rescale();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showWithoutCurves(const science::DataError& error);
    void tellMissingRecords(const std::vector<science::DataError>& missing);
    // The widgets with what they always show, then what each one does.
    void build(const science::PaleoData& paleoData);
    void wire();
    void layOut();
    void showCursor();
    void stripsChanged();
    void latitudeChanged(int latitude);
    void modelsChanged();
    // The record the models are set against: the one chosen in "Modèles de glace", the ocean's at first.
    science::Quantity iceRecord() const;
    void noteModels();
    void dayChanged(int index);

    Platform& platform_;
    const ui::Look& look_;
    const ui::Scale& scale_;
    std::optional<science::PaleoLoad> ownLoad_; // data read from a folder of the caller
    std::unique_ptr<science::Timeline> timeline_;
    PaleoChart* chart_ = nullptr;
    OrbitSketch* sketch_ = nullptr;
    QLabel* age_ = nullptr;
    QLabel* readout_ = nullptr;
    ComparisonTable* comparison_ = nullptr;
    QLabel* latitudeLabel_ = nullptr;
    ui::ScrollBar* latitudeBar_ = nullptr;
    QLabel* dayLabel_ = nullptr;
    QComboBox* dayChoice_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* credits_ = nullptr;
    QLabel* missing_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    StripChoice* stripChoice_ = nullptr;
    QPushButton* periodsButton_ = nullptr;
    QPushButton* modelsButton_ = nullptr;
    IceModelDialog* iceModels_ = nullptr;
    PeriodogramDialog* periodogram_ = nullptr;
    InvestigationPane* investigation_ = nullptr;
    bool unlocked_ = false;
    // While the periods are shown, a move of the cursors (or a new latitude or day) analyses them
    // again once the moves pause: the cursors keep following the keys without waiting for it.
    QTimer* reanalysis_ = nullptr;
};

} // namespace variorbe::paleo
