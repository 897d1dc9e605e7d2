/*
 * Presents a surface's painted labels and pictures to Qt's accessibility as children, side by side
 * with its real child widgets, and gives scroll bars a value in model units. SurfaceAccessible
 * rebuilds its list of entries for each query, so an index holds only until something is shown,
 * hidden or moved. Painted entries get an interface made on first use, kept by control, registered
 * with QAccessible and deleted with the surface's own. Such an interface reads its text and place
 * from the control at each call, and reports itself invalid once its surface pointer is null.
 */
#include "accessiblesurface.h"

#include "containerwidget.h"
#include "geometry.h"
#include "scrollbar.h"

#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace variorbe::ui {

namespace {

// Entries whose tops lie this close are read as one line, left to right.
constexpr int kRowTolerance = 8;

// Inner line breaks stay, as plain \n: "\r\nLa Terre\r\n1\r\n" becomes "La Terre\n1". A caption of
// blanks alone comes out empty, which drops a label from the entries and sends a frame to its
// fallback name.
QString shownCaption(const QString& caption) {
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.trimmed();
}

// What the picture boxes show; their pictures carry no text of their own.
struct PictureName {
    // The name of the control in the form, compared exactly; both tables share this type.
    const char* image; // or frame
    const char* name;
};
const PictureName kPictureNames[] = {
    {"Image1", "La Terre et son axe de rotation"},
    {"Image2", "La Terre vue de côté, inclinaison de son axe de rotation"},
    {"Image3", "Orientation de l'axe de rotation de la Terre sur son orbite"},
};

// Frames drawn without a caption, named for assistive technologies after what they hold.
const PictureName kUncaptionedFrames[] = {
    {"Frame14", "A propos de Variorbe"},
    {"Frame5", "Commentaires"},
};

} // namespace

// Looks the control up by name and falls back to a generic word, so a picture is never left
// nameless. The names go through fromUtf8 because they hold accented letters.
QString pictureName(const Control& image) {
    for (const PictureName& p : kPictureNames) {
        if (image.name() == QLatin1String(p.image)) {
            return QString::fromUtf8(p.name);
        }
    }
    return QStringLiteral("Image");
}

SurfaceAccessible::SurfaceAccessible(ContainerWidget* surface)
    : QAccessibleWidget(surface, surface->control().kind() == Kind::Frame ? QAccessible::Grouping
                                                                          : QAccessible::Client) {}

SurfaceAccessible::~SurfaceAccessible() {
    // QAccessible owns the registered interfaces, so they are deleted through their ids and not
    // directly. They would otherwise outlive the surface they describe.
    for (const auto& [control, id] : painted_) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

const Control& SurfaceAccessible::container() const {
    return static_cast<ContainerWidget*>(widget())->control();
}

QString SurfaceAccessible::text(QAccessible::Text t) const {
    // A name set on the widget itself wins. Next comes the caption, then, for a frame without one,
    // the table above; a frame missing from the table gets an empty name. Other kinds of text go
    // to the base class.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        const QString caption = shownCaption(container().caption());
        if (!caption.isEmpty() || container().kind() != Kind::Frame) {
            return caption;
        }
        for (const PictureName& f : kUncaptionedFrames) {
            if (container().name() == QLatin1String(f.image)) {
                return QString::fromUtf8(f.name);
            }
        }
        return {};
    }
    return QAccessibleWidget::text(t);
}

// Gathers what can be read on the surface now, then sorts it. An entry holds either a painted
// control or a widget, and the other pointer is null; the methods below rely on that to tell them
// apart.
std::vector<SurfaceAccessible::Entry> SurfaceAccessible::entries() const {
    const QRect area = widget()->rect();
    std::vector<Entry> found;
    for (const Control* c : container().children()) {
        if (isWindowed(c->kind())) {
            // A control's widget is found by its object name, which must equal the control's name,
            // among direct children only. isHidden() tells of the widget's own state, so the list
            // stays the same while a parent is hidden.
            QWidget* w = widget()->findChild<QWidget*>(c->name(), Qt::FindDirectChildrenOnly);
            if (w != nullptr && !w->isHidden()) {
                found.push_back({w->geometry(), nullptr, w});
            }
            continue;
        }
        if (!c->visible()) {
            continue;
        }
        // Shapes and lines are left out, as are labels with blank captions and images with no
        // picture loaded: a reader would have nothing to say about them.
        const bool readable = (c->kind() == Kind::Label && !shownCaption(c->caption()).isEmpty()) ||
                              (c->kind() == Kind::Image && !c->picture().isNull());
        const QRect r = boxRect(*c);
        // A control placed wholly outside the surface is not seen, so it isn't listed either.
        if (readable && r.intersects(area)) {
            found.push_back({r, c, nullptr});
        }
    }
    // Views that stand for no control of the layout (the curves over the science module).
    for (QWidget* w : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A view opts in through this property, having no control that would bring it into the
        // loop above.
        if (w->property("variorbeView").toBool() && !w->isHidden()) {
            found.push_back({w->geometry(), nullptr, w});
        }
    }
    // Reading order: lines from the top, each from the left.
    std::stable_sort(found.begin(), found.end(),
                     [](const Entry& a, const Entry& b) { return a.rect.top() < b.rect.top(); });
    // A line takes the entries whose tops lie less than 8 pixels below its first one. With tops
    // 100, 105, 107 and 110, the first three form a line and 110 starts the next. Measuring from
    // the first entry, not from the neighbour, keeps a slow slope from merging into one line. The
    // first entry never matches the search, so each turn moves forward.
    for (auto line = found.begin(); line != found.end();) {
        const int top = line->rect.top();
        auto end = std::find_if(line, found.end(),
                                [top](const Entry& e) { return e.rect.top() >= top + kRowTolerance; });
        std::stable_sort(line, end,
                         [](const Entry& a, const Entry& b) { return a.rect.left() < b.rect.left(); });
        line = end;
    }
    return found;
}

QAccessibleInterface* SurfaceAccessible::paintedInterface(const Control& c) const {
    const auto it = painted_.find(&c);
    // The same control must give the same interface each time, since assistive technologies hold
    // on to it between calls.
    if (it != painted_.end()) {
        return QAccessible::accessibleInterface(it->second);
    }
    auto* iface = new PaintedAccessible(static_cast<ContainerWidget*>(widget()), c);
    // Registering hands ownership to QAccessible; the id kept here is what the lookup above and
    // the destructor need.
    painted_[&c] = QAccessible::registerAccessibleInterface(iface);
    return iface;
}

QAccessibleInterface* SurfaceAccessible::interfaceOf(const Entry& e) const {
    return e.widget != nullptr ? QAccessible::queryAccessibleInterface(e.widget)
                               : paintedInterface(*e.painted);
}

int SurfaceAccessible::childCount() const {
    return int(entries().size());
}

QAccessibleInterface* SurfaceAccessible::child(int index) const {
    const std::vector<Entry> all = entries();
    // The list may have shrunk since the caller asked for the count, so an index out of range gets
    // null.
    if (index < 0 || index >= int(all.size())) {
        return nullptr;
    }
    return interfaceOf(all[std::size_t(index)]);
}

int SurfaceAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) {
        return -1;
    }
    const auto* painted = dynamic_cast<const PaintedAccessible*>(child);
    const std::vector<Entry> all = entries();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A painted child is matched by its control, a widget by its object. The null test on the
        // widget matters: an interface without an object would otherwise match the first painted
        // entry, null being equal to null.
        const bool same = painted != nullptr ? all[i].painted == &painted->control()
                                             : all[i].widget != nullptr && all[i].widget == child->object();
        if (same) {
            return int(i);
        }
    }
    return -1;
}

QAccessibleInterface* SurfaceAccessible::childAt(int x, int y) const {
    // Qt asks in screen coordinates, while the entries are in those of the surface.
    const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
    const std::vector<Entry> all = entries();
    // Widgets lie above the painting; among painted texts the first listed is in front.
    for (const Entry& e : all) {
        if (e.widget != nullptr && e.rect.contains(p)) {
            return interfaceOf(e);
        }
    }
    // Goes through the container's children for their stacking order, because the entries are
    // sorted for reading and say nothing of which text is in front.
    for (const Control* c : container().children()) {
        for (const Entry& e : all) {
            if (e.painted == c && e.rect.contains(p)) {
                return interfaceOf(e);
            }
        }
    }
    return nullptr;
}

PaintedAccessible::PaintedAccessible(ContainerWidget* surface, const Control& c)
    : surface_(surface), control_(c) {}

bool PaintedAccessible::isValid() const {
    return surface_ != nullptr;
}

QWindow* PaintedAccessible::window() const {
    // The native handle is null too while the window has not been created.
    return surface_ != nullptr ? surface_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* PaintedAccessible::parent() const {
    return surface_ != nullptr ? QAccessible::queryAccessibleInterface(surface_.data()) : nullptr;
}

QString PaintedAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // A label reads as its caption; an image has none, so its name comes from the table.
        return control_.kind() == Kind::Label ? shownCaption(control_.caption()) : pictureName(control_);
    }
    if (t == QAccessible::Description && control_.kind() == Kind::Image) {
        // A picture file may describe itself (a JPEG comment reads as its "Description").
        return control_.picture().text(QStringLiteral("Description"));
    }
    return {};
}

QRect PaintedAccessible::rect() const {
    if (surface_ == nullptr) {
        return {};
    }
    const QRect r = boxRect(control_);
    // boxRect() is relative to the surface, so the corner is moved to the screen and the size
    // kept.
    return QRect(surface_->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role PaintedAccessible::role() const {
    return control_.kind() == Kind::Label ? QAccessible::StaticText : QAccessible::Graphic;
}

QAccessible::State PaintedAccessible::state() const {
    QAccessible::State s;
    s.readOnly = true;
    // Tested at each call, since an interface handed out earlier may be asked after its control
    // was hidden.
    s.invisible = surface_ == nullptr || !control_.isShown();
    return s;
}

ScrollBarAccessible::ScrollBarAccessible(ScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

ScrollBar* ScrollBarAccessible::bar() const {
    return static_cast<ScrollBar*>(widget());
}

// The cast to the value interface must come before the conversion to void*: with two base classes,
// the address of that part differs from the object's own, and Qt uses the pointer as it is.
void* ScrollBarAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QString ScrollBarAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        // Gives the model's value, not the bar's position, which counts from modelMin.
        return QString::number(bar()->modelValue());
    }
    return QAccessibleWidget::text(t);
}

QVariant ScrollBarAccessible::currentValue() const {
    return bar()->modelValue();
}

void ScrollBarAccessible::setCurrentValue(const QVariant& value) {
    // Acts as the user would: the bar's Change follows.
    const int v = std::clamp(value.toInt(), minimumValue().toInt(), maximumValue().toInt());
    bar()->setValue(std::abs(v - bar()->modelMin()));
}

QVariant ScrollBarAccessible::maximumValue() const {
    // modelMin may be the larger of the two on a bar whose values fall as it advances, so the ends
    // are put in order here and in minimumValue().
    return std::max(bar()->modelMin(), bar()->modelMax());
}

QVariant ScrollBarAccessible::minimumValue() const {
    return std::min(bar()->modelMin(), bar()->modelMax());
}

QVariant ScrollBarAccessible::minimumStepSize() const {
    // One step of the bar is one unit of the model, as setCurrentValue() maps distances one to
    // one, so no conversion is needed.
    return bar()->singleStep();
}

} // namespace variorbe::ui
