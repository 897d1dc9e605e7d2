// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/periodogram.h"
#include "science/timeline.h"
#include "ui/geometry.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace variorbe {
class Platform;
}

namespace variorbe::paleo {

// The periodogram of one curve over a window of time: spectral power against period on a
// logarithmic axis from 10 000 to 500 000 years, the main peaks labelled with their period,
// the astronomical periods drawn as guides.
class PeriodogramView : public QWidget {
    Q_OBJECT
  public:
    // Drawn at `scale`, the window's.
    PeriodogramView(const ui::Scale& scale, QWidget* parent);

    void setSpectrum(const science::Spectrum& spectrum, const QString& title, const QString& window);
    const science::Spectrum& spectrum() const { return spectrum_; }
    const QString& window() const { return window_; }
    // The horizontal place of a period (years), for the guides and the labels.
    double xOf(double periodYears) const;
    QRect plotArea() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const ui::Scale& scale_;
    science::Spectrum spectrum_;
    QString title_;
    QString window_;
};

// "Analyse des périodes" of the 700 000-year panel: which curve, over which window, the
// periodogram and what a peak means; the picture can be copied, saved as PNG, exported as PDF
// and printed.
class PeriodogramDialog : public QDialog {
    Q_OBJECT
  public:
    PeriodogramDialog(Platform& platform, const science::Timeline& timeline, const ui::Scale& scale,
                      QWidget* parent);
    // Fonts and size again, after a change of the window's scale.
    void rescale();

    // Analyses `q` between the cursors of the timeline (the whole record without a second one).
    void analyse(science::Quantity q);
    science::Quantity quantity() const;
    PeriodogramView* view() const { return view_; }
    QComboBox* quantityChoice() const { return quantityChoice_; }
    // The picture copied, saved and printed: the view at twice its size.
    QImage image() const;

    // The file to save to (the save dialog; tests give their own answer).
    std::function<QString(const QString& suggestedPath)> askSavePath;
    void copyImage();
    void saveImage();
    // A one-page PDF of the picture, with its title and the date under it.
    void exportPdf();
    void printImage();

  private:
    // In the pictures folder, named after the curve analysed.
    QString suggestedPath(const QString& suffix) const;
    QString pageTitle() const;

    Platform& platform_;
    const science::Timeline& timeline_;
    const ui::Scale& scale_;
    QComboBox* quantityChoice_ = nullptr;
    PeriodogramView* view_ = nullptr;
    QLabel* meaning_ = nullptr;
};

// The window of an analysis: between the two cursors, or the whole record (0 to 800 000
// years) without a second cursor. Ages in years before today, the newest first.
std::pair<int, int> analysisWindow(const science::Timeline& timeline);

} // namespace variorbe::paleo
