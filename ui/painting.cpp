// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting.h"

#include "besidethread.h"
#include "geometry.h"

#include <QFontMetrics>
#include <QPainter>

#include <future>
#include <unordered_set>
#include <vector>

namespace variorbe::ui {

namespace {

const QColor kEtchShadow(0xA0, 0xA0, 0xA0);

void paintFrameBorder(QPainter& p, const Control& frame, const QRect& area, const QRect& exposed,
                      const Scale& s) {
    const QFont font = s.font(frame.font());
    const QFontMetrics fm(font);
    const int top = frame.caption().isEmpty() ? 0 : fm.height() / 2;
    const QRect r = area.adjusted(0, top, -1, -1);
    // A repaint well inside the frame (a dot moving, a text cursor blinking) leaves
    // the border alone, and the caption in the top strip too when it lies below it.
    const bool onCaption = !frame.caption().isEmpty() && exposed.top() < fm.height();
    if (!onCaption && r.adjusted(2, 2, -2, -2).contains(exposed)) {
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // Etched look: a grey line with a white one just inside and below it.
    p.setPen(kEtchShadow);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawRect(r.adjusted(1, 1, 0, 0));
    if (onCaption) {
        const int x = s.scaled(8);
        const int w = fm.horizontalAdvance(frame.caption()) + 2 * s.scaled(2);
        const QRect textBox(x, 0, std::min(w, area.width() - x - 2), fm.height());
        p.fillRect(textBox, toQColor(frame.backColor()));
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(textBox.adjusted(s.scaled(2), 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, frame.caption());
    }
}

// What a label paints, read from the model and the look on the window's thread: the
// drawing itself may then run on another.
struct LabelDrawing {
    QString text;
    FontSpec font;
    Scale scale;
    QColor back;
    QColor pen;
    int align = Qt::AlignLeft;
};

LabelDrawing labelDrawing(const Control& c, const Look& look) {
    LabelDrawing d;
    d.text = c.caption();
    d.font = c.font();
    d.scale = look.scale;
    d.back = toQColor(c.backColor());
    d.pen = look.textColor(toQColor(c.foreColor()), d.back);
    if (c.alignment() == Alignment::Right) {
        d.align = Qt::AlignRight;
    } else if (c.alignment() == Alignment::Center) {
        d.align = Qt::AlignHCenter;
    }
    return d;
}

// The label drawn into `r`, which may be its box or, for the cache, its own image, in
// `font`, the face of `d.font` at `d.scale`.
void drawLabel(QPainter& p, const LabelDrawing& d, QFont font, const QRect& r) {
    p.fillRect(r, d.back);
    if (d.text.isEmpty()) {
        return;
    }
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    // An underline is a line: drawn the same whatever was painted before.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The substitute face is a little wider than the one the layout was drawn
    // with: a one-line caption that overflows by a few pixels is narrowed to
    // fit rather than broken, so that a scale such as "25°   ...   20°" stays on its line.
    const int natural = QFontMetrics(font).horizontalAdvance(d.text);
    if (!d.text.contains(QLatin1Char('\n')) && natural > r.width() && natural <= r.width() * 1.06) {
        font.setStretch(std::max(1, r.width() * 100 / natural));
    }
    p.setFont(font);
    p.setPen(d.pen);
    p.drawText(r, d.align | Qt::AlignTop | Qt::TextWordWrap, d.text);
    p.restore();
}

void drawLabel(QPainter& p, const Control& c, const QRect& r, const Look& look) {
    drawLabel(p, labelDrawing(c, look), look.scale.font(c.font()), r);
}

// A label's image as the cache keeps it, drawn in `font`.
QImage labelImage(const LabelDrawing& d, const QFont& font, QSize size, qreal devicePixelRatio) {
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    applyRatioBelowOne(p);
    drawLabel(p, d, font, QRect(QPoint(0, 0), size));
    return image;
}

void paintShape(QPainter& p, const Control& c, const Scale& s) {
    const QRect r = s.figureRect(c);
    if (r.isEmpty()) {
        return;
    }
    // The 1-pixel border (at 100 %) lies along the inside of the figure.
    const int b = s.scaled(1);
    const QRectF inset = QRectF(r).adjusted(b / 2.0, b / 2.0, -b / 2.0, -b / 2.0);
    QPen pen(toQColor(c.borderColor()), b);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(c.backStyle() == BackStyle::Opaque ? QBrush(toQColor(c.backColor())) : QBrush(Qt::NoBrush));
    // Drawn without antialiasing: figures keep the exact pixels of their box and colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (c.shape() == Shape::Oval || c.shape() == Shape::Circle) {
        p.drawEllipse(inset);
    } else {
        p.drawRect(inset);
    }
}

void paintLine(QPainter& p, const Control& c, const Scale& s) {
    const int width = s.scaled(c.borderWidth());
    QPen pen(toQColor(c.borderColor()), width);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const QPointF a(s.px(c.x1()) + 0.5, s.px(c.y1()) + 0.5);
    const QPointF b(s.px(c.x2()) + 0.5, s.px(c.y2()) + 0.5);
    const bool straight = a.x() == b.x() || a.y() == b.y();
    p.setRenderHint(QPainter::Antialiasing, !straight);
    p.drawLine(a, b);
}

void paintImage(QPainter& p, const Control& c, const Scale& s) {
    if (c.picture().isNull()) {
        return;
    }
    const QRect r = s.boxRect(c);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (c.stretch()) {
        p.drawImage(r, c.picture());
    } else {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.drawImage(r.topLeft(), c.picture());
        p.restore();
    }
}

void paintLabel(QPainter& p, const Control& c, const Look& look) {
    drawLabel(p, c, look.scale.boxRect(c), look);
}

// Fills every pixel of its painted rectangle.
bool isOpaqueRectangle(const Control& c) {
    return c.kind() == Kind::Label || (c.kind() == Kind::Shape && c.backStyle() == BackStyle::Opaque &&
                                       (c.shape() == Shape::Rectangle || c.shape() == Shape::Square));
}

quint64 placeKey(const QRect& r) {
    return (quint64(quint16(r.x())) << 48) | (quint64(quint16(r.y())) << 32) |
           (quint64(quint16(r.width())) << 16) | quint64(quint16(r.height()));
}

} // namespace

void paintGraphical(QPainter& p, const Control& c, const Look& look) {
    switch (c.kind()) {
    case Kind::Label:
        paintLabel(p, c, look);
        break;
    case Kind::Shape:
        paintShape(p, c, look.scale);
        break;
    case Kind::Line:
        paintLine(p, c, look.scale);
        break;
    case Kind::Image:
        paintImage(p, c, look.scale);
        break;
    default:
        break;
    }
}

void applyRatioBelowOne(QPainter& p) {
    const qreal ratio = p.device()->devicePixelRatioF();
    const QTransform applied = p.deviceTransform();
    if (ratio >= 1 || applied.m11() != 1 || applied.m22() != 1) {
        return;
    }
    // The device offset the painter starts with is in logical pixels: scale it too.
    p.setWorldTransform(
        QTransform(ratio, 0, 0, ratio, applied.dx() * (ratio - 1), applied.dy() * (ratio - 1)));
}

bool PaintCache::isSmallFigure(const QRect& figure) {
    return figure.width() <= 48 && figure.height() <= 48;
}

PaintCache::~PaintCache() {
    if (preparer_.joinable()) {
        preparer_.join();
    }
}

PaintCache::Entry PaintCache::labelEntry(const Control& label, qreal devicePixelRatio, const Look& look) {
    Entry e;
    e.caption = label.caption();
    e.font = label.font();
    e.fore = label.foreColor();
    e.back = label.backColor();
    e.style = int(label.alignment());
    e.size = look.scale.boxRect(label).size();
    e.devicePixelRatio = devicePixelRatio;
    e.zoom = look.scale.factor();
    e.strongContrast = look.strongContrast;
    return e;
}

void PaintCache::prepareLabels(const Control& container, qreal devicePixelRatio, const Look& look) {
    takePrepared();
    struct Job {
        const Control* label;
        Entry entry;
        LabelDrawing drawing;
    };
    std::vector<Job> jobs;
    for (const Control* c : container.children()) {
        if (c->kind() == Kind::Label && c->visible() && !look.scale.boxRect(*c).isEmpty()) {
            jobs.push_back({c, labelEntry(*c, devicePixelRatio, look), labelDrawing(*c, look)});
        }
    }
    if (jobs.empty()) {
        return;
    }
    std::packaged_task<Prepared()> task([jobs = std::move(jobs)]() mutable {
        Prepared done;
        for (Job& job : jobs) {
            // Fonts are built here: a QFont shared with the window's thread would be laid out
            // from both at once.
            job.entry.image = labelImage(job.drawing, job.drawing.scale.newFont(job.drawing.font),
                                         job.entry.size, job.entry.devicePixelRatio);
            done.emplace_back(job.label, std::move(job.entry));
        }
        return done;
    });
    prepared_ = task.get_future();
    preparer_ = startBeside(std::move(task));
}

void PaintCache::takePrepared() {
    if (!prepared_.valid()) {
        return;
    }
    // Its thread has set the result when it ends; joined first, it is never left running if
    // drawing failed and get() throws.
    preparer_.join();
    Prepared done = prepared_.get();
    for (auto& [label, entry] : done) {
        entries_[label] = std::move(entry);
    }
}

const QImage& PaintCache::label(const Control& label, qreal devicePixelRatio, const Look& look) {
    takePrepared();
    Entry wanted = labelEntry(label, devicePixelRatio, look);
    Entry& e = entries_[&label];
    if (e.image.isNull() || !(e == wanted)) {
        e = std::move(wanted);
        ++labelsDrawnHere_;
        e.image =
            labelImage(labelDrawing(label, look), look.scale.font(label.font()), e.size, devicePixelRatio);
    }
    return e.image;
}

const QImage& PaintCache::figure(const Control& shape, qreal devicePixelRatio, const Scale& s) {
    const QRect place = s.figureRect(shape);
    Entry wanted;
    wanted.back = shape.backColor();
    wanted.border = shape.borderColor();
    wanted.style = int(shape.shape()) * 2 + int(shape.backStyle());
    wanted.size = place.size();
    wanted.devicePixelRatio = devicePixelRatio;
    wanted.zoom = s.factor();
    Entry& e = entries_[&shape];
    if (e.image.isNull() || !(e == wanted)) {
        e = std::move(wanted);
        e.image = QImage(e.size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        e.image.setDevicePixelRatio(devicePixelRatio);
        e.image.fill(Qt::transparent);
        QPainter p(&e.image);
        applyRatioBelowOne(p);
        p.translate(-place.topLeft());
        paintShape(p, shape, s);
    }
    return e.image;
}

void paintContainer(QPainter& p, const Control& container, const QRect& exposed, const Look& look,
                    PaintCache* cache, std::optional<int> width) {
    const Scale& s = look.scale;
    const QRect area(0, 0, width.value_or(s.px(container.width())), s.px(container.height()));
    p.fillRect(exposed, toQColor(container.backColor()));
    if (container.kind() == Kind::Frame) {
        paintFrameBorder(p, container, area, exposed, s);
    }
    // Walk front to back and leave out what an opaque rectangle at the very same
    // place in front hides: the distance plot piles many points on each distance.
    std::vector<const Control*> shown;
    std::unordered_set<quint64> covered;
    for (const Control* c : container.children()) {
        if (!isGraphical(c->kind()) || !c->visible()) {
            continue;
        }
        const QRect r = s.paintedRect(*c);
        if (!r.intersects(exposed)) {
            continue;
        }
        const quint64 key = placeKey(r);
        if (covered.contains(key)) {
            continue;
        }
        shown.push_back(c);
        if (isOpaqueRectangle(*c)) {
            covered.insert(key);
        }
    }
    const qreal dpr = cache != nullptr ? p.device()->devicePixelRatioF() : 1;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const Control& c = **it;
        if (cache != nullptr && c.kind() == Kind::Label && !s.boxRect(c).isEmpty()) {
            p.drawImage(s.boxRect(c).topLeft(), cache->label(c, dpr, look));
        } else if (cache != nullptr && c.kind() == Kind::Shape && !s.figureRect(c).isEmpty() &&
                   PaintCache::isSmallFigure(s.figureRect(c))) {
            p.drawImage(s.figureRect(c).topLeft(), cache->figure(c, dpr, s));
        } else {
            paintGraphical(p, c, look);
        }
    }
}

} // namespace variorbe::ui
