#include "accessibility.h"

#include "accessiblesurface.h"
#include "containerwidget.h"
#include "scrollbar.h"
#include "view.h"

#include <QAccessible>
#include <QWidget>

namespace variorbe::ui {

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String(ContainerWidget::staticMetaObject.className())) {
        return new SurfaceAccessible(static_cast<ContainerWidget*>(object));
    }
    if (className == QLatin1String(ScrollBar::staticMetaObject.className())) {
        return new ScrollBarAccessible(static_cast<ScrollBar*>(object));
    }
    return nullptr;
}

QString shownCaption(const QString& caption) {
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.trimmed();
}

bool isReadable(const Control& c) {
    return c.kind() == Kind::Label || c.kind() == Kind::Image;
}

void notify(QAccessibleInterface* iface, QAccessible::Event type) {
    if (iface != nullptr) {
        QAccessibleEvent event(iface, type);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

const std::vector<AccessibleNameSource>& accessibleNameSources() {
    // Check boxes and buttons carry their own caption; these controls take the
    // label beside them, or the frame around them.
    static const std::vector<AccessibleNameSource> sources = {
        {"Text1", "Label15", nullptr},    {"Text2", "Label13", nullptr},    {"Text3", "Label20", nullptr},
        {"Text4", "Label16", nullptr},    {"VScroll1", "Label17", nullptr}, {"HScroll4", "Label11", nullptr},
        {"HScroll3", "Label6", nullptr},  {"HScroll1", "Frame2", nullptr},  {"HScroll2", "Frame6", nullptr},
        {"Combo1", nullptr, "Mots clés"}, {"Text5", nullptr, "Définition"},
    };
    return sources;
}

AccessibleNames::AccessibleNames(App& app, const View& view) : app_(app), view_(view) {
    for (const auto& c : app_.form().controls()) {
        if (isReadable(*c)) {
            captions_[c.get()] = c->caption();
            shown_[c.get()] = c->visible();
        }
    }
    nameWindowedControls();
    app_.addObserver(this);
}

AccessibleNames::~AccessibleNames() {
    app_.removeObserver(this);
}

void AccessibleNames::nameWindowedControls() {
    for (const AccessibleNameSource& s : accessibleNameSources()) {
        QWidget* w = view_.widgetOf(QString::fromLatin1(s.control));
        if (w == nullptr) {
            continue;
        }
        const QString name = s.label != nullptr ? shownCaption(app_[QString::fromLatin1(s.label)].caption())
                                                : QString::fromUtf8(s.text);
        if (w->accessibleName() != name) {
            w->setAccessibleName(name); // tells assistive technologies itself
        }
    }
}

void AccessibleNames::sync(const std::vector<Control*>& changed) {
    bool captionsChanged = false;
    for (const Control* c : changed) {
        if (c->kind() == Kind::Frame) {
            captionsChanged = true;
            if (QAccessible::isActive()) {
                notify(QAccessible::queryAccessibleInterface(view_.widgetOf(*c)), QAccessible::NameChanged);
            }
            continue;
        }
        if (!isReadable(*c)) {
            continue;
        }
        const bool appeared = shown_.value(c) != c->visible();
        const bool renamed = captions_.value(c) != c->caption();
        shown_[c] = c->visible();
        captions_[c] = c->caption();
        captionsChanged = captionsChanged || renamed;
        // Qt drops events while no assistive technology listens: make no interface for them.
        if (!QAccessible::isActive() || (!appeared && !renamed)) {
            continue;
        }
        auto* surface = dynamic_cast<SurfaceAccessible*>(
            QAccessible::queryAccessibleInterface(view_.widgetOf(*c->container())));
        if (surface == nullptr) {
            continue;
        }
        QAccessibleInterface* painted = surface->paintedInterface(*c);
        if (appeared) {
            notify(painted, c->visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        }
        if (renamed) {
            notify(painted, QAccessible::NameChanged);
        }
    }
    if (captionsChanged) {
        nameWindowedControls();
    }
}

} // namespace variorbe::ui
