// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSizeF>

#include <optional>

class QMainWindow;
class QScrollArea;

namespace variorbe::ui {

class ContainerWidget;
class Scale;
class View;

// Shows the form's surface in a scroll area at the zoom of the "Affichage" menu: a
// step, or the largest factor that fits the window, followed as the window is
// resized. Changing it sets the mapping from twips to pixels and lays the window out again.
class Zoomer : public QObject {
    Q_OBJECT
  public:
    // Puts `client` in a scroll area that becomes the window's central widget; sets `scale`,
    // the window's, at each change. Steps count from `baseZoom`, the zoom at 100 %.
    Zoomer(QMainWindow& window, ContainerWidget* client, View& view, Scale& scale, double baseZoom);

    QScrollArea* area() const { return area_; }
    double step() const { return step_; }
    // The factor shown now: the step's, or the fitted one.
    const Scale& scale() const { return scale_; }
    bool fitted() const { return fitted_; }

    // A zoom step (1 = 100 %); leaves the fit.
    void setStep(double step);
    void zoomIn();
    void zoomOut();
    void setFitted(bool fitted);
    // Fits `at100` (pixels at 100 %) to the window in place of the layout, the surface no
    // larger than the window: a panel shown large. The step and the fit are kept for its end.
    void setStage(std::optional<QSizeF> at100);
    bool staged() const { return stage_.has_value(); }

  signals:
    void changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void apply();
    void sizeClient();
    // The application's style and the menus at `factor`.
    void scaleMenus(double factor);
    double stageFactor(QSize client);

    QMainWindow& window_;
    ContainerWidget* client_;
    View& view_;
    Scale& scale_;
    const double baseZoom_;
    QScrollArea* area_;
    QSizeF layout_; // what the form's frames cover, in pixels at 100 %
    std::optional<QSizeF> stage_;
    int menuBarAt100_ = 0; // the menu bar's height at 100 %
    double step_ = 1;
    bool fitted_ = false;
    bool applying_ = false;
};

// The zoom at 100 %: the scale asked for by QT_SCALE_FACTOR when it is below 1, else 1.
// Qt's widgets are drawn wrongly below a device pixel ratio of 1 (full size, shifted), so
// that scale is taken out of the environment and becomes the window's zoom instead. Call
// before the QApplication exists.
double prepareScreenScale();

} // namespace variorbe::ui
