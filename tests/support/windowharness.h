// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paleo/investigationmenu.h"
#include "paleo/paleohost.h"
#include "support/fakeplatform.h"
#include "ui/mainwindow.h"
#include "ui/view.h"

namespace variorbe::testing {

// The whole program with its real widgets on the offscreen platform, timed by the manual clock.
struct WindowHarness : Harness {
    std::unique_ptr<ui::MainWindow> window;
    std::unique_ptr<paleo::PaleoHost> paleo;
    std::unique_ptr<paleo::InvestigationMenu> investigations;

    // `baseZoom`: the zoom at 100 %, as ui::prepareScreenScale() returned it.
    explicit WindowHarness(Settings settings = Settings::defaults(), double baseZoom = 1)
        : Harness(std::move(settings)) {
        // As the program does at start-up.
        ui::keepNoDialogHistory();
        window = std::make_unique<ui::MainWindow>(*app, baseZoom);
        paleo = std::make_unique<paleo::PaleoHost>(*app, window->view());
        investigations = std::make_unique<paleo::InvestigationMenu>(*app, *window->menuBar(), *paleo);
        window->show();
    }
    QWidget* widget(const QString& name) { return window->view().widgetOf(name); }
    // What the frame shows on screen, children included.
    QImage grab(const QString& frame) { return widget(frame)->grab().toImage(); }
};

} // namespace variorbe::testing
