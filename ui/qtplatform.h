// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/platform.h"
#include "geometry.h"

#include <QPointer>
#include <QWidget>

namespace variorbe::ui {

// The program's French error box: a long file name wraps, and the box stays within its screen.
void showErrorBox(QWidget* parent, const QString& message);

// The platform of the real program: Qt dialogs and the end of the event loop.
class QtPlatform : public Platform {
  public:
    // Pictures are decoded at `scale`, the window's.
    void setWindow(QWidget* window, const Scale& scale) {
        window_ = window;
        scale_ = &scale;
    }

    std::optional<QString> askText(const QString& title, const QString& prompt) override;
    void showError(const QString& message) override;
    // Decodes at the box's size in device pixels: on a high-density screen, at full resolution.
    PictureLoad loadPicture(const QString& bareName, QSize boxPixels) override;
    void quit() override;

  private:
    QPointer<QWidget> window_;
    const Scale* scale_ = nullptr;
};

} // namespace variorbe::ui
