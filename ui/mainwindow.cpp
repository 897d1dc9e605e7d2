// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow.h"

#include "accessibility.h"
#include "containerwidget.h"
#include "displaymenu.h"
#include "firstframecore.h"
#include "focusring.h"
#include "fonts.h"
#include "geometry.h"
#include "panelfocus.h"
#include "view.h"
#include "viewscrolling.h"
#include "zoomer.h"
#include "zoomstyle.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>

namespace variorbe::ui {

QIcon windowIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/icon16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/assets/icon32.png"), QSize(32, 32));
    return icon;
}

void keepNoDialogHistory() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
}

MainWindow::MainWindow(App& app, double baseZoom) : app_(app), look_{.scale = Scale(baseZoom)} {
    installAccessibility();
    // Before any widget is made: set later, it would polish every widget made so far again.
    ZoomStyle::installed();
    const Control& form = app.form().window();
    setWindowTitle(form.caption());
    client_ = new ContainerWidget(form, look_, this);
    buildMenus();
    // The view's controls are the first to lay out text.
    FontPreload::awaitConfiguration();
    view_ = std::make_unique<View>(app, client_, look_);
    zoomer_ = new Zoomer(*this, client_, *view_, look_.scale, baseZoom);
    focusRing_ = new FocusRing(client_, look_.scale);
    connect(view_.get(), &View::rescaled, focusRing_, &FocusRing::follow);
    connect(view_.get(), &View::staged, focusRing_, &FocusRing::follow);
    displayMenu_ = new DisplayMenu(*this, *zoomer_, *view_, look_, app);
    // A school's defaults; full screen waits for the window to be shown.
    const Settings::Display& display = app.settings().display;
    displayMenu_->setStrongContrast(display.strongContrast);
    if (display.zoomPercent != 100) {
        zoomer_->setStep(display.zoomPercent / 100.0);
    }
    if (display.fit) {
        displayMenu_->action(QStringLiteral("ajuster"))->setChecked(true);
    }
    // With the look the first frame has, unless the window is fitted to a size it does not have yet.
    view_->prepareFirstFrame();
    accessibleNames_ = std::make_unique<AccessibleNames>(app, *view_);
    panelFocus_ = std::make_unique<PanelFocus>(app, *view_, client_);
    connect(panelFocus_.get(), &PanelFocus::framesChanged, focusRing_, &FocusRing::follow);
    viewScrolling_ = new ViewScrolling(*this, *zoomer_);
    // Restored place and size, the layout's at 100 % whatever the zoom; the controls
    // keep their places whatever the size.
    const Scale atBase(baseZoom);
    move(atBase.px(form.left()), atBase.px(form.top()));
    resize(atBase.boxRect(form).size());
}

MainWindow::~MainWindow() {
    // The view follows the focus, and the focus moves while the window's children are destroyed:
    // it stops following before the zoomer and the view go.
    delete viewScrolling_;
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // The icon's pictures are decoded once the first frame is out, not before it; the
    // window takes the application's icon as soon as it is set.
    if (!iconSet_) {
        iconSet_ = true;
        QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(ui::windowIcon()); });
        QTimer::singleShot(0, this, [this] { firstFrameCore_.reset(); });
    }
}

bool MainWindow::focusNextPrevChild(bool next) {
    return panelFocus_->skippingCovered([this, next] { return QMainWindow::focusNextPrevChild(next); });
}

void MainWindow::buildMenus() {
    for (const Control* title : app_.form().menuBar()) {
        const QString name = title->name();
        if (title->children().empty()) {
            // A title without items acts as a command.
            QAction* action = menuBar()->addAction(title->caption());
            action->setObjectName(name);
            connect(action, &QAction::triggered, this, [this, name] { panelFocus_->raiseFromMenu(name); });
            continue;
        }
        QMenu* menu = menuBar()->addMenu(title->caption());
        menu->setObjectName(name);
        // A title's Click runs each time its menu opens, before any item can be chosen.
        connect(menu, &QMenu::aboutToShow, this, [this, name] { panelFocus_->raiseFromMenu(name); });
        connect(menu, &QMenu::aboutToHide, this, [this] { panelFocus_->menuClosed(); });
        addItems(menu, *title);
    }
}

void MainWindow::addItems(QMenu* menu, const Control& parent) {
    for (const Control* item : parent.children()) {
        const QString name = item->name();
        if (!item->children().empty()) {
            QMenu* sub = menu->addMenu(item->caption());
            sub->setObjectName(name);
            connect(sub, &QMenu::aboutToShow, this, [this, name] { panelFocus_->raiseFromMenu(name); });
            connect(sub, &QMenu::aboutToHide, this, [this] { panelFocus_->menuClosed(); });
            addItems(sub, *item);
            continue;
        }
        QAction* action = menu->addAction(item->caption());
        action->setObjectName(name);
        if (!item->shortcut().isEmpty()) {
            // The layout names keys in English: read so, they are not looked up among the
            // translated names.
            action->setShortcut(QKeySequence::fromString(item->shortcut(), QKeySequence::PortableText));
            action->setShortcutContext(Qt::WindowShortcut);
            // Reachable from anywhere in the window, menus closed.
            addAction(action);
        }
        connect(action, &QAction::triggered, this, [this, name] { panelFocus_->raiseFromMenu(name); });
    }
}

void MainWindow::showStarted() {
    firstFrameCore_ = std::make_unique<FirstFrameOnOneCore>();
    // Given back even to a window that is not painted soon (started hidden by the desktop).
    QTimer::singleShot(2000, this, [this] { firstFrameCore_.reset(); });
    // The window's focus is given before it is shown, and taken when it is activated.
    if (QWidget* first = view_->firstInFocusOrder()) {
        first->setFocus(Qt::ActiveWindowFocusReason);
        focusRing_->expectFocus(first);
    }
    if (app_.settings().display.fullScreen) {
        displayMenu_->setFullScreen(true);
    } else if (app_.form().window().windowState() == WindowState::Maximized) {
        showMaximized();
    } else {
        show();
    }
    activateWindow();
}

} // namespace variorbe::ui
