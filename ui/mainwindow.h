// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/app.h"
#include "look.h"

#include <QMainWindow>

#include <memory>

namespace variorbe::ui {

class View;
class AccessibleNames;
class ContainerWidget;
class DisplayMenu;
class FirstFrameOnOneCore;
class FocusRing;
class PanelFocus;
class StatusLine;
class ViewScrolling;
class Zoomer;

// The one window: menu bar from the menus of the model, client area from its frames.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `baseZoom`: the zoom at 100 %, below 1 when the screen's scale was taken as the zoom
    // (prepareScreenScale()).
    explicit MainWindow(App& app, double baseZoom = 1);
    ~MainWindow() override;

    View& view() { return *view_; }
    Zoomer& zoomer() { return *zoomer_; }
    // How every part of the window is drawn, and the scale it is drawn at.
    const Look& look() const { return look_; }
    const Scale& scale() const { return look_.scale; }
    DisplayMenu& displayMenu() { return *displayMenu_; }
    FocusRing& focusRing() { return *focusRing_; }
    PanelFocus& panelFocus() { return *panelFocus_; }
    ViewScrolling& viewScrolling() { return *viewScrolling_; }
    // Shows the window as the layout asks (maximised) with the focus where it belongs.
    void showStarted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void buildMenus();
    void addItems(QMenu* menu, const Control& parent);

    App& app_;
    Look look_;
    ContainerWidget* client_;
    std::unique_ptr<View> view_;
    std::unique_ptr<AccessibleNames> accessibleNames_;
    std::unique_ptr<PanelFocus> panelFocus_;
    Zoomer* zoomer_;
    DisplayMenu* displayMenu_;
    FocusRing* focusRing_;
    ViewScrolling* viewScrolling_;
    std::unique_ptr<FirstFrameOnOneCore> firstFrameCore_;
    bool iconSet_ = false;
};

QIcon windowIcon();

// Qt's file dialogs keep their history in the user's QtProject.conf; the program writes
// nothing but the files the user saves. Sends that store where no file can be made, so
// that the dialogs remember their folder for the session only. Once, before any dialog.
void keepNoDialogHistory();

} // namespace variorbe::ui
