// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "icecomparison.h"
#include "science/timeline.h"
#include "ui/geometry.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace variorbe::paleo {

// "Modèles de glace" of the 700 000-year panel: which model is set against which record (among those
// that could be read), the
// models' parameters (back to the published ones with one button), and how closely the chosen model
// follows the record between the cursors. A change of a parameter runs the model again at once.
class IceModelDialog : public QDialog {
    Q_OBJECT
  public:
    IceModelDialog(science::Timeline& timeline, const ui::Scale& scale, QWidget* parent);

    science::Quantity model() const;
    science::Quantity record() const;
    void setModel(science::Quantity model);
    // The parameters shown, read back into the timeline's models.
    QDoubleSpinBox* parameter(const QString& name) const;
    void publishedValues();
    // The timeline's parameters in the controls, after they were set elsewhere (a step of an
    // investigation).
    void showParameters();
    // The comparison again, for new cursors, latitude or day.
    void compare();
    const IceComparison& comparison() const { return comparison_; }
    QLabel* result() const { return result_; }
    void rescale();

  signals:
    // The parameters or the model chosen changed: the panel draws again.
    void changed();

  private:
    QDoubleSpinBox* addParameter(const QString& name, const QString& label, double low, double high,
                                 double step, int decimals, const QString& suffix);
    void readParameters();

    science::Timeline& timeline_;
    const ui::Scale& scale_;
    QComboBox* modelChoice_ = nullptr;
    QComboBox* recordChoice_ = nullptr;
    std::vector<QDoubleSpinBox*> parameters_;
    std::vector<science::Quantity> records_; // those whose file could be read
    QLabel* result_ = nullptr;
    IceComparison comparison_;
    bool showing_ = false;
};

} // namespace variorbe::paleo
