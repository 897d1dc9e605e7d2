// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

#include "form.h"

#include <QImageReader>

#include <algorithm>

namespace variorbe {

bool isWindowed(Kind kind) {
    switch (kind) {
    case Kind::Frame:
    case Kind::TextBox:
    case Kind::ComboBox:
    case Kind::CheckBox:
    case Kind::CommandButton:
    case Kind::HScrollBar:
    case Kind::VScrollBar:
        return true;
    default:
        return false;
    }
}

bool isGraphical(Kind kind) {
    return kind == Kind::Label || kind == Kind::Shape || kind == Kind::Line || kind == Kind::Image;
}

Control::Control(Form& form, Kind kind, QString name, int index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index) {
    switch (kind) {
    case Kind::Shape:
        backColor_ = sys::Window;
        break;
    case Kind::TextBox:
    case Kind::ComboBox:
        backColor_ = sys::Window;
        foreColor_ = sys::WindowText;
        break;
    default:
        break;
    }
}

bool Control::isShown() const {
    for (const Control* c = this; c != nullptr; c = c->container_) {
        if (!c->visible_) {
            return false;
        }
    }
    return true;
}

// Setters and their one-line bodies, one per line.
// clang-format off
void Control::changed() { form_.queue(*this); }

template <class T> void Control::update(T& field, const T& v) {
    if (field != v) {
        field = v;
        changed();
    }
}

void Control::setVisible(bool v) { update(visible_, v); }
// Captions keep one line break, whatever the layout or a handler wrote: every reader of
// them (painting, assistive technologies) sees the same text.
void Control::setCaption(const QString& v) {
    update(caption_, QString(v).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
void Control::setText(const QString& v) { update(text_, v); }
void Control::setLeft(double v) { update(left_, v); }
void Control::setTop(double v) { update(top_, v); }
void Control::setWidth(double v) { update(width_, v); }
void Control::setHeight(double v) { update(height_, v); }
void Control::setX1(double v) { update(x1_, v); }
void Control::setY1(double v) { update(y1_, v); }
void Control::setX2(double v) { update(x2_, v); }
void Control::setY2(double v) { update(y2_, v); }
void Control::setBackColor(Color v) { update(backColor_, v); }
void Control::setForeColor(Color v) { update(foreColor_, v); }
void Control::setBorderColor(Color v) { update(borderColor_, v); }
void Control::setFillColor(Color v) { update(fillColor_, v); }
void Control::setBackStyle(BackStyle v) { update(backStyle_, v); }
void Control::setShape(Shape v) { update(shape_, v); }
void Control::setBorderWidth(int v) { update(borderWidth_, v); }
void Control::setAlignment(Alignment v) { update(alignment_, v); }
void Control::setFont(const FontSpec& v) { update(font_, v); }
void Control::setDragMode(DragMode v) { update(dragMode_, v); }
void Control::setMultiLine(bool v) { update(multiLine_, v); }
void Control::setLocked(bool v) { update(locked_, v); }
void Control::setSorted(bool v) { update(sorted_, v); }
void Control::setStretch(bool v) { update(stretch_, v); }
void Control::setMin(int v) { update(min_, v); }
void Control::setMax(int v) { update(max_, v); }
void Control::setSmallChange(int v) { update(smallChange_, v); }
void Control::setLargeChange(int v) { update(largeChange_, v); }
void Control::setShortcut(const QString& v) { update(shortcut_, v); }
void Control::setWindowState(WindowState v) { update(windowState_, v); }
void Control::setAccessibleName(const QString& v) { update(accessibleName_, v); }
void Control::setAccessibleValue(const QString& v) { update(accessibleValue_, v); }
void Control::setAccessibleDescription(const QString& v) { update(accessibleDescription_, v); }
void Control::setValuePerUnit(int v) { update(valuePerUnit_, std::max(1, v)); }
void Control::setLabelledBy(const QString& v) { update(labelledBy_, v); }
void Control::setTabIndex(int v) { update(tabIndex_, v); }
// clang-format on

void Control::setPicture(const QImage& v, const QString& source) {
    // A picture is always news for the view, even one equal to the last.
    picture_ = v;
    pictureFile_.clear();
    pictureSource_ = source;
    changed();
}

void Control::setPictureFile(const QString& path) {
    picture_ = QImage();
    pictureFile_ = path;
    pictureSource_.clear();
    changed();
}

const QImage& Control::picture() const {
    if (!pictureFile_.isEmpty()) {
        picture_.load(std::exchange(pictureFile_, QString()));
    }
    return picture_;
}

QString Control::pictureText(const QString& key) const {
    if (!pictureFile_.isEmpty()) {
        return QImageReader(pictureFile_).text(key);
    }
    return picture_.text(key);
}

void Control::setValue(int v) {
    const int lo = std::min(min_, max_);
    const int hi = std::max(min_, max_);
    update(value_, std::clamp(v, lo, hi));
}

void Control::setEnabled(bool v) {
    if (v && !enabled_) {
        timerRestart_ = true;
    }
    update(enabled_, v);
}

void Control::setInterval(int v) {
    interval_ = v;
    timerRestart_ = true;
    changed();
}

bool Control::takeTimerRestart() {
    return std::exchange(timerRestart_, false);
}

namespace {

// What a word is sorted by: its letters without accents, case folded, with the
// ligatures spelt out ("œ" as "oe"), as a French dictionary orders them. Done by
// hand rather than by the locale's collator, whose tables take longer to load than
// the rest of the start-up's model work.
QString letters(const QString& word) {
    QString key;
    for (const QChar c : word.normalized(QString::NormalizationForm_KD)) {
        if (c.isMark()) {
            continue;
        }
        if (c == u'œ' || c == u'Œ') {
            key += QStringLiteral("oe");
        } else if (c == u'æ' || c == u'Æ') {
            key += QStringLiteral("ae");
        } else {
            key += c;
        }
    }
    return key.toCaseFolded();
}

// Letters first; between words of the same letters the unaccented one comes first
// ("cote", "coté", "côte", "côté"); case does not count.
bool sortsBefore(const QString& a, const QString& b) {
    const int byLetters = letters(a).compare(letters(b));
    if (byLetters != 0) {
        return byLetters < 0;
    }
    return a.normalized(QString::NormalizationForm_D)
               .compare(b.normalized(QString::NormalizationForm_D), Qt::CaseInsensitive) < 0;
}

} // namespace

void Control::addItem(const QString& item) {
    auto at = items_.size();
    if (sorted_) {
        const auto it = std::upper_bound(items_.begin(), items_.end(), item, sortsBefore);
        at = it - items_.begin();
    }
    items_.insert(at, item);
    changed();
}

void Control::copyTemplateFrom(const Control& other) {
    left_ = other.left_;
    top_ = other.top_;
    width_ = other.width_;
    height_ = other.height_;
    shape_ = other.shape_;
    backStyle_ = other.backStyle_;
    backColor_ = other.backColor_;
    borderColor_ = other.borderColor_;
    fillColor_ = other.fillColor_;
    changed();
}

} // namespace variorbe
