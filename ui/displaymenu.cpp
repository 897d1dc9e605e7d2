// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaymenu.h"

#include "../app/app.h"
#include "bigpanel.h"

#include "look.h"
#include "panelimage.h"
#include "view.h"
#include "zoomer.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace variorbe::ui {

// Builds the window's display menu and keeps its check marks true to the state they stand for.
// Zoom entries go straight to the zoomer, picture entries call the panel functions, and the
// checkable modes pass through setters that compare the request with the real state before acting.
// Full screen and the large panel are tied together: either one enables Escape, and the large
// panel brings full screen with it. State flows back from the window's state events and the
// zoomer's signal, with the action's signals blocked so that showing a state doesn't request it
// again.
DisplayMenu::DisplayMenu(QMainWindow& window, Zoomer& zoomer, View& view, Look& look, App& app)
    : QObject(&window), window_(window), zoomer_(zoomer), view_(view), look_(look), form_(app.form()),
      menu_(window.menuBar()->addMenu(QStringLiteral("&Affichage"))) {
    menu_->setObjectName(QStringLiteral("affichage"));
    // Keys as codes: a key read from its name is looked up among every translated key name.
    fit_ = add(QStringLiteral("ajuster"), QStringLiteral("Ajuster à la fenêtre"),
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)});
    fit_->setCheckable(true);
    connect(fit_, &QAction::toggled, &zoomer_, &Zoomer::setFitted);
    connect(add(QStringLiteral("zoomAvant"), QStringLiteral("Zoom avant"),
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
            &QAction::triggered, &zoomer_, &Zoomer::zoomIn);
    connect(add(QStringLiteral("zoomArriere"), QStringLiteral("Zoom arrière"),
                {QKeySequence(Qt::CTRL | Qt::Key_Minus)}),
            &QAction::triggered, &zoomer_, &Zoomer::zoomOut);
    connect(add(QStringLiteral("tailleNormale"), QStringLiteral("Taille normale (100 %)"),
                {QKeySequence(Qt::CTRL | Qt::Key_0)}),
            &QAction::triggered, &zoomer_, [this] { zoomer_.setStep(1); });
    menu_->addSeparator();
    fullScreen_ =
        add(QStringLiteral("pleinEcran"), QStringLiteral("Plein écran"), {QKeySequence(Qt::Key_F11)});
    fullScreen_->setCheckable(true);
    connect(fullScreen_, &QAction::toggled, this, &DisplayMenu::setFullScreen);
    bigPanel_ = std::make_unique<BigPanel>(app, view_, zoomer_);
    // F5, as presentation programs start their show.
    big_ =
        add(QStringLiteral("panneauEnGrand"), QStringLiteral("Panneau en grand"), {QKeySequence(Qt::Key_F5)});
    big_->setCheckable(true);
    connect(big_, &QAction::toggled, this, &DisplayMenu::setBigPanel);
    // Escape leaves the large panel, then full screen; it is not in the menu and does nothing otherwise.
    escape_ = new QAction(this);
    escape_->setShortcut(QKeySequence(Qt::Key_Escape));
    escape_->setEnabled(false);
    window_.addAction(escape_);
    connect(escape_, &QAction::triggered, this, &DisplayMenu::escape);
    contrast_ = add(QStringLiteral("contraste"), QStringLiteral("Contraste renforcé"), {});
    contrast_->setCheckable(true);
    connect(contrast_, &QAction::toggled, this, &DisplayMenu::setStrongContrast);
    menu_->addSeparator();
    connect(add(QStringLiteral("copier"), QStringLiteral("Copier l'image du panneau"),
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}),
            &QAction::triggered, this, [this] { copyPanel(view_, form_, &window_); });
    connect(add(QStringLiteral("enregistrer"), QStringLiteral("Enregistrer l'image du panneau…"),
                {QKeySequence(Qt::CTRL | Qt::Key_S)}),
            &QAction::triggered, this, [this] { savePanel(view_, form_, askSavePath, &window_); });
    connect(add(QStringLiteral("exporterPdf"), QStringLiteral("Exporter en PDF…"),
                {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}),
            &QAction::triggered, this, [this] { exportPanel(view_, form_, askSavePath, &window_); });
    connect(add(QStringLiteral("imprimer"), QStringLiteral("Imprimer le panneau…"),
                {QKeySequence(Qt::CTRL | Qt::Key_P)}),
            &QAction::triggered, this, [this] { printPanel(view_, form_, &window_); });
    // The picture actions read this member when they are triggered, not when they are connected,
    // so another function can be put in its place at any time.
    askSavePath = [this](const QString& suggested) {
        const bool pdf = suggested.endsWith(QStringLiteral(".pdf"));
        return saveFileDialog(&window_,
                              pdf ? QStringLiteral("Exporter le panneau en PDF")
                                  : QStringLiteral("Enregistrer l'image du panneau"),
                              suggested);
    };
    connect(&zoomer_, &Zoomer::changed, this, &DisplayMenu::zoomChanged);
    // Installed last, because the filter leads to showWindowState, which uses the full screen
    // action, the Escape action and the large panel.
    window_.installEventFilter(this);
}

// Defined here, where BigPanel is a complete type: the header only declares it, and the unique_ptr
// needs the whole class to delete it.
DisplayMenu::~DisplayMenu() = default;

QAction* DisplayMenu::add(const QString& name, const QString& text, const QList<QKeySequence>& keys) {
    QAction* a = menu_->addAction(text);
    a->setObjectName(name);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WindowShortcut);
    // Reachable from anywhere in the window, menus closed.
    window_.addAction(a);
    return a;
}

QAction* DisplayMenu::action(const QString& name) const {
    // Finds the actions made by `add`, which are children of the menu; the Escape action belongs
    // to this object and isn't found. An unknown name gives null.
    return menu_->findChild<QAction*>(name);
}

void DisplayMenu::setFullScreen(bool on) {
    if (on != window_.isFullScreen()) {
        if (on) {
            // Noted before the change, so that leaving full screen can choose between a maximized
            // and a normal window.
            wasMaximized_ = window_.isMaximized();
            window_.showFullScreen();
        } else if (wasMaximized_) {
            window_.showMaximized();
        } else {
            window_.showNormal();
        }
    }
    showWindowState();
}

// The window manager answers each request later, maybe after the next one (F11 held down):
// the menu shows the state the window reports, never the count of requests.
bool DisplayMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange) {
        showWindowState();
    }
    // The event is only observed: the base class lets it go on to the window.
    return QObject::eventFilter(watched, event);
}

void DisplayMenu::showWindowState() {
    const bool on = window_.isFullScreen();
    // Without the blocker, setChecked would emit toggled and send the window a new request through
    // setFullScreen.
    const QSignalBlocker block(fullScreen_);
    fullScreen_->setChecked(on);
    // Enabled only while there is something to leave, so that the shortcut doesn't take Escape
    // from the rest of the window.
    escape_->setEnabled(on || bigPanel_->isOn());
}

void DisplayMenu::setBigPanel(bool on) {
    if (on != bigPanel_->isOn()) {
        if (on) {
            // Noted only on entering and read again on leaving: a window already in full screen
            // before the large panel stays so after it.
            fullScreenBeforeBig_ = window_.isFullScreen();
        }
        if (!bigPanel_->setOn(on)) {
            noPanelShown(&window_);
        } else if (!fullScreenBeforeBig_) {
            setFullScreen(on);
        }
    }
    const bool big = bigPanel_->isOn();
    {
        const QSignalBlocker block(big_);
        // Also clears the check mark when no panel could be shown, and when Escape rather than the
        // menu ended the mode.
        big_->setChecked(big);
    }
    // The zoom of before comes back with the layout: it cannot change meanwhile.
    for (const char* name : {"ajuster", "zoomAvant", "zoomArriere", "tailleNormale"}) {
        // These names must match those given in the constructor, since the result of the lookup is
        // used without a null check.
        action(QLatin1String(name))->setEnabled(!big);
    }
    showWindowState();
}

void DisplayMenu::escape() {
    // From a normal window, F5 then one Escape leaves both modes. After F11 then F5, the first
    // Escape leaves the large panel and the second leaves full screen.
    if (bigPanel_->isOn()) {
        setBigPanel(false);
    } else {
        fullScreen_->setChecked(false);
    }
}

void DisplayMenu::setStrongContrast(bool on) {
    // Called from code, this emits toggled and enters the method again; the inner call changes the
    // look, and the outer one then finds nothing left to do, so there is one repaint.
    contrast_->setChecked(on);
    if (on != look_.strongContrast) {
        look_.strongContrast = on;
        view_.repaintAll();
    }
}

void DisplayMenu::zoomChanged() {
    // The zoomer already has this state; unblocked, the check mark would call setFitted again.
    const QSignalBlocker block(fit_);
    fit_->setChecked(zoomer_.fitted());
}

} // namespace variorbe::ui
