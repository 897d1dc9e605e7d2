// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QMainWindow;
class QMenu;

namespace variorbe::ui {

class BigPanel;
class View;
class Zoomer;
struct Look;
} // namespace variorbe::ui

namespace variorbe {
class App;
class Form;
} // namespace variorbe

namespace variorbe::ui {

// The "Affichage" menu at the right end of the menu bar: fit to the window,
// zoom steps, normal size, full screen, the shown panel large, stronger contrast,
// and the picture of the shown panel copied, saved as PNG, exported as PDF or printed.
class DisplayMenu : public QObject {
    Q_OBJECT
  public:
    // "Contraste renforcé" sets the contrast of `look`, the window's.
    DisplayMenu(QMainWindow& window, Zoomer& zoomer, View& view, Look& look, App& app);
    ~DisplayMenu() override;

    QMenu* menu() const { return menu_; }
    QAction* action(const QString& name) const;
    void setFullScreen(bool on);
    // "Panneau en grand", in full screen; off, the window as it was before.
    void setBigPanel(bool on);
    const BigPanel& bigPanel() const { return *bigPanel_; }
    void setStrongContrast(bool on);

    // The file to save the picture to, PNG or PDF as the suggested suffix says (the save
    // dialog; tests give their own answer).
    std::function<QString(const QString& suggestedPath)> askSavePath;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showWindowState();
    // Escape: out of the large panel first, then out of full screen.
    void escape();
    QAction* add(const QString& name, const QString& text, const QList<QKeySequence>& keys);
    void zoomChanged();

    QMainWindow& window_;
    Zoomer& zoomer_;
    View& view_;
    Look& look_;
    const Form& form_;
    QMenu* menu_;
    QAction* fit_;
    QAction* fullScreen_;
    QAction* big_;
    QAction* escape_;
    std::unique_ptr<BigPanel> bigPanel_;
    bool fullScreenBeforeBig_ = false;
    QAction* contrast_;
    bool wasMaximized_ = false;
};

} // namespace variorbe::ui
