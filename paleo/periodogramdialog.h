// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "science/periodogram.h"
#include "science/timeline.h"
#include "ui/geometry.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace variorbe {
class Platform;
}

namespace variorbe::paleo {

// What the window shows of one analysis.
struct Analysis {
    science::Spectrum spectrum;
    QString title;
    QString window; // the years analysed and the number of values
    QString reason; // why there is no spectrum; empty when there is one
};

// The periodogram of one curve over a window of time: spectral power against period on a
// logarithmic axis from 10 000 to 500 000 years, the main peaks labelled with their period,
// the astronomical periods drawn as guides, faint where the window is too short for them.
// Screen readers read its peaks as a list (PeakListAccessible), which the arrows walk.
class PeriodogramView : public QWidget {
    Q_OBJECT
  public:
    // Drawn at `scale`, the window's.
    PeriodogramView(const ui::Scale& scale, QWidget* parent);

    void setAnalysis(Analysis analysis);
    const science::Spectrum& spectrum() const { return analysis_.spectrum; }
    const QString& window() const { return analysis_.window; }
    const QString& reason() const { return analysis_.reason; }
    // The labels of the main peaks, strongest first.
    QStringList labels() const;
    // Each main peak as a screen reader reads it in the list of peaks: "≈ 94 ka, hauteur 100 %".
    QStringList peakTexts() const;
    // Where peak `i` stands: its column, from its top to the axis.
    QRect peakRect(int i) const;
    // The peak the arrows are on, while the view has the keyboard.
    int currentPeak() const { return currentPeak_; }
    // The guides the window is too short to measure, drawn faint; and what is written of them.
    std::vector<double> faintGuides() const;
    QString guideNote() const;
    // The horizontal place of a period (years), for the guides and the labels.
    double xOf(double periodYears) const;
    QRect plotArea() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int row() const; // one line of the view's text
    double yOf(double power) const;
    // The title and the window analysed; the period axis with the guides and the power scale; why
    // there is no spectrum, or the spectrum with its peaks named.
    void drawHeading(QPainter& p) const;
    void drawAxes(QPainter& p) const;
    void drawReason(QPainter& p) const;
    void drawSpectrum(QPainter& p) const;
    const ui::Scale& scale_;
    Analysis analysis_;
    int currentPeak_ = 0;
};

// "Analyse des périodes" of the 700 000-year panel: which curve, over which window, the
// periodogram and what a peak means; the picture can be copied, saved as PNG, exported as PDF
// and printed. Kept within the screen: its content scrolls when larger.
class PeriodogramDialog : public QDialog {
    Q_OBJECT
  public:
    PeriodogramDialog(Platform& platform, const science::Timeline& timeline, const ui::Scale& scale,
                      QWidget* parent);
    // Fonts and size again, after a change of the window's scale: the size the user gave the
    // window is kept, the first one follows the scale; both within the screen.
    void rescale();

    // Analyses `q` between the cursors of the timeline (the whole record without a second one).
    void analyse(science::Quantity q);
    science::Quantity quantity() const;
    PeriodogramView* view() const { return view_; }
    QComboBox* quantityChoice() const { return quantityChoice_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The picture copied, saved and printed: the view at twice its size, at most
    // ui::kMaxImageSide pixels on its longest side, as the panels' pictures.
    QImage image() const;

    // The file to save to (the save dialog; tests give their own answer).
    std::function<QString(const QString& suggestedPath)> askSavePath;
    void copyImage();
    void saveImage();
    // A one-page PDF of the picture, with its title and the date under it.
    void exportPdf();
    void printImage();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // In the folder of the program's save dialogs, named after the curve analysed.
    QString suggestedPath(const QString& suffix) const;
    // After a save: the error, or the confirmation (`what` and the file) and the folder kept.
    void saved(const QString& error, const QString& path, const QString& what);
    QString pageTitle() const;
    // Resized to the user's size or the scale's, then moved, so that the frame stays within
    // the screen's available area.
    void keepOnScreen();

    Platform& platform_;
    const science::Timeline& timeline_;
    const ui::Scale& scale_;
    QComboBox* quantityChoice_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PeriodogramView* view_ = nullptr;
    QLabel* meaning_ = nullptr;
    QSize given_;                 // the size last given by keepOnScreen
    std::optional<QSize> chosen_; // a size the user gave the window
};

// The window of an analysis: between the two cursors, or the whole record (0 to 800 000
// years) without a second cursor. Ages in years before today, the newest first.
std::pair<int, int> analysisWindow(const science::Timeline& timeline);

// The years between two ages (years before today, negative in the future), from the older
// to the newer, as a pupil reads them: "de 400 000 à 100 000 ans avant aujourd'hui",
// "de 30 000 ans avant à 50 000 ans après aujourd'hui".
QString windowText(int newest, int oldest);

// A peak's period as a series of `length` values 1000 years apart measures it: "≈ 94 ka",
// to science::periodStep, with "(vu moins de deux fois)" when the cycle is longer than half
// the window.
QString peakLabel(const science::SpectralPeak& peak, double length);

} // namespace variorbe::paleo
