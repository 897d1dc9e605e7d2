// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "layout.h"

#include <algorithm>

namespace variorbe {

namespace {

// Builds the tree of controls from the layout tables and collects the controls that change. The
// constructor creates one control per row, files it under its container and a text key (the bare
// name for a negative index, "Name(2)" for element 2), then writes the row's properties through
// the setters. Setters report back through queue, and takeChanges hands over the list and starts a
// new one. Containers are looked up by key, so their rows must precede those of their contents.
QString keyOf(const QString& name, int index) {
    return index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// One property of the row per line.
// clang-format off
void apply(Control& c, const Row& r) {
    if (r.left) c.setLeft(*r.left);
    if (r.top) c.setTop(*r.top);
    if (r.width) c.setWidth(*r.width);
    if (r.height) c.setHeight(*r.height);
    if (r.x1) c.setX1(*r.x1);
    if (r.y1) c.setY1(*r.y1);
    if (r.x2) c.setX2(*r.x2);
    if (r.y2) c.setY2(*r.y2);
    if (r.caption) c.setCaption(QString::fromUtf8(r.caption));
    if (r.text) c.setText(QString::fromUtf8(r.text));
    if (r.shape) c.setShape(*r.shape);
    if (r.backStyle) c.setBackStyle(*r.backStyle);
    if (r.backColor) c.setBackColor(*r.backColor);
    if (r.foreColor) c.setForeColor(*r.foreColor);
    if (r.borderColor) c.setBorderColor(*r.borderColor);
    if (r.fillColor) c.setFillColor(*r.fillColor);
    if (r.borderWidth) c.setBorderWidth(*r.borderWidth);
    if (r.alignment) c.setAlignment(*r.alignment);
    if (r.font) c.setFont(*r.font);
    if (r.visible) c.setVisible(*r.visible);
    if (r.enabled) c.setEnabled(*r.enabled);
    if (r.interval) c.setInterval(*r.interval);
    // Bounds before the value, which is kept between them.
    if (r.min) c.setMin(*r.min);
    if (r.max) c.setMax(*r.max);
    if (r.smallChange) c.setSmallChange(*r.smallChange);
    if (r.largeChange) c.setLargeChange(*r.largeChange);
    // With both bounds still at their default of 0, a value of 50 would be clamped to 0.
    if (r.value) c.setValue(*r.value);
    if (r.multiLine) c.setMultiLine(*r.multiLine);
    if (r.locked) c.setLocked(*r.locked);
    if (r.sorted) c.setSorted(*r.sorted);
    if (r.stretch) c.setStretch(*r.stretch);
    if (r.picture) c.setPictureFile(QString::fromUtf8(r.picture));
    if (r.dragMode) c.setDragMode(*r.dragMode);
    if (r.shortcut) c.setShortcut(QString::fromUtf8(r.shortcut));
    if (r.windowState) c.setWindowState(*r.windowState);
    if (r.accessibleName) c.setAccessibleName(QString::fromUtf8(r.accessibleName));
    if (r.labelledBy) c.setLabelledBy(QString::fromUtf8(r.labelledBy));
    if (r.accessibleValue) c.setAccessibleValue(QString::fromUtf8(r.accessibleValue));
    if (r.valuePerUnit) c.setValuePerUnit(*r.valuePerUnit);
    if (r.tabIndex) c.setTabIndex(*r.tabIndex);
}
// clang-format on

} // namespace

// The window row has to come first, because top-level frames take window_ as their container. An
// empty `in` means no container; a null one leaves the choice to the row's kind and name.
Form::Form(std::span<const std::span<const Row>> tables) {
    for (const auto& table : tables) {
        if (table.empty()) {
            continue;
        }
        const QString tableOwner = QString::fromUtf8(table.front().name);
        for (const Row& r : table) {
            const QString name = QString::fromUtf8(r.name);
            Control* container = nullptr;
            if (r.kind == Kind::Form) {
                container = nullptr;
            } else if (r.in != nullptr) {
                container = r.in[0] == '\0' ? nullptr : &at(QString::fromUtf8(r.in), -1);
            } else if (r.kind == Kind::Menu) {
                container = nullptr; // a title of the menu bar
            } else if (name == tableOwner) {
                container = window_;
            } else {
                container = &at(tableOwner, -1);
            }
            Control& c = create(r.kind, name, r.index, container);
            if (r.kind == Kind::Form) {
                window_ = &c;
            } else if (r.kind == Kind::Menu && container == nullptr) {
                menuBar_.push_back(&c);
            }
            apply(c, r);
        }
    }
    // The setters have queued the controls just built; dropping that list makes the layout's
    // values the starting state, not changes to report.
    takeChanges();
}

Form::~Form() = default;

// Each control has its own heap allocation, so the raw pointers in the tree and in byKey_ stay
// valid as controls_ grows. Appending children keeps the table's front-first order.
Control& Form::create(Kind kind, const QString& name, int index, Control* container) {
    auto owned = std::make_unique<Control>(*this, kind, name, index);
    Control& c = *owned;
    c.container_ = container;
    if (container != nullptr) {
        container->children_.push_back(&c);
    }
    byKey_.insert(keyOf(name, index), &c);
    controls_.push_back(std::move(owned));
    return c;
}

Control& Form::at(const QString& name, int index) {
    Control* c = find(name, index);
    // A misspelt name in a handler would otherwise become a null reference in a release build.
    if (c == nullptr) {
        qFatal("Form::at: the layout has no control %s", qPrintable(keyOf(name, index)));
    }
    return *c;
}

Control* Form::find(const QString& name, int index) const {
    return byKey_.value(keyOf(name, index), nullptr);
}

// Also returns nullptr when there is no element 0, which supplies the kind, the container and the
// copied properties. Element 0 must itself lie in a container.
Control* Form::loadElement(const QString& name, int index) {
    Control* first = find(name, 0);
    if (first == nullptr || find(name, index) != nullptr) {
        return nullptr;
    }
    Control& c = create(first->kind(), name, index, first->container());
    // A new element lies in front of element 0 and of the elements loaded before it.
    auto& siblings = first->container()->children_;
    // create() has put the new element last; it is taken off and inserted before the first sibling
    // of that name. Loading 1 and then 2 gives the order 2, 1, 0.
    siblings.pop_back();
    const auto frontmost =
        std::find_if(siblings.begin(), siblings.end(), [&](const Control* s) { return s->name() == name; });
    siblings.insert(frontmost, &c);
    c.copyTemplateFrom(*first);
    c.visible_ = false;
    c.changed();
    return &c;
}

void Form::queue(Control& c) {
    if (!c.queued_) {
        c.queued_ = true;
        changes_.push_back(&c);
    }
}

// The flags are cleared before the caller gets the list, so a control changed while the list is
// being worked through is queued again for the next call.
std::vector<Control*> Form::takeChanges() {
    for (Control* c : changes_) {
        c->queued_ = false;
    }
    return std::exchange(changes_, {});
}

} // namespace variorbe
