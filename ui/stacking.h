// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>

class QWidget;

namespace variorbe::ui {

// What the frames stacked in front of the frame holding `w` hide of the window's `surface`
// (the form's surface, in its coordinates): the about box over a topic panel, or the panel
// that lies in front of the about box.
QRegion framesInFront(const QWidget* w, const QWidget* surface);

// Whether any part of `w` lies under a frame in front of its own: such a control cannot be seen
// whole, so it takes no focus from the keyboard and its focus ring is not drawn over that frame.
bool isCovered(const QWidget* w, const QWidget* surface);

} // namespace variorbe::ui
