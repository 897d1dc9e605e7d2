// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../form/control.h"
#include "look.h"

#include <QImage>
#include <QRect>

#include <future>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

namespace variorbe::ui {

// Labels and small figures drawn once into an image, then copied while nothing
// they show changes: a small repaint (the about box's dot moving over its title
// twenty times a second) then costs a few copies rather than laying out text and
// tracing ellipses again. The copies are exact: figures are drawn without
// antialiasing, so their pixels are either fully painted or left alone.
class PaintCache {
  public:
    PaintCache() = default;
    // Waits for labels still being prepared.
    ~PaintCache();
    PaintCache(const PaintCache&) = delete;
    PaintCache& operator=(const PaintCache&) = delete;

    // Starts drawing the container's shown labels on another thread, as they are now: the
    // paint that follows copies them, unless what one shows changed meanwhile. For the
    // first frame, while the window's thread lays the window out; later, that thread
    // has its faces loaded and draws a label sooner than a new thread would.
    void prepareLabels(const Control& container, qreal devicePixelRatio, const Look& look);
    // How many labels this cache drew on the calling thread rather than copied prepared.
    int labelsDrawnHere() const { return labelsDrawnHere_; }
    // The label as it is painted, at `devicePixelRatio`, drawn again when it or the look changed.
    const QImage& label(const Control& label, qreal devicePixelRatio, const Look& look);
    // The shape's figure on a transparent ground, for shapes that isSmallFigure() accepts.
    const QImage& figure(const Control& shape, qreal devicePixelRatio, const Scale& scale);
    static bool isSmallFigure(const QRect& figure);

  private:
    // What an image shows, to tell when it must be drawn again.
    struct Entry {
        QString caption;
        FontSpec font;
        Color fore = 0;
        Color back = 0;
        Color border = 0;
        int style = 0; // Alignment of a label; Shape and BackStyle of a shape
        QSize size;
        qreal devicePixelRatio = 0;
        double zoom = 0;
        bool strongContrast = false;
        QImage image;
        bool operator==(const Entry& o) const {
            return caption == o.caption && font == o.font && fore == o.fore && back == o.back &&
                   border == o.border && style == o.style && size == o.size &&
                   devicePixelRatio == o.devicePixelRatio && zoom == o.zoom &&
                   strongContrast == o.strongContrast;
        }
    };
    using Prepared = std::vector<std::pair<const Control*, Entry>>;

    static Entry labelEntry(const Control& label, qreal devicePixelRatio, const Look& look);
    // Keeps the labels drawn by prepareLabels(), once they are done.
    void takePrepared();

    std::unordered_map<const Control*, Entry> entries_;
    std::future<Prepared> prepared_;
    std::thread preparer_;
    int labelsDrawnHere_ = 0;
};

// Paints a container the way the window shows it: background, then for a Frame
// its etched border and caption, then its graphical children from back to front.
// Windowed children are widgets of their own, always above this painting.
// With `look`; with a cache, labels and small figures are copied from it. `width`: the width
// in pixels of a frame stretched past its box, whose border is drawn at that width.
void paintContainer(QPainter& p, const Control& container, const QRect& exposed, const Look& look,
                    PaintCache* cache = nullptr, std::optional<int> width = std::nullopt);

// A painter on a device whose pixel ratio is below 1 (QT_SCALE_FACTOR=0.5) is left at a
// ratio of 1 by Qt: what it paints would come out at full size and, in a child widget,
// shifted by the widget's offset. Makes the painter map logical pixels to the device.
void applyRatioBelowOne(QPainter& p);

// One graphical control (Label, Shape, Line, Image) in its container's coordinates.
void paintGraphical(QPainter& p, const Control& c, const Look& look);

} // namespace variorbe::ui
