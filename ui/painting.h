#pragma once

#include "../form/control.h"

#include <QImage>
#include <QRect>

#include <unordered_map>

class QPainter;

namespace variorbe::ui {

// Labels drawn once into an image and then copied while nothing they show
// changes: a small repaint over a label (the about box's dot crossing its title
// twenty times a second) then costs a copy rather than laying out its text again.
class LabelCache {
public:
    // The label as it is painted, at `devicePixelRatio`, drawn again when it changed.
    const QImage& rendered(const Control& label, qreal devicePixelRatio);

private:
    // What the image shows, to tell when it must be drawn again.
    struct Entry {
        QString caption;
        FontSpec font;
        Color fore = 0;
        Color back = 0;
        int alignment = 0;
        QSize size;
        qreal devicePixelRatio = 0;
        QImage image;
    };
    std::unordered_map<const Control*, Entry> entries_;
};

// Paints a container the way the window shows it: background, then for a Frame
// its etched border and caption, then its graphical children from back to front.
// Windowed children are widgets of their own, always above this painting.
// With a cache, labels are copied from it.
void paintContainer(QPainter& p, const Control& container, const QRect& exposed,
                    LabelCache* labels = nullptr);

// One graphical control (Label, Shape, Line, Image) in its container's coordinates.
void paintGraphical(QPainter& p, const Control& c);

} // namespace variorbe::ui
