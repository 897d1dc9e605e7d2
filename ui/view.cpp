// SPDX-License-Identifier: GPL-3.0-or-later
#include "view.h"

#include "../app/pictures.h"
#include "accessibility.h"
#include "checkbox.h"
#include "containerwidget.h"
#include "geometry.h"
#include "scrollbar.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

namespace variorbe::ui {

namespace {

// Mirrors the windowed controls of a form as a tree of Qt widgets and keeps the two in step.
// build() and create() make the widgets and route user actions to App::raise(); push() copies a
// control's state into its widget, and sync() does so for a list of changed controls. widgets_
// maps controls to widgets, while unbuilt_ keeps hidden frames until push() first meets them
// visible. Position and visibility go through place(), where a stage can replace the layout's
// boxes. Text is compared and set with plain line feeds, the form Qt's editors return.
QString shownText(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

} // namespace

// The form's window is mapped to a widget made by the caller; build() creates only what lies on
// it. The view registers as an observer last, so changes are reported to it only once its widgets
// and tab order are set up.
View::View(App& app, ContainerWidget* client, const Look& look) : app_(app), look_(look) {
    widgets_[&app.form().window()] = client;
    build(app.form().window(), client);
    setTabOrder();
    app_.addObserver(this);
}

View::~View() {
    app_.removeObserver(this);
}

void View::build(const Control& container, QWidget* surface) {
    // Children are listed front first; Qt stacks later siblings on top.
    const auto& children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Control& c = **it;
        if (!isWindowed(c.kind())) {
            continue;
        }
        // A hidden frame (a topic panel, the commentary strip) is built the first time
        // it is shown: the window comes up without the widgets of panels not yet chosen.
        if (c.kind() == Kind::Frame && !c.visible()) {
            unbuilt_[&c] = {&c, surface};
            continue;
        }
        // The entry must exist before push(), which finds the widget through widgets_.
        widgets_[&c] = create(c, surface);
        push(c);
    }
}

// The control must be in unbuilt_, which push() checks before calling. The new widget gets its
// place and visibility when push() carries on after this returns.
void View::buildShown(const Control& shown) {
    const auto it = unbuilt_.find(&shown);
    // Copied, not referenced, because the erase below destroys the stored pair.
    const auto [frame, surface] = it->second;
    unbuilt_.erase(it);
    QWidget* w = create(*frame, surface);
    widgets_[frame] = w;
    // Under the nearest sibling in front of it that has a widget, or above them all.
    const auto& siblings = frame->container()->children();
    const auto self = std::find(siblings.begin(), siblings.end(), frame);
    QWidget* above = nullptr;
    // Siblings are listed front first, so walking backwards from the frame goes towards the front.
    // For A, B, C, D with C being built, B is tried first, then A; siblings without a widget are
    // passed over.
    for (auto front = std::make_reverse_iterator(self); front != siblings.rend() && above == nullptr;
         ++front) {
        above = widgetOf(**front);
    }
    if (above != nullptr) {
        w->stackUnder(above);
    } else {
        w->raise();
    }
    // The frame's controls had no widgets when the chain was last made, so it is linked again as a
    // whole.
    setTabOrder();
}

// Makes and connects the widget but leaves most of its state, such as captions, colours and
// position, to push(). A frame builds its contents through build() before it is returned itself.
// Kinds without a case give null.
QWidget* View::create(Control& c, QWidget* surface) {
    const QString name = c.name();
    QWidget* w = nullptr;
    switch (c.kind()) {
    case Kind::Frame: {
        auto* frame = new ContainerWidget(c, look_, surface);
        build(c, frame);
        w = frame;
        break;
    }
    case Kind::CommandButton: {
        auto* button = new QPushButton(surface);
        connect(button, &QPushButton::clicked, this, [this, name] { app_.raise(name, Event::Click); });
        w = button;
        break;
    }
    case Kind::CheckBox: {
        auto* box = new CheckBox(look_.scale, surface);
        // Buttons fill with the Button role by default; BackColor is pushed as Window.
        box->setBackgroundRole(QPalette::Window);
        box->setAutoFillBackground(true);
        connect(box, &QCheckBox::clicked, this, [this, name] { app_.raise(name, Event::Click); });
        w = box;
        break;
    }
    case Kind::TextBox:
        if (c.multiLine()) {
            auto* edit = new QPlainTextEdit(surface);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            edit->setReadOnly(c.locked());
            // Replaces the flags chosen by setReadOnly(), so it has to come after it; the text can
            // then be selected from the keyboard as well as with the mouse.
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            edit->setFocusPolicy(Qt::StrongFocus);
            w = edit;
        } else {
            auto* edit = new QLineEdit(surface);
            edit->setReadOnly(c.locked());
            w = edit;
        }
        break;
    case Kind::ComboBox: {
        auto* combo = new QComboBox(surface);
        combo->setEditable(true);
        // The field paints its own white, as the list paints it: the blinking cursor then
        // repaints the field alone, not the list and the memo beneath it twice a second.
        combo->lineEdit()->setAutoFillBackground(true);
        // By default Enter would add the typed text to the list, which would then differ from the
        // control's items.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(10);
        Control* model = &c;
        // Typing changes the text without any event.
        connect(combo, &QComboBox::editTextChanged, this,
                [model](const QString& text) { model->setText(text); });
        // activated() is emitted when the user picks an entry, even the current one again, and not
        // when code changes the index, so push() cannot set off a Click here.
        connect(combo, &QComboBox::activated, this, [this, combo, model, name](int index) {
            model->setText(combo->itemText(index));
            app_.raise(name, Event::Click);
        });
        w = combo;
        break;
    }
    case Kind::HScrollBar:
    case Kind::VScrollBar: {
        auto* bar =
            new ScrollBar(c.kind() == Kind::HScrollBar ? Qt::Horizontal : Qt::Vertical, look_.scale, surface);
        Control* model = &c;
        bar->setValueText([model] {
            return model->accessibleValue().isEmpty() ? QString::number(model->value())
                                                      : model->accessibleValue();
        });
        // The model takes the value before the event is raised, so that a Change handler reads the
        // new one.
        connect(bar, &ScrollBar::changedByUser, this, [this, model, name](int value) {
            model->setValue(value);
            app_.raise(name, Event::Change);
        });
        w = bar;
        break;
    }
    default:
        return nullptr;
    }
    // SurfaceAccessible::entries() finds the widget by this name.
    w->setObjectName(name);
    w->setFont(look_.scale.font(c.font()));
    return w;
}

// Controls inside an unbuilt frame have no widget and are skipped here. Nothing is lost: build()
// pushes their current state when the frame is first shown.
void View::push(const Control& c) {
    if (c.kind() == Kind::Frame && c.visible() && unbuilt_.contains(&c)) {
        buildShown(c);
    }
    QWidget* w = widgetOf(c);
    if (w == nullptr) {
        return;
    }
    // The results a handler gave the control: Qt tells assistive technologies of the change.
    tell(w, c.accessibleDescription());
    if (c.kind() != Kind::Form) {
        place(c, w);
    }
    switch (c.kind()) {
    case Kind::Form:
        w->window()->setWindowTitle(c.caption());
        break;
    case Kind::Frame:
        static_cast<ContainerWidget*>(w)->containerChanged();
        break;
    case Kind::CommandButton:
        static_cast<QPushButton*>(w)->setText(c.caption());
        break;
    case Kind::CheckBox: {
        auto* box = static_cast<QCheckBox*>(w);
        box->setText(c.caption());
        QPalette pal = box->palette();
        pal.setColor(QPalette::Window, toQColor(c.backColor()));
        box->setPalette(pal);
        break;
    }
    case Kind::TextBox: {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Text, toQColor(c.foreColor()));
        w->setPalette(pal);
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // Setting the text moves the cursor and drops the selection, so it is done only on a
            // real difference. The cursor then goes to the start, so that a long text shows its
            // beginning.
            if (line->text() != shownText(c.text())) {
                line->setText(shownText(c.text()));
                line->setCursorPosition(0);
            }
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            if (edit->toPlainText() != shownText(c.text())) {
                edit->setPlainText(shownText(c.text()));
            }
        }
        break;
    }
    case Kind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(w);
        // Without the blocker, clear() would emit editTextChanged() with an empty text, and the
        // handler from create() would write it into the control being read here.
        const QSignalBlocker block(combo);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) {
            shown << combo->itemText(i);
        }
        if (shown != c.items()) {
            combo->clear();
            combo->addItems(c.items());
            // A text that is not in the list gives index -1, no entry selected; the step below
            // then puts it in the field as free text.
            combo->setCurrentIndex(int(c.items().indexOf(c.text())));
        }
        if (combo->currentText() != c.text()) {
            combo->setEditText(c.text());
        }
        break;
    }
    case Kind::HScrollBar:
    case Kind::VScrollBar: {
        auto* bar = static_cast<ScrollBar*>(w);
        // The bounds come before the value, since Qt's value is measured from Min: with Min 100
        // and Max 0, a value of 30 becomes 70.
        bar->setBounds(c.min(), c.max(), c.smallChange(), c.largeChange());
        bar->setValuePerUnit(c.valuePerUnit());
        bar->setModelValue(c.value());
        break;
    }
    default:
        break;
    }
}

// Graphical controls have no widget, so the surface that paints them is told instead; when its
// frame is not built yet, there is nothing to repaint. The focus is checked after the whole batch,
// so that it is judged on the final state and not on one halfway through.
void View::sync(const std::vector<Control*>& changed) {
    for (const Control* c : changed) {
        if (isGraphical(c->kind())) {
            if (auto* surface = static_cast<ContainerWidget*>(widgetOf(*c->container()))) {
                surface->childChanged(*c);
            }
        } else {
            push(*c);
        }
    }
    keepFocusShown();
}

// Moves the keyboard focus on when the widget holding it has been hidden. Nothing happens when the
// focus lies outside the form's surface or its holder still shows.
void View::keepFocusShown() {
    QWidget* client = widgetOf(app_.form().window());
    QWidget* focused = client->window()->focusWidget();
    if (focused == nullptr || !client->isAncestorOf(focused) || focused->isVisibleTo(client->window())) {
        return;
    }
    // The control whose widget holds the focus or contains what holds it (a panel's own views).
    const Control* holder = nullptr;
    // Climbs from the focused widget to the nearest one that stands for a control, since the focus
    // may sit in an inner widget such as a combo box's field.
    for (QWidget* w = focused; w != client && holder == nullptr; w = w->parentWidget()) {
        for (const auto& [control, widget] : widgets_) {
            if (widget == w) {
                holder = control;
                break;
            }
        }
    }
    const std::vector<const Control*> order = focusOrder();
    const auto at = std::find(order.begin(), order.end(), holder);
    // With five entries and the holder at 3, the search tries 4, 0, 1, 2, 3. An unknown holder
    // starts from the last index, so entry 0 comes first. For an empty order the subtraction wraps
    // round, but the loop does not run and the modulo by zero is never reached.
    const std::size_t start = at == order.end() ? order.size() - 1 : std::size_t(at - order.begin());
    for (std::size_t i = 1; i <= order.size(); ++i) {
        QWidget* next = widgetOf(*order[(start + i) % order.size()]);
        if (next != nullptr && next->isVisibleTo(client->window()) && next->isEnabled() &&
            next->focusPolicy() != Qt::NoFocus) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // No control can take the focus, so it is dropped instead of staying on a hidden widget.
    focused->clearFocus();
}

void View::rescale() {
    for (const auto& [control, widget] : widgets_) {
        if (control->kind() == Kind::Form || control->kind() == Kind::Frame) {
            static_cast<ContainerWidget*>(widget)->rescaled();
        }
        if (control->kind() == Kind::Form) {
            continue;
        }
        widget->setFont(look_.scale.font(control->font()));
        place(*control, widget);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->view()->setFont(widget->font());
        }
    }
    for (const auto& c : app_.form().controls()) {
        // Only images now shown are loaded again, from their recorded source.
        if (c->kind() == Kind::Image && c->isShown() && !c->pictureSource().isEmpty()) {
            loadPictureInto(app_, c->name(), c->pictureSource());
        }
    }
    app_.flush();
    // Sent last, so that listeners find the widgets already at their new size.
    emit rescaled();
}

// The stage is asked only about controls directly on the form; those inside a frame keep their
// scaled layout box. A stage that returns no rectangle hides the control and leaves its geometry
// as it was.
void View::place(const Control& c, QWidget* w) {
    const bool onForm = c.container() == &app_.form().window();
    const std::optional<QRect> staged =
        stage_ && onForm ? stage_(c) : std::optional<QRect>(look_.scale.boxRect(c));
    if (staged && w->geometry() != *staged) {
        w->setGeometry(*staged);
    }
    if (onForm && c.kind() == Kind::Frame) {
        // Only the stage widens a frame past its box in the layout.
        static_cast<ContainerWidget*>(w)->setPaintedWidth(
            staged && stage_ ? std::optional<int>(staged->width()) : std::nullopt);
    }
    // Both must agree: a stage can hide a control that the model shows, but cannot show one that
    // the model hides.
    w->setVisible(c.visible() && staged.has_value());
}

void View::setStage(Stage stage) {
    stage_ = std::move(stage);
    // Direct children suffice, as place() consults the stage for no others. Frames not built yet
    // are skipped and meet the stage when push() first places them.
    for (const Control* c : app_.form().window().children()) {
        if (QWidget* w = widgetOf(*c)) {
            place(*c, w);
        }
    }
    keepFocusShown();
    emit staged();
}

void View::repaintAll() {
    // Every widget, not only the surfaces: a surface's repaint leaves out the children that
    // paint all their pixels themselves, as the 700 000-year panel's chart and orbit do.
    QWidget* client = widgetOf(app_.form().window());
    client->update();
    for (QWidget* child : client->findChildren<QWidget*>()) {
        child->update();
    }
}

void View::prepareFirstFrame() {
    for (const auto& [control, widget] : widgets_) {
        auto* surface = qobject_cast<ContainerWidget*>(widget);
        // isVisibleTo() the window ignores whether the window itself is on screen, so this also
        // works before it is first shown.
        if (surface != nullptr && surface->isVisibleTo(surface->window())) {
            surface->prepareLabels();
        }
    }
}

// Null for a control that is painted or lies in a frame not built yet, so callers have to check.
QWidget* View::widgetOf(const Control& c) const {
    const auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second;
}

QWidget* View::widgetOf(const QString& name) const {
    const Control* c = app_.form().find(name);
    return c == nullptr ? nullptr : widgetOf(*c);
}

std::vector<const Control*> View::focusOrder() const {
    std::vector<const Control*> order;
    for (const auto& c : app_.form().controls()) {
        if (c->tabIndex() >= 0) {
            order.push_back(c.get());
        }
    }
    // The sort is not stable: controls that share a tab index come in no guaranteed order.
    std::ranges::sort(order, {}, &Control::tabIndex);
    return order;
}

// Links each widget to the previous one that exists. Controls without a widget are passed over and
// leave no gap in the chain.
void View::setTabOrder() {
    QWidget* previous = nullptr;
    for (const Control* c : focusOrder()) {
        QWidget* w = widgetOf(*c);
        if (w == nullptr) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, w);
        }
        previous = w;
    }
}

QWidget* View::firstInFocusOrder() const {
    for (const Control* c : focusOrder()) {
        if (c->isShown()) {
            return widgetOf(*c);
        }
    }
    return nullptr;
}

} // namespace variorbe::ui
