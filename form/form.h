// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <QHash>
#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace variorbe {

struct Row;

// The tree of controls of the one window, built from the layout tables.
// Owns every control for the life of the window; nothing is ever removed.
class Form {
  public:
    // tables: the window row first, then the top-level frames front first, then the menus.
    explicit Form(std::span<const std::span<const Row>> tables);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form();

    Control& window() { return *window_; }
    const Control& window() const { return *window_; }

    // A control by name (index -1) or an array element by name and index.
    // Asking for a name the layout does not hold is a programming error.
    Control& operator[](const QString& name) { return at(name, -1); }
    Control& at(const QString& name, int index);
    Control* find(const QString& name, int index = -1) const;

    // Creates element `index` of the array `name` hidden, with the properties of element 0.
    // Returns nullptr when that index is already loaded.
    Control* loadElement(const QString& name, int index);

    // Menu titles of the menu bar, left to right; each title's items are its children.
    const std::vector<Control*>& menuBar() const { return menuBar_; }
    // Every control, in creation order.
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Controls changed since the last call, each once, in order of first change.
    std::vector<Control*> takeChanges();

  private:
    friend class Control;
    Control& create(Kind kind, const QString& name, int index, Control* container);
    void queue(Control& c);

    std::vector<std::unique_ptr<Control>> controls_;
    QHash<QString, Control*> byKey_;
    Control* window_ = nullptr;
    std::vector<Control*> menuBar_;
    std::vector<Control*> changes_;
};

} // namespace variorbe
