// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include "checkablemenuitem.h"
#include "containerwidget.h"
#include "paintedaccessible.h"
#include "scrollbar.h"
#include "scrollbaraccessible.h"
#include "surfaceaccessible.h"
#include "view.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QWidget>

namespace variorbe::ui {

namespace {

// Qt calls this with the object's class name, then with those of its base classes, until an
// interface is returned. Null leaves the object to Qt's own interfaces. The casts hold because the
// name has just been matched, and Qt takes ownership of what is returned.
QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String(ContainerWidget::staticMetaObject.className())) {
        return new SurfaceAccessible(static_cast<ContainerWidget*>(object));
    }
    if (className == QLatin1String(ScrollBar::staticMetaObject.className())) {
        return new ScrollBarAccessible(static_cast<ScrollBar*>(object));
    }
    if (className == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        // An action for which menuOf() gives no menu falls through to null and keeps Qt's default
        // handling.
        if (QMenu* menu = CheckableMenuItemAccessible::menuOf(action)) {
            return new CheckableMenuItemAccessible(menu, action);
        }
    }
    return nullptr;
}

// Labels and images are painted, with no widget to tell Qt about their changes, so AccessibleNames
// has to follow them itself.
bool isReadable(const Control& c) {
    return c.kind() == Kind::Label || c.kind() == Kind::Image;
}

QString pictureDescription(const Control& c) {
    // Empty for other kinds, so that a label never counts as redescribed in sync().
    return c.kind() == Kind::Image ? c.pictureText(QStringLiteral("Description")) : QString();
}

} // namespace

namespace {
void (*gListener)(QAccessibleEvent&) = nullptr;
} // namespace

void announce(QAccessibleEvent& event) {
    // The listener hears the event first and whether or not Qt is active, so tests get the same
    // sequence with no screen reader running.
    echo(event);
    QAccessible::updateAccessibility(&event);
}

void tell(QWidget* widget, const QString& sentence) {
    if (widget->accessibleDescription() == sentence) {
        return;
    }
    // Qt raises the description's change itself.
    widget->setAccessibleDescription(sentence);
    if (gListener != nullptr) {
        // Only the listener still needs this event; passing it through announce() would send it to
        // Qt a second time.
        QAccessibleEvent described(widget, QAccessible::DescriptionChanged);
        echo(described);
    }
}

void echo(QAccessibleEvent& event) {
    if (gListener != nullptr) {
        gListener(event);
    }
}

void setAnnouncementListener(void (*listener)(QAccessibleEvent& event)) {
    gListener = listener;
}

bool someoneListens() {
    return gListener != nullptr || QAccessible::isActive();
}

namespace {

void notify(QAccessibleInterface* iface, QAccessible::Event type) {
    // A widget may have no interface, in which case there is nobody to speak for and the event is
    // dropped.
    if (iface != nullptr) {
        QAccessibleEvent event(iface, type);
        announce(event);
    }
}

} // namespace

void installAccessibility() {
    // A local static is initialised on the first call only, so later calls don't register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString shownCaption(const QString& caption) {
    return caption.trimmed();
}

QString accessibleNameOf(App& app, const Control& c) {
    // A labelling control wins over the fixed name, and its caption is read at each call, so the
    // name follows a caption that changes.
    if (!c.labelledBy().isEmpty()) {
        return shownCaption(app[c.labelledBy()].caption());
    }
    return c.accessibleName();
}

// Records the present state before observing, so the first sync() compares with what was really
// there and doesn't announce every control as new.
AccessibleNames::AccessibleNames(App& app, const View& view) : app_(app), view_(view) {
    for (const auto& c : app_.form().controls()) {
        if (isReadable(*c)) {
            captions_[c.get()] = c->caption();
            shown_[c.get()] = c->visible();
            described_[c.get()] = pictureDescription(*c);
        }
    }
    nameWindowedControls();
    app_.addObserver(this);
}

AccessibleNames::~AccessibleNames() {
    // The app would otherwise go on calling an observer that no longer exists.
    app_.removeObserver(this);
}

void AccessibleNames::nameWindowedControls() {
    // Check boxes and buttons carry their own caption; the layout names the others.
    // Frames are named by their surface (their caption first).
    for (const auto& c : app_.form().controls()) {
        if (!isWindowed(c->kind()) || c->kind() == Kind::Frame ||
            (c->labelledBy().isEmpty() && c->accessibleName().isEmpty())) {
            continue;
        }
        QWidget* w = view_.widgetOf(*c);
        if (w == nullptr) {
            continue;
        }
        const QString name = accessibleNameOf(app_, *c);
        // Setting a name raises an event even when the text is the same, so unchanged names are
        // skipped to keep screen readers quiet.
        if (w->accessibleName() != name) {
            w->setAccessibleName(name); // tells assistive technologies itself
        }
    }
}

void AccessibleNames::sync(const std::vector<Control*>& changed) {
    bool captionsChanged = false;
    for (const Control* c : changed) {
        if (c->kind() == Kind::Frame) {
            // A frame's caption may name other controls through labelledBy, and no old caption is
            // kept for frames, so any change to one counts as a possible renaming.
            captionsChanged = true;
            if (someoneListens()) {
                notify(QAccessible::queryAccessibleInterface(view_.widgetOf(*c)), QAccessible::NameChanged);
            }
            continue;
        }
        if (!isReadable(*c)) {
            continue;
        }
        // True for both directions, shown to hidden as well as hidden to shown; the kind of event
        // is chosen further down.
        const bool appeared = shown_.value(c) != c->visible();
        const bool renamed = captions_.value(c) != c->caption();
        const bool redescribed = described_.value(c) != pictureDescription(*c);
        // Stored before the early exits below, so a change made while nobody listens, or inside a
        // hidden frame, is taken as known and not announced late at the next sync.
        shown_[c] = c->visible();
        captions_[c] = c->caption();
        described_[c] = pictureDescription(*c);
        captionsChanged = captionsChanged || renamed;
        // Qt drops events while no assistive technology listens: make no interface for them.
        if (!someoneListens() || (!appeared && !renamed && !redescribed)) {
            continue;
        }
        // What a hidden frame holds is not told: the commentary strip's answers stay unheard until
        // the access code shows it.
        QWidget* container = view_.widgetOf(*c->container());
        auto* surface =
            container != nullptr && container->isVisible()
                ? dynamic_cast<SurfaceAccessible*>(QAccessible::queryAccessibleInterface(container))
                : nullptr;
        if (surface == nullptr) {
            continue;
        }
        QAccessibleInterface* painted = surface->paintedInterface(*c);
        // Showing comes before the name and the description, so that a listener learns that the
        // control exists before its details.
        if (appeared) {
            notify(painted, c->visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        }
        if (renamed) {
            notify(painted, QAccessible::NameChanged);
        }
        // A slideshow's next picture: what it shows is read again.
        if (redescribed) {
            notify(painted, QAccessible::DescriptionChanged);
        }
    }
    // Done once after the loop, since several changed labels may name the same controls and the
    // names must be built from the final captions.
    if (captionsChanged) {
        nameWindowedControls();
    }
}

} // namespace variorbe::ui
