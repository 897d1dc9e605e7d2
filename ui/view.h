// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../app/app.h"
#include "look.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <optional>
#include <unordered_map>

class QWidget;

namespace variorbe::ui {

class ContainerWidget;

// Builds the widgets of the window from the control tree and keeps them in step
// with it: after each event, only what changed is pushed or repainted.
class View : public QObject, public Observer {
    Q_OBJECT
  public:
    // Builds the children of the form inside `client`, the surface that shows Form1.
    // Draws with `look`, which the window owns.
    View(App& app, ContainerWidget* client, const Look& look);
    ~View() override;

    void sync(const std::vector<Control*>& changed) override;

    QWidget* widgetOf(const Control& c) const;
    QWidget* widgetOf(const QString& name) const;
    // The widget that holds the keyboard focus first: the first shown control of the focus order.
    QWidget* firstInFocusOrder() const;
    const Scale& scale() const { return look_.scale; }
    const Look& look() const { return look_; }
    // Lays every widget out again after a change of zoom: places, fonts, and the shown
    // pictures read again at their new size.
    void rescale();
    // Paints every widget of the form again, after a change of how colours are drawn.
    void repaintAll();
    // Before the window first shows: the labels of the shown surfaces are drawn on a
    // second core while the rest of the window is made and laid out.
    void prepareFirstFrame();

    // Where the widget of a frame of the form goes when the window shows one panel large: its
    // rectangle in the form's surface, or nothing to set it aside. The model keeps its places.
    using Stage = std::function<std::optional<QRect>(const Control& frame)>;
    // An empty stage puts every frame back at its place in the layout.
    void setStage(Stage stage);

  signals:
    // After the widgets of the layout were laid out at a new scale.
    void rescaled();
    // After the frames of the form were placed on a stage or back in the layout.
    void staged();

  private:
    void build(const Control& container, QWidget* surface);
    // Builds a frame left unbuilt while hidden, now that it is shown.
    void buildShown(const Control& shown);
    QWidget* create(Control& c, QWidget* surface);
    void push(const Control& c);
    // Places a frame of the form on the stage, or at its place in the layout without one.
    void place(const Control& c, QWidget* w);
    void setTabOrder();
    // Moves the focus off a control just hidden (a menu open at that moment keeps Qt from
    // doing so) to the next shown control of the focus order.
    void keepFocusShown();
    // Controls with a place in the focus order, in that order.
    std::vector<const Control*> focusOrder() const;

    App& app_;
    const Look& look_;
    Stage stage_;
    std::unordered_map<const Control*, QWidget*> widgets_;
    // Hidden frames not built yet, with the surface each is to be built on.
    struct Unbuilt {
        Control* frame;
        QWidget* surface;
    };
    std::unordered_map<const Control*, Unbuilt> unbuilt_;
};

} // namespace variorbe::ui
