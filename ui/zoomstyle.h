// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace variorbe::ui {

// The application's style with its sizes (scroll-bar arrows, check-box marks, frame
// widths) multiplied by the zoom, for the main window and its menus: zoomed windowed
// controls keep their proportions. Dialogs keep the desktop's sizes.
class ZoomStyle : public QProxyStyle {
    Q_OBJECT
  public:
    explicit ZoomStyle(const QString& baseStyle);
    // The application's style, made from the current one and set the first time.
    static ZoomStyle& installed();

    double factor() const { return factor_; }
    void setFactor(double factor) { factor_ = factor; }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

  private:
    static bool zoomed(const QWidget* widget);

    double factor_ = 1;
};

} // namespace variorbe::ui
