// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/app.h"

#include <QObject>

#include <functional>
#include <unordered_map>

class QWidget;

namespace variorbe::ui {

class PanelReader;
class View;

// Puts the keyboard focus where the pupil is. Choosing a panel from the menus gives the focus to
// the panel's first control in the focus order, or to its reader (PanelReader) when it has none,
// once the menus are closed. The about box, while it can be seen, takes the focus from a choice
// and gives it to the panel behind it when it is closed; Tab never reaches a control hidden
// under a frame in front of its own.
class PanelFocus : public QObject, public Observer {
    Q_OBJECT
  public:
    PanelFocus(App& app, View& view, QWidget* surface);
    ~PanelFocus() override;

    void sync(const std::vector<Control*>& changed) override;

    // Raises the Click of a menu entry the user chose (an item, a title opened, a shortcut).
    void raiseFromMenu(const QString& menu);
    // A menu of the menu bar closed: the focus moves once none is left open.
    void menuClosed();
    // Runs a move of Tab or Shift+Tab (`move`) as if the controls hidden in part under a frame in
    // front of their own could not take the focus.
    bool skippingCovered(const std::function<bool()>& move);

    // Where a choice puts the focus now: the about box's button while the box can be seen, else
    // the first control of the panel shown, or its reader; null without a panel.
    QWidget* target() const;
    // The reader of a topic panel once the panel has been built.
    PanelReader* readerOf(const QString& panel) const;

  signals:
    // A frame was shown or hidden: what lies in front of the focused control may have changed.
    void framesChanged();

  private:
    void placeWhenMenusClosed();
    void place();
    const Control* shownPanel() const;
    QWidget* menuBar() const;
    bool aboutBoxOnScreen() const;
    // The first shown control of `container` in the focus order, or the first widget inside it
    // that takes the focus from Tab (a panel drawn by Qt); null when there is none.
    QWidget* firstFocusable(const Control& container) const;
    bool takesTab(const QWidget* w) const;
    void keepReaders();

    App& app_;
    View& view_;
    QWidget* surface_;
    Control& aboutBox_;
    std::unordered_map<const Control*, PanelReader*> readers_;
    bool choosing_ = false; // a menu's Click is running
    bool chosen_ = false;   // a choice changed what a panel or the about box shows
    bool aboutShown_ = false;
};

} // namespace variorbe::ui
