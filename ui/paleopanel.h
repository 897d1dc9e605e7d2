// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/platform.h"
#include "geometry.h"
#include "science/paleodata.h"
#include "science/timeline.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace variorbe::ui {

class OrbitSketch;
class PaleoChart;
class ScrollBar;

// The content of the 700 000-year panel: the curves with their time cursor, what the
// cursor reads at its date, the orbit at that date, the choice of latitude and day,
// the export for spreadsheets and the sources of the data. The data is read when the
// panel is built, that is the first time it is shown; a file that cannot be read
// gives an error box and leaves the panel without curves.
class PaleoPanel : public QWidget {
    Q_OBJECT
  public:
    // Drawn at `scale`, the window's. `dataFolder` empty: the data shipped inside the program.
    PaleoPanel(Platform& platform, const Scale& scale, QWidget* parent,
               const QString& dataFolder = QString());
    ~PaleoPanel() override;

    bool hasData() const { return timeline_ != nullptr; }
    science::Timeline* timeline() { return timeline_.get(); }
    PaleoChart* chart() const { return chart_; }
    OrbitSketch* sketch() const { return sketch_; }
    QLabel* readout() const { return readout_; }
    ScrollBar* latitudeBar() const { return latitudeBar_; }
    QComboBox* dayChoice() const { return dayChoice_; }
    QPushButton* exportButton() const { return exportButton_; }

    // Asks where to save (the save dialog; tests give their own answer) and writes the file.
    std::function<QString(const QString& suggestedPath)> askSavePath;
    void exportData();
    // Fonts and places again, after a change of the window's scale.
    void rescale();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layOut();
    void showCursor();
    void latitudeChanged(int latitude);
    void dayChanged(int index);

    Platform& platform_;
    const Scale& scale_;
    std::optional<science::PaleoLoad> ownLoad_; // data read from a folder of the caller
    std::unique_ptr<science::Timeline> timeline_;
    PaleoChart* chart_ = nullptr;
    OrbitSketch* sketch_ = nullptr;
    QLabel* age_ = nullptr;
    QLabel* readout_ = nullptr;
    QLabel* latitudeLabel_ = nullptr;
    ScrollBar* latitudeBar_ = nullptr;
    QLabel* dayLabel_ = nullptr;
    QComboBox* dayChoice_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* credits_ = nullptr;
    QLabel* missing_ = nullptr;
    QPushButton* exportButton_ = nullptr;
};

} // namespace variorbe::ui
